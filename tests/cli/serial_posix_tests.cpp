// pellmora-cli over a serial line to an emulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"

namespace {

using cli_tests::RunCli;

TEST(Write, OverASerialLineWithItsDeviceNumber) {
  test_support::TempDir dir;
  const std::string tty = dir.Path() + "/ttyEMU";
  harness::EmulatorProcess device;
  std::string error;
  ASSERT_TRUE(device.Start(
      {"--pty", tty, "--device-number", "3", "--store", dir.Path() + "/store.txt"}, &error))
      << error;
  const auto run =
      RunCli({"--serial", tty, "--device-id", "3", "--baud", "115200", "write", "APN=serial"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(run.out, tty + " device 3 at 115200: APN: accepted, verified (changed)\n" + tty +
                         " device 3 at 115200: changed (1 of 1 line written)\n");
  // Another device number gets no answer on this line.
  const auto other = RunCli({"--serial", tty, "--device-id", "4", "read", "APN"});
  EXPECT_EQ(other.status, 3);
  EXPECT_EQ(other.err, tty + " device 4 at 115200: can not connect with device\n");
}

}  // namespace
