#pragma once
// What the libusb driver reads of libusb's device list before it opens a
// device. The listing is replaceable, so that the devices a search keeps, and
// the names the driver gives them, are tested with no device plugged in.

#include "platform/usb/RawUsbDriver.h"

#include <libusb.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rawusb {

struct LibusbListed {
  libusb_device* device;  // one reference, which the driver takes over
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::uint8_t bus;
  std::uint8_t address;
};

// libusb's devices of `context` whose descriptor could be read; none without
// a context.
std::vector<LibusbListed> ListLibusbDevices(libusb_context* context);

using LibusbLister = std::function<std::vector<LibusbListed>(libusb_context*)>;
std::shared_ptr<IRawUsbDriver> MakeLibusbDriver(LibusbLister lister);

}  // namespace rawusb
