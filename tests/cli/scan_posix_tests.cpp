// scan of a large range under an address-space limit (prlimit), stopped by
// Ctrl-C (SIGINT) once it has reached a device.
#include <gtest/gtest.h>

#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using namespace std::chrono_literals;
using cli_tests::CliProcess;
using cli_tests::Emulator;
using cli_tests::Has;

// A /8 is 16 million addresses: kept per address up front, they would not
// fit in 256 MB. Addresses are made as workers ask for them, and a device
// found is printed as soon as every address before it is done.
TEST(Scan, LargeRangeRunsInBoundedMemoryAndPrintsWhatItFindsAsItGoes) {
#ifdef PELLMORA_SANITIZED_PROGRAMS
  GTEST_SKIP() << "the sanitizer runtime reserves terabytes of address space at start, so no "
                  "address-space limit can hold the program";
#endif
  int port = 0;
  {
    harness::LocalSocket probe(false);
    port = probe.port;
  }
  Emulator device("127.0.1.3", {}, port);  // the 259th address of the range
  ASSERT_TRUE(device.Started());
  const std::string p = std::to_string(port);
  CliProcess scan({"scan", "127.0.0.0/8", "--port", p, "--force"}, {},
                  {"prlimit", "--as=256000000"});
  ASSERT_TRUE(device.Process().WaitForOutput("session ended", 60s)) << device.Output();
  scan.Interrupt();
  EXPECT_EQ(scan.Wait(), 5) << scan.Out() << scan.Err();
  EXPECT_TRUE(Has(scan.Out(), "127.0.1.3:" + p + "  # ~OS=\n")) << scan.Out() << scan.Err();
}

}  // namespace
