// The order serial ports are listed in.
#include <gtest/gtest.h>

#include "platform/serial_ports.h"

namespace {

// Runs of digits compare by number value, so COM2 sorts before COM10. COM01 and COM1 have equal
// numbers yet still come in one fixed order. Runs of over twenty digits compare correctly too.
TEST(PortNameLess, DigitRunsCompareAsNumbers) {
  struct Case {
    const char* a;
    const char* b;
  } ordered[] = {
      {"COM2", "COM10"},
      {"COM9", "COM15"},
      {"/dev/ttyS9", "/dev/ttyS10"},
      {"/dev/ttyACM0", "/dev/ttyS0"},
      {"/dev/ttyS1", "/dev/ttyUSB0"},
      {"COM01", "COM1"},  // equal numbers: still one order
      {"COM", "COM1"},
      {"COM99999999999999999999", "COM100000000000000000000"},
  };
  for (const Case& c : ordered) {
    EXPECT_TRUE(platform::PortNameLess(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(platform::PortNameLess(c.b, c.a)) << c.b << " < " << c.a;
  }
  // A name is never less than itself.
  EXPECT_FALSE(platform::PortNameLess("COM3", "COM3"));
}

}  // namespace
