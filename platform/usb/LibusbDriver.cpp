// The raw-USB driver over libusb: devices of the configured vendor and product
// ids, the first bulk OUT and IN endpoints of interface 0 as pipes 3 and 4.
#include "platform/usb/LibusbListing.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace rawusb {
namespace {

// The bus and the address the bus gave the device, as its node under
// /dev/bus/usb is named: a device keeps both while it stays plugged in, and
// gets a new address when plugged in again, as its frame reader starts afresh.
std::string NameOf(const LibusbListed& listed) {
  // Three digits each, e.g. bus 1 and address 4 give "001/004"; 16 bytes hold the largest,
  // "255/255", with room to spare.
  char name[16];
  std::snprintf(name, sizeof name, "%03u/%03u", unsigned{listed.bus}, unsigned{listed.address});
  return name;
}

class LibusbDriver final : public IRawUsbDriver {
 public:
  // If libusb_init fails, context_ stays null; the default lister then lists no devices.
  explicit LibusbDriver(LibusbLister lister) : lister_(std::move(lister)) {
    if (libusb_init(&context_) != 0) context_ = nullptr;
  }
  ~LibusbDriver() override {
    // Any open handle is closed first, then the device references are released, and the context
    // goes last, since both belong to it.
    std::lock_guard guard(lock_);
    CloseCurrent();
    ReleaseList();
    if (context_) libusb_exit(context_);
  }

  int Search() override {
    std::lock_guard guard(lock_);
    // Each search drops the previous list and closes any open device, so indexes from an earlier
    // search no longer apply.
    ReleaseList();
    RawUsbSettings settings = GetRawUsbSettings();
    // With no ids configured, nothing is listed at all.
    if (settings.vendorId == 0 && settings.productId == 0) return 0;
    for (const LibusbListed& listed : lister_(context_)) {
      if (listed.vendorId == settings.vendorId && listed.productId == settings.productId) {
        devices_.push_back(listed.device);
        names_.push_back(NameOf(listed));
      } else {
        // The lister hands over one reference per device. A device that is not kept is
        // unreferenced here; a kept one is released later by ReleaseList.
        libusb_unref_device(listed.device);
      }
    }
    return static_cast<int>(devices_.size());
  }

  std::string DeviceName(int index) override {
    std::lock_guard guard(lock_);
    if (index < 0 || index >= static_cast<int>(names_.size())) return {};
    return names_[static_cast<std::size_t>(index)];
  }

  // Select and Load are the same open, by index into the last search.
  int Select(int index) override { return Open(index); }
  int Load(int number) override { return Open(number); }

  int Unload() override {
    std::lock_guard guard(lock_);
    CloseCurrent();
    return 1;
  }

  int UnloadIndex(int index) override {
    std::lock_guard guard(lock_);
    // Only the index of the open device closes it; any other index changes nothing, yet still
    // reports 1.
    if (index == currentIndex_) CloseCurrent();
    return 1;
  }

  int Write(int pipe, const BYTE* buffer, DWORD count) override {
    // A pipe other than 3 becomes endpoint 0, which Transfer refuses with 0. libusb takes a
    // non-const buffer for both directions, hence the cast.
    return Transfer(pipe == kRawUsbWritePipe ? outEndpoint_ : 0, const_cast<BYTE*>(buffer), count,
                    true);
  }
  int Read(int pipe, BYTE* buffer, DWORD count) override {
    return Transfer(pipe == kRawUsbReadPipe ? inEndpoint_ : 0, buffer, count, false);
  }

 private:
  // Open takes lock_ itself, and std::mutex is not recursive, so Select and Load must not already
  // hold it. CloseCurrent and FindEndpoints take no lock, so they can be called under it.
  int Open(int index) {
    std::lock_guard guard(lock_);
    // Opening the device that is already open keeps its handle and its claim.
    if (index == currentIndex_ && handle_) return 1;
    CloseCurrent();
    if (index < 0 || index >= static_cast<int>(devices_.size())) return 0;
    if (libusb_open(devices_[index], &handle_) != 0) {
      handle_ = nullptr;
      return 0;
    }
    // Auto-detach lets the claim succeed when a kernel driver holds interface 0.
    libusb_set_auto_detach_kernel_driver(handle_, 1);
    if (libusb_claim_interface(handle_, 0) != 0 || !FindEndpoints(devices_[index])) {
      // A failed claim, or a device lacking either bulk endpoint, closes the handle again and
      // returns 0.
      CloseCurrent();
      return 0;
    }
    currentIndex_ = index;
    return 1;
  }

  bool FindEndpoints(libusb_device* device) {
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0) return false;
    // Both are reset first, so the endpoints of a previously opened device never carry over.
    outEndpoint_ = inEndpoint_ = 0;
    if (config->bNumInterfaces > 0 && config->interface[0].num_altsetting > 0) {
      const libusb_interface_descriptor& alt = config->interface[0].altsetting[0];
      for (int e = 0; e < alt.bNumEndpoints; ++e) {
        const libusb_endpoint_descriptor& ep = alt.endpoint[e];
        // The low two bits of bmAttributes give the transfer type; only bulk endpoints count.
        if ((ep.bmAttributes & 0x3) != LIBUSB_TRANSFER_TYPE_BULK) continue;
        bool in = ep.bEndpointAddress & LIBUSB_ENDPOINT_IN;
        // Only the first bulk IN and the first bulk OUT endpoint are kept; later ones are ignored.
        if (in && !inEndpoint_) inEndpoint_ = ep.bEndpointAddress;
        if (!in && !outEndpoint_) outEndpoint_ = ep.bEndpointAddress;
      }
    }
    libusb_free_config_descriptor(config);
    return inEndpoint_ && outEndpoint_;
  }

  int Transfer(unsigned char endpoint, BYTE* buffer, DWORD count, bool write) {
    std::lock_guard guard(lock_);
    // No open device, endpoint 0 (a wrong pipe) or a null buffer gives 0 without calling libusb.
    if (!handle_ || !endpoint || !buffer) return 0;
    int transferred = 0;
    int r = libusb_bulk_transfer(handle_, endpoint, buffer, static_cast<int>(count), &transferred,
                                 TransferTimeoutMs(count, GetRawUsbSettings().timeoutMs));
    return TransferCount(r, transferred, write);
  }

  void CloseCurrent() {
    if (handle_) {
      libusb_release_interface(handle_, 0);
      libusb_close(handle_);
    }
    handle_ = nullptr;
    // currentIndex_ is reset with the handle, so Open's shortcut never matches a closed device.
    currentIndex_ = -1;
  }

  void ReleaseList() {
    CloseCurrent();
    // Releases the references taken over from the lister.
    for (libusb_device* d : devices_) libusb_unref_device(d);
    devices_.clear();
    names_.clear();
  }

  std::mutex lock_;
  const LibusbLister lister_;
  libusb_context* context_ = nullptr;
  std::vector<libusb_device*> devices_;  // of the setting's ids, in the list's order
  std::vector<std::string> names_;       // of each of devices_
  libusb_device_handle* handle_ = nullptr;
  int currentIndex_ = -1;
  unsigned char outEndpoint_ = 0, inEndpoint_ = 0;
};

}  // namespace

// E.g. a write that moved 512 bytes before an error reports 512, while a read in the same case
// reports 0. When nothing moved, the result is 0 even on success.
int TransferCount(int libusbResult, int transferred, bool write) {
  if (transferred <= 0) return 0;
  if (libusbResult == 0 || write || libusbResult == LIBUSB_ERROR_TIMEOUT) return transferred;
  return 0;
}

// Each listed device gets its own reference before the list is freed with unreferencing, so the
// listed devices stay valid after the list is gone.
std::vector<LibusbListed> ListLibusbDevices(libusb_context* context) {
  std::vector<LibusbListed> listed;
  if (!context) return listed;
  libusb_device** list = nullptr;
  // A negative n, which is a libusb error, skips the loop and lists nothing.
  const ssize_t n = libusb_get_device_list(context, &list);
  for (ssize_t i = 0; i < n; ++i) {
    libusb_device_descriptor d{};
    if (libusb_get_device_descriptor(list[i], &d) != 0) continue;
    listed.push_back({libusb_ref_device(list[i]), d.idVendor, d.idProduct,
                      libusb_get_bus_number(list[i]), libusb_get_device_address(list[i])});
  }
  if (list) libusb_free_device_list(list, 1);
  return listed;
}

std::shared_ptr<IRawUsbDriver> MakeLibusbDriver(LibusbLister lister) {
  return std::make_shared<LibusbDriver>(std::move(lister));
}

// The default lister reads libusb's real device list.
std::shared_ptr<IRawUsbDriver> MakeLibusbDriver() { return MakeLibusbDriver(ListLibusbDevices); }

}  // namespace rawusb
