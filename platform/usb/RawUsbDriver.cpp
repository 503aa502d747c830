// The seven driver calls, forwarded to the installed driver.
#include "platform/usb/RawUsbDriver.h"

#include <cstdlib>
#include <mutex>

namespace rawusb {
namespace {

// One lock guards the installed driver and the settings together.
std::mutex g_lock;
std::shared_ptr<IRawUsbDriver> g_driver;
// The environment is read only once, at the first GetRawUsbSettings, unless SetRawUsbSettings came
// first; later changes to the variable go unseen.
bool g_settingsRead = false;
RawUsbSettings g_settings;

RawUsbSettings SettingsFromEnvironment() {
  RawUsbSettings settings;
  // E.g. "1a2b:3c4d" gives vendor 0x1a2b and product 0x3c4d. A missing colon, trailing text or a
  // value above 0xFFFF leaves both ids at 0, so no device is found.
  if (const char* id = std::getenv("PELMORAN_RAWUSB_ID")) {
    char* end = nullptr;
    unsigned long vendor = std::strtoul(id, &end, 16);
    if (end && *end == ':') {
      unsigned long product = std::strtoul(end + 1, &end, 16);
      if (*end == '\0' && vendor <= 0xFFFF && product <= 0xFFFF) {
        settings.vendorId = static_cast<std::uint16_t>(vendor);
        settings.productId = static_cast<std::uint16_t>(product);
      }
    }
  }
  return settings;
}

}  // namespace

unsigned TransferTimeoutMs(DWORD count, unsigned baseMs) {
  constexpr unsigned kBytesPerMs = 1000;
  // Rounded up per 1,000 bytes and summed in 64 bits, then capped at the largest unsigned value: 1
  // byte and 1000 bytes each add 1 ms, while 1001 bytes add 2.
  const unsigned long long ms = baseMs + (count + kBytesPerMs - 1ull) / kBytesPerMs;
  return ms > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned>(ms);
}

std::string DeviceName(int index) { return GetRawUsbDriver()->DeviceName(index); }

void SetRawUsbSettings(const RawUsbSettings& settings) {
  std::lock_guard guard(g_lock);
  g_settings = settings;
  g_settingsRead = true;
}

RawUsbSettings GetRawUsbSettings() {
  std::lock_guard guard(g_lock);
  if (!g_settingsRead) {
    g_settings = SettingsFromEnvironment();
    g_settingsRead = true;
  }
  return g_settings;
}

void SetRawUsbDriver(std::shared_ptr<IRawUsbDriver> driver) {
  std::lock_guard guard(g_lock);
  g_driver = std::move(driver);
}

// The libusb driver is made outside the lock. If another thread installed a driver in the
// meantime, that one is kept and the new one is dropped.
std::shared_ptr<IRawUsbDriver> GetRawUsbDriver() {
  {
    std::lock_guard guard(g_lock);
    if (g_driver) return g_driver;
  }
  auto made = MakeLibusbDriver();
  std::lock_guard guard(g_lock);
  if (!g_driver) g_driver = std::move(made);
  return g_driver;
}

}  // namespace rawusb

// Each call fetches the installed driver anew, so SetRawUsbDriver takes effect at the next call.
// The shared_ptr held during a call keeps its driver alive even if it is replaced.
int SearchAllUSB(void*) { return rawusb::GetRawUsbDriver()->Search(); }
int LoadOneUsb(int index) { return rawusb::GetRawUsbDriver()->Select(index); }
int LoadUSBDevice(int number) { return rawusb::GetRawUsbDriver()->Load(number); }
int UnloadUSBDevice() { return rawusb::GetRawUsbDriver()->Unload(); }
int UnloadDevice(int index) { return rawusb::GetRawUsbDriver()->UnloadIndex(index); }
int WriteUSBDevice(int pipe, const BYTE* buffer, DWORD count) {
  return rawusb::GetRawUsbDriver()->Write(pipe, buffer, count);
}
int ReadUSBDevice(int pipe, BYTE* buffer, DWORD count) {
  return rawusb::GetRawUsbDriver()->Read(pipe, buffer, count);
}
