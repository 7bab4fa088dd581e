// pellmora-cli stopped by Ctrl-C (SIGINT) while it writes.
#include <gtest/gtest.h>

#include <memory>

#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using namespace std::chrono_literals;
using cli_tests::CliProcess;
using cli_tests::Count;
using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::Slurp;
using cli_tests::WriteFile;

// The emulator's --delay options slow the exchange so that Ctrl-C arrives while lines remain. The
// program must skip the rest, yet still send the end commands and close the session.
TEST(Write, CtrlCSkipsTheRemainingLinesButEndsTheExchange) {
  Emulator device("127.0.0.8", {"--delay", "300", "--delay-code", "12"});
  ASSERT_TRUE(device.Started());
  cli_tests::CliProcess write({"--tcp", device.Tcp(), "write", "A=1", "B=2", "C=3", "D=4"});
  // Interrupting only after "write A" is logged ensures A was sent, so A can be expected verified
  // and D skipped.
  ASSERT_TRUE(device.Process().WaitForOutput("write A", std::chrono::seconds(20)))
      << device.Output();
  write.Interrupt();
  // Status 5 marks a run stopped by request, apart from the failure statuses.
  EXPECT_EQ(write.Wait(), 5) << write.Out() << write.Err();
  EXPECT_TRUE(Has(write.Out(), device.Tcp() + ": A: accepted, verified")) << write.Out();
  EXPECT_TRUE(Has(write.Out(), device.Tcp() + ": D: not written: stopped by request"))
      << write.Out();
  // The count 2 waits for the final end of both exchanges, the upload and the read-back, so a stop
  // still lets the read-back run.
  EXPECT_TRUE(
      device.Process().WaitForOutput("configuration end (final)", std::chrono::seconds(5), 2));
  EXPECT_TRUE(device.Process().WaitForOutput("session ended", std::chrono::seconds(5)));
  EXPECT_FALSE(Has(device.Output(), "write D")) << device.Output();
}

// Four devices with --jobs 2: two start and two wait. The interrupt comes once both running
// devices have begun their exchange.
TEST(Apply, CtrlCLetsRunningExchangesEndAndWritesTheReport) {
  // Slow writes keep each device busy for about a second.
  std::vector<std::unique_ptr<Emulator>> devices;
  test_support::TempDir dir;
  std::string list;
  for (int i = 0; i < 4; ++i) {
    devices.push_back(std::make_unique<Emulator>(
        "127.0.0." + std::to_string(31 + i),
        std::vector<std::string>{"--delay", "300", "--delay-code", "12"}));
    ASSERT_TRUE(devices.back()->Started());
    list += devices.back()->Tcp() + "\n";
  }
  const auto profile = WriteFile(dir, "profile.txt", "A=1\nB=2\nC=3\nD=4\n");
  const auto deviceList = WriteFile(dir, "devices.txt", list);
  const std::string report = dir.Path() + "/report.json";
  CliProcess apply(
      {"apply", profile, "--devices", deviceList, "--jobs", "2", "--report", report, "--json"});
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(devices[i]->Process().WaitForOutput("configuration begin", 20s))
        << devices[i]->Output();
  apply.Interrupt();
  EXPECT_EQ(apply.Wait(), 5) << apply.Out() << apply.Err();

  for (int i = 0; i < 2; ++i) {
    // Both exchanges (the upload and the read-back) ended, then the connection closed.
    EXPECT_TRUE(devices[i]->Process().WaitForOutput("configuration end (final)", 5s, 2))
        << devices[i]->Output();
    EXPECT_TRUE(devices[i]->Process().WaitForOutput("session ended", 5s)) << devices[i]->Output();
    EXPECT_EQ(devices[i]->Output().find("configuration exchange left open"), std::string::npos);
  }
  // After the first Ctrl-C no waiting device is contacted.
  for (int i = 2; i < 4; ++i) EXPECT_FALSE(devices[i]->Touched()) << devices[i]->Output();

  const std::string json = Slurp(report);
  // The running devices finished every line and report ok, while the waiting ones report
  // not-started.
  EXPECT_EQ(Count(json, "\"result\": \"ok\""), 2) << json;
  EXPECT_EQ(Count(json, "\"result\": \"not-started\""), 2) << json;
  EXPECT_TRUE(apply.Out().find("2 not started (stopped by request)") != std::string::npos)
      << apply.Out();
}

// A second Ctrl-C cuts the running exchanges short: each device stops after its current line, yet
// its end commands still go out.
TEST(Apply, SecondCtrlCStopsTheRunningDevicesAfterTheirCurrentLine) {
  std::vector<std::unique_ptr<Emulator>> devices;
  test_support::TempDir dir;
  std::string list;
  for (int i = 0; i < 2; ++i) {
    devices.push_back(std::make_unique<Emulator>(
        "127.0.0." + std::to_string(36 + i),
        std::vector<std::string>{"--delay", "300", "--delay-code", "12"}));
    ASSERT_TRUE(devices.back()->Started());
    list += devices.back()->Tcp() + "\n";
  }
  const auto profile = WriteFile(dir, "profile.txt", "A=1\nB=2\nC=3\nD=4\nE=5\nF=6\n");
  const auto deviceList = WriteFile(dir, "devices.txt", list);
  const std::string report = dir.Path() + "/report.csv";
  CliProcess apply({"apply", profile, "--devices", deviceList, "--jobs", "2", "--report", report});
  for (auto& device : devices)
    ASSERT_TRUE(device->Process().WaitForOutput("write A", 20s)) << device->Output();
  apply.Interrupt();
  // The second request only once the program has taken the first.
  ASSERT_TRUE(apply.WaitForErrors("stopping: ", 20s)) << apply.Err();
  apply.Interrupt();
  EXPECT_EQ(apply.Wait(), 5) << apply.Out() << apply.Err();
  for (auto& device : devices) {
    EXPECT_TRUE(device->Process().WaitForOutput("configuration end (final)", 5s, 2))
        << device->Output();
    EXPECT_TRUE(device->Process().WaitForOutput("session ended", 5s)) << device->Output();
    // With six delayed lines, F is still unsent when the second request arrives.
    EXPECT_EQ(device->Output().find("write F"), std::string::npos) << device->Output();
  }
  // Exactly one CSV row per device must match ",stopped,6,".
  EXPECT_EQ(Count(Slurp(report), ",stopped,6,"), 2) << Slurp(report);
}

}  // namespace
