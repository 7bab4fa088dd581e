// The ports listing as text lines and as the JSON document.
#include <gtest/gtest.h>

#include "cli/ports.h"

namespace {

using cli::Json;
using platform::SerialPort;

// A control character in a name would break the line: escaped.
const std::vector<SerialPort> kPorts{
    {"/dev/ttyS0", {}},
    {"/dev/ttyUSB0", {"/dev/serial/by-id/usb-Maker_A-if00", "/dev/serial/by-id/usb-Maker_B-if00"}},
    {"/dev/tty\xFF", {"/dev/serial/by-id/plain", "/dev/serial/by-id/odd\xFE"}},
    {"/dev/tty\n1", {}},
};

TEST(Ports, TextIsOnePortPerLineWithItsOtherNamesAsAComment) {
  EXPECT_EQ(
      cli::PortsText(kPorts),
      "/dev/ttyS0\n"
      "/dev/ttyUSB0  # /dev/serial/by-id/usb-Maker_A-if00 /dev/serial/by-id/usb-Maker_B-if00\n"
      // Other bytes as they are, so that the name still opens the port.
      "/dev/tty\xFF  # /dev/serial/by-id/plain /dev/serial/by-id/odd\xFE\n"
      "/dev/tty\\x0A1\n");
  EXPECT_EQ(cli::PortsText({}), "");
}

TEST(Ports, DocumentListsEveryPortAndKeepsEveryByte) {
  Json expected = cli::JsonDocument("ports");
  expected["ports"] = Json::array({
      Json{{"name", "/dev/ttyS0"}, {"aliases", Json::array()}},
      Json{{"name", "/dev/ttyUSB0"},
           {"aliases",
            {"/dev/serial/by-id/usb-Maker_A-if00", "/dev/serial/by-id/usb-Maker_B-if00"}}},
      Json{{"name", "/dev/tty\\xFF"},
           {"name_hex", "2f6465762f747479ff"},
           {"aliases", {"/dev/serial/by-id/plain", "/dev/serial/by-id/odd\\xFE"}},
           {"aliases_hex", {nullptr, "2f6465762f73657269616c2f62792d69642f6f6464fe"}}},
      Json{{"name", "/dev/tty\n1"}, {"aliases", Json::array()}},
  });
  const std::string printed = cli::DumpDocument(cli::PortsDocument(kPorts));
  EXPECT_EQ(Json::parse(printed), expected);

  Json none = cli::JsonDocument("ports");
  none["ports"] = Json::array();
  EXPECT_EQ(cli::PortsDocument({}), none);
}

}  // namespace
