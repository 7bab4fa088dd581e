/*
 * Checks how a typed serial name becomes a device path, and which rates the shared rate table
 * lists. ComDevice gives the expected device for COMn. On Windows that is the device-namespace
 * path; elsewhere it is /dev/ttyS with n minus one, so COM1 becomes /dev/ttyS0 and COM15 becomes
 * /dev/ttyS14.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "protocol/serial_rates.h"
#include "system.h"

namespace {

// The device a bare COMn names on this system.
std::string ComDevice(int n) {
#ifdef _WIN32
  return "\\\\.\\COM" + std::to_string(n);
#else
  return "/dev/ttyS" + std::to_string(n - 1);
#endif
}

// Only COM in any case, followed by a plain number from 1 upward, is mapped. COM0, a leading zero,
// a suffix or prefix, an overlong number, a full path and a device-namespace name all pass through
// exactly as typed.
TEST(SerialDevicePath, BareComNamesMapToTheSystemsPortsAndTheRestIsTakenAsTyped) {
  const std::pair<const char*, std::string> cases[] = {{"COM1", ComDevice(1)},
                                                       {"COM10", ComDevice(10)},
                                                       {"com3", ComDevice(3)},
                                                       {"COM15", ComDevice(15)},
                                                       {"COM0", "COM0"},
                                                       {"COM", "COM"},
                                                       {"COM1x", "COM1x"},
                                                       {"COM01", "COM01"},
                                                       {"XCOM1", "XCOM1"},
                                                       {"COM99999999", "COM99999999"},
                                                       {"/dev/ttyUSB0", "/dev/ttyUSB0"},
                                                       {"\\\\.\\COM7", "\\\\.\\COM7"}};
  for (const auto& [name, path] : cases) EXPECT_EQ(devicelib::SerialDevicePath(name), path) << name;
}

TEST(SerialRates, OnlyExactStandardRates) {
  const auto listed = [](int rate) {
    return std::find(std::begin(protocol::kSerialRates), std::end(protocol::kSerialRates), rate) !=
           std::end(protocol::kSerialRates);
  };
  for (int rate : {50, 9600, 115200, 2000000}) EXPECT_TRUE(listed(rate)) << rate;
  // Near-miss rates such as 115201 and 100000 must be absent from the table rather than rounded to
  // a neighbouring standard rate.
  for (int rate : {0, -9600, 12345, 115201, 100000}) EXPECT_FALSE(listed(rate)) << rate;
}

}  // namespace
