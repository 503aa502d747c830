// The usbtmc enumeration over a copy of the sysfs layout: the class entry's
// device link leads to the interface, whose parent holds the USB ids.
#include "platform/afx/tests/TempFolder.h"
#include "platform/visa/UsbtmcSystem.h"
#include "platform/visa/VisaResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Parent folders are created first, since the sysfs copy is built from nothing. The text gets a
// trailing newline.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text << "\n";
}

}  // namespace

TEST(LinuxUsbtmc, EnumeratesFromSysfsInNodeOrder) {
  const TempFolder folder("pelmoran-sysfs");
  const fs::path& root = folder.path();
  fs::path devices = root / "devices";
  struct Dev {
    const char* node;
    const char* usb;
    const char* vid;
    const char* pid;
    const char* serial;
  };
  // usbtmc1 is created first, yet the expected results below put usbtmc0 first. The order
  // therefore follows the node names, not the creation order.
  for (Dev d : {Dev{"usbtmc1", "1-2", "beef", "1102", "SCOPE9"},
                Dev{"usbtmc0", "1-1", "1234", "00ab", "GEN1"}}) {
    fs::path usb = devices / d.usb;
    Write(usb / "idVendor", d.vid);
    Write(usb / "idProduct", d.pid);
    Write(usb / "serial", d.serial);
    // The interface folder "<usb>:1.0" is what the class entry's device link points at. Its parent
    // holds idVendor, idProduct and serial.
    fs::create_directories(usb / (std::string(d.usb) + ":1.0"));
    fs::create_directories(root / "class" / d.node);
    fs::create_directory_symlink(usb / (std::string(d.usb) + ":1.0"),
                                 root / "class" / d.node / "device");
  }
  // This entry has no device link and no ids. The count of two below shows it is left out.
  fs::create_directories(root / "class" / "hiddev0");  // another usbmisc device: not ours

  auto system = visa::MakeLinuxUsbtmcSystem((root / "class").string(), (root / "dev").string());
  auto found = system->Enumerate();
  ASSERT_EQ(found.size(), 2u);
  // The lowercase ids written above come back as uppercase four-digit hex, e.g. "00ab" becomes
  // 0x00AB.
  EXPECT_EQ(visa::UsbResourceName(found[0]), "USB0::0x1234::0x00AB::GEN1::INSTR");
  EXPECT_EQ(found[0].devnode, (root / "dev" / "usbtmc0").string());
  EXPECT_EQ(visa::UsbResourceName(found[1]), "USB0::0xBEEF::0x1102::SCOPE9::INSTR");
  int error = 0;
  // Nothing exists under root/dev, so opening fails and sets a negative error.
  EXPECT_EQ(system->Open(found[0].devnode, &error), nullptr);  // no such node here
  EXPECT_LT(error, 0);
}
