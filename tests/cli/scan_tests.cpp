// scan of a range mixing a device, listeners that are not devices and
// closed addresses: the probe hands every listener to a worker, and only a
// worker's completed handshake makes a device.
#include <gtest/gtest.h>

#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"

namespace {

using cli_tests::Emulator;
using cli_tests::RunCli;

TEST(Scan, ListenersThatAreNotDevicesAreTriedAndLeftOut) {
  int port = 0;
  {
    harness::LocalSocket probe(false);
    port = probe.port;
  }
  // Below the device: it is printed only once both are done.
  Emulator mute("127.0.0.34", {"--no-reply", "65025"}, port);  // never answers the handshake
  Emulator closing("127.0.0.35", {"--refuse-connections", "100"}, port);
  Emulator device("127.0.0.36", {"--os", "Linux"}, port);
  ASSERT_TRUE(mute.Started() && closing.Started() && device.Started());
  const std::string p = std::to_string(port);

  const auto run = RunCli({"scan", "127.0.0.32-127.0.0.39", "--port", p});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "127.0.0.36:" + p + "  # ~OS=Linux\n");
  // The worker reached the silent listener: it did not count as closed.
  EXPECT_TRUE(mute.Touched()) << mute.Output();
}

}  // namespace
