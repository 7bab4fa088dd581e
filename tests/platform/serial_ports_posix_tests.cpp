// The serial port listing over a small /dev and /sys of the test's own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/serial_ports.h"
#include "tests/support/temp_dir.h"

namespace platform {
// For the failure messages.
void PrintTo(const SerialPort& port, std::ostream* out) {
  *out << port.name;
  for (const auto& alias : port.aliases) *out << " " << alias;
}
}  // namespace platform

namespace {

namespace fs = std::filesystem;
using platform::SerialPort;
using test_support::TempDir;

class SerialPortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.Path().empty());
    fs::create_directories(dev_ / "serial" / "by-id");
    fs::create_directories(dev_ / "pts");
  }

  // A device node stands in as a plain file.
  void Node(const std::string& name) { std::ofstream(dev_ / name) << ""; }
  // The serial core's port type of a ttyS, as sysfs shows it.
  void UartType(const std::string& name, const std::string& type) {
    fs::create_directories(sys_ / "class" / "tty" / name);
    std::ofstream(sys_ / "class" / "tty" / name / "type") << type;
  }
  void ById(const std::string& name, const fs::path& target) {
    fs::create_symlink(target, dev_ / "serial" / "by-id" / name);
  }
  std::string Dev(const std::string& name) const { return (dev_ / name).string(); }

  TempDir root_;
  const fs::path dev_ = fs::path(root_.Path()) / "dev";
  const fs::path sys_ = fs::path(root_.Path()) / "sys";
};

// Only ttyS nodes with a UART behind them, USB adapters and modems; each
// with the by-id links that lead to it through any links; natural order.
TEST_F(SerialPortsTest, ListsRealPortsWithTheirByIdNames) {
  struct Uart {
    const char* name;
    const char* type;  // nullptr: no sysfs entry
  } uarts[] = {{"ttyS1", "0\n"}, {"ttyS2", "4\n"}, {"ttyS3", nullptr}, {"ttyS10", "4"}};
  for (const Uart& uart : uarts) {
    Node(uart.name);
    if (uart.type != nullptr) UartType(uart.name, uart.type);
  }
  for (const char* name : {"ttyUSB0", "ttyUSBx", "ttyS", "tty0", "console", "pts/3"}) Node(name);
  fs::create_directory(dev_ / "ttyUSB9");
  // A modem whose node is a link, as the emulator's pty link is.
  fs::create_symlink("pts/3", dev_ / "ttyACM0");

  ById("usb-Maker_Cable_A1-if00-port0", "../../ttyUSB0");
  ById("usb-Maker_Cable_A1-absolute", dev_ / "ttyUSB0");
  ById("usb-Maker_Modem-if00", "../../ttyACM0");
  ById("usb-Unplugged-if00", "../../ttyUSB7");  // dangling
  ById("pci-no-uart", "../../ttyS1");

  const std::vector<SerialPort> expected{
      {Dev("ttyACM0"), {Dev("serial/by-id/usb-Maker_Modem-if00")}},
      {Dev("ttyS2"), {}},
      {Dev("ttyS10"), {}},
      {Dev("ttyUSB0"),
       {Dev("serial/by-id/usb-Maker_Cable_A1-absolute"),
        Dev("serial/by-id/usb-Maker_Cable_A1-if00-port0")}},
  };
  EXPECT_EQ(platform::SerialPortsUnder(dev_, sys_), expected);
}

TEST_F(SerialPortsTest, NoFoldersNoPorts) {
  EXPECT_TRUE(
      platform::SerialPortsUnder(fs::path(root_.Path()) / "none", fs::path(root_.Path()) / "none")
          .empty());
  Node("ttyUSB0");  // no by-id folder, no sysfs: still listed
  fs::remove_all(dev_ / "serial");
  EXPECT_EQ(platform::SerialPortsUnder(dev_, fs::path(root_.Path()) / "none"),
            (std::vector<SerialPort>{{Dev("ttyUSB0"), {}}}));
}

}  // namespace
