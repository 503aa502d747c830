// The driver calls over the libusb driver without a matching device, the
// devices it keeps of a scripted libusb list and their names, and the id
// setting.
#include "platform/usb/LibusbListing.h"
#include "platform/usb/RawUsbDriver.h"

#include <gtest/gtest.h>
#include <libusb.h>

#include <cstdlib>

TEST(RawUsbDriver, NothingConfiguredFindsNothingAndMovesNothing) {
  rawusb::SetRawUsbDriver(nullptr);
  rawusb::SetRawUsbSettings({});
  EXPECT_EQ(SearchAllUSB(nullptr), 0);
  EXPECT_EQ(LoadUSBDevice(0), 0);
  EXPECT_EQ(LoadOneUsb(3), 0);
  BYTE packet[512] = {};
  EXPECT_EQ(WriteUSBDevice(kRawUsbWritePipe, packet, sizeof packet), 0);
  EXPECT_EQ(ReadUSBDevice(kRawUsbReadPipe, packet, sizeof packet), 0);
  EXPECT_NE(UnloadUSBDevice(), 0);
}

TEST(RawUsbDriver, IdsComeFromTheSetting) {
  rawusb::SetRawUsbSettings({0x1234, 0xABCD, 500});
  auto s = rawusb::GetRawUsbSettings();
  EXPECT_EQ(s.vendorId, 0x1234);
  EXPECT_EQ(s.productId, 0xABCD);
  EXPECT_EQ(s.timeoutMs, 500u);
  // A device of other ids is not ours, whatever is plugged in here.
  rawusb::SetRawUsbSettings({0xFFFE, 0xFFFE, 500});
  EXPECT_EQ(SearchAllUSB(nullptr), 0);
  rawusb::SetRawUsbSettings({});
}

// The devices of the setting's ids, in the list's order, each named by its
// bus and address as lsusb prints them: a device keeps its name when another
// leaves the list before it.
TEST(RawUsbDriver, ListedDevicesAreNamedByBusAndAddress) {
  struct Row {
    std::uint16_t product;
    std::uint8_t bus, address;
    const char* name;  // nullptr: not of the setting's ids
  };
  const Row rows[] = {
      {0xABCD, 1, 1, "001/001"},     {0xABCE, 1, 2, nullptr},   {0xABCD, 3, 127, "003/127"},
      {0xABCD, 255, 255, "255/255"}, {0xABCD, 0, 0, "000/000"},  // no name is ever empty
  };
  std::vector<rawusb::LibusbListed> list;
  for (const Row& r : rows) list.push_back({nullptr, 0x1234, r.product, r.bus, r.address});
  auto driver = rawusb::MakeLibusbDriver([&](libusb_context*) { return list; });
  rawusb::SetRawUsbSettings({0x1234, 0xABCD, 500});
  ASSERT_EQ(driver->Search(), 4);
  int index = 0;
  for (const Row& r : rows) {
    if (r.name) {
      EXPECT_EQ(driver->DeviceName(index++), r.name);
    }
  }
  EXPECT_EQ(driver->DeviceName(4), "");
  EXPECT_EQ(driver->DeviceName(-1), "");

  list.erase(list.begin());  // the first device unplugged
  ASSERT_EQ(driver->Search(), 3);
  EXPECT_EQ(driver->DeviceName(0), "003/127");
  EXPECT_EQ(driver->DeviceName(3), "");
  rawusb::SetRawUsbSettings({});
}

TEST(RawUsbDriver, TimeOutGrowsWithTheTransfer) {
  struct Row {
    DWORD count;
    unsigned base, expected;
  };
  for (Row r : {Row{0, 2000, 2000}, Row{512, 2000, 2001}, Row{64000, 2000, 2064},
                Row{41943104, 2000, 43944}, Row{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu}})
    EXPECT_EQ(rawusb::TransferTimeoutMs(r.count, r.base), r.expected) << r.count;
}

// What the driver reports of a bulk transfer: a write that fails part way,
// for whatever reason, says how much went out, so the link completes the
// frame the device holds the start of; a failed read hands on nothing but
// the packet of a time-out.
TEST(RawUsbDriver, TransferCountOfEachResult) {
  struct Row {
    const char* name;
    int result, transferred;
    bool write;
    int reported;
  };
  const Row rows[] = {
      {"write whole", 0, 29, true, 29},
      {"write timed out part way", LIBUSB_ERROR_TIMEOUT, 12, true, 12},
      {"write stalled part way", LIBUSB_ERROR_PIPE, 9, true, 9},
      {"write input/output error part way", LIBUSB_ERROR_IO, 512, true, 512},
      {"write to a device gone part way", LIBUSB_ERROR_NO_DEVICE, 4, true, 4},
      {"write timed out with nothing sent", LIBUSB_ERROR_TIMEOUT, 0, true, 0},
      {"write stalled with nothing sent", LIBUSB_ERROR_PIPE, 0, true, 0},
      {"read whole", 0, 512, false, 512},
      {"read timed out part way", LIBUSB_ERROR_TIMEOUT, 100, false, 100},
      {"read input/output error part way", LIBUSB_ERROR_IO, 100, false, 0},
      {"read of nothing", 0, 0, false, 0},
  };
  for (const Row& r : rows)
    EXPECT_EQ(rawusb::TransferCount(r.result, r.transferred, r.write), r.reported) << r.name;
}
