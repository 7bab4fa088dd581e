// apply and scan against several emulators on 127.0.0.x.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"

namespace {

using namespace std::chrono_literals;
using cli_tests::CliProcess;
using cli_tests::Emulator;
using cli_tests::RunCli;

std::string Write(const harness::TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = dir.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Apply, ConfiguresEveryDeviceRetriesFailuresAndReports) {
  Emulator good("127.0.0.21", {});
  Emulator misstores("127.0.0.22", {"--misstore", "ModemUserName=wrong"});
  Emulator flaky("127.0.0.23", {"--fail-write", "APN:2"});  // both first attempts fail
  ASSERT_TRUE(good.Started() && misstores.Started() && flaky.Started());
  harness::LocalSocket closed(false);
  const std::string dead = "127.0.0.1:" + std::to_string(closed.port);

  harness::TempDir dir;
  const auto profile = Write(dir, "profile.txt", "~MODEM=2\nAPN=cmnet\nModemUserName=site\n");
  const auto devices = Write(dir, "devices.txt",
                             good.Tcp() + "\n  ModemUserName=hall 1\n" + misstores.Tcp() + "\n" +
                                 flaky.Tcp() + "\n" + dead + "\n");
  const std::string report = dir.Path() + "/report.csv";
  const auto run =
      RunCli({"apply", profile, "--devices", devices, "--jobs", "3", "--report", report});
  EXPECT_EQ(run.status, 3) << run.out << run.err;  // a connection failure outranks the rest

  // device -> the row without its seconds column (they vary).
  std::map<std::string, std::string> rows;
  std::istringstream csv(Slurp(report));
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header, "device,result,lines,accepted,verified,mismatches,error,seconds,attempts");
  for (std::string row; std::getline(csv, row);) {
    const auto lastComma = row.rfind(',');
    const auto secondsComma = row.rfind(',', lastComma - 1);
    rows[row.substr(0, row.find(','))] = row.substr(0, secondsComma) + row.substr(lastComma);
  }
  EXPECT_EQ(
      rows,
      (std::map<std::string, std::string>{
          {good.Tcp(), good.Tcp() + ",ok,3,3,3,0,,1"},
          {misstores.Tcp(), misstores.Tcp() + ",verification-failed,3,3,2,1,ModemUserName: read "
                                              "back a different value,2"},
          {flaky.Tcp(), flaky.Tcp() + ",ok,3,3,3,0,,2"},
          {dead, dead + ",connection-failed,3,0,0,0,can not connect with device,2"}}));
  EXPECT_EQ(Count(good.Output(), "handshake"), 1);
  EXPECT_TRUE(run.out.find("4 devices: 2 ok, 2 failed; report in " + report) != std::string::npos)
      << run.out;

  // The per-device line took effect on its device only.
  EXPECT_EQ(RunCli({"--tcp", good.Tcp(), "read", "ModemUserName"}).out, "ModemUserName=hall 1\n");
  EXPECT_EQ(RunCli({"--tcp", flaky.Tcp(), "read", "ModemUserName"}).out, "ModemUserName=site\n");
}

TEST(Apply, CtrlCLetsRunningExchangesEndAndWritesTheReport) {
  // Slow writes keep each device busy for about a second.
  std::vector<std::unique_ptr<Emulator>> devices;
  harness::TempDir dir;
  std::string list;
  for (int i = 0; i < 4; ++i) {
    devices.push_back(std::make_unique<Emulator>(
        "127.0.0." + std::to_string(31 + i),
        std::vector<std::string>{"--delay", "300", "--delay-code", "12"}));
    ASSERT_TRUE(devices.back()->Started());
    list += devices.back()->Tcp() + "\n";
  }
  const auto profile = Write(dir, "profile.txt", "A=1\nB=2\nC=3\nD=4\n");
  const auto deviceList = Write(dir, "devices.txt", list);
  const std::string report = dir.Path() + "/report.json";
  CliProcess apply(
      {"apply", profile, "--devices", deviceList, "--jobs", "2", "--report", report, "--json"});
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(devices[i]->Process().WaitForOutput("configuration begin", 20s))
        << devices[i]->Output();
  apply.Signal(SIGINT);
  EXPECT_EQ(apply.Wait(), 5) << apply.Out() << apply.Err();

  for (int i = 0; i < 2; ++i) {
    // Both exchanges (the upload and the read-back) ended, then the connection closed.
    EXPECT_TRUE(devices[i]->Process().WaitForOutput("configuration end (final)", 5s, 2))
        << devices[i]->Output();
    EXPECT_TRUE(devices[i]->Process().WaitForOutput("session ended", 5s)) << devices[i]->Output();
    EXPECT_EQ(devices[i]->Output().find("configuration exchange left open"), std::string::npos);
  }
  for (int i = 2; i < 4; ++i) EXPECT_FALSE(devices[i]->Touched()) << devices[i]->Output();

  const std::string json = Slurp(report);
  EXPECT_EQ(Count(json, "\"result\": \"ok\""), 2) << json;
  EXPECT_EQ(Count(json, "\"result\": \"not-started\""), 2) << json;
  EXPECT_TRUE(apply.Out().find("2 not started (stopped by request)") != std::string::npos)
      << apply.Out();
}

TEST(Apply, SecondCtrlCStopsTheRunningDevicesAfterTheirCurrentLine) {
  std::vector<std::unique_ptr<Emulator>> devices;
  harness::TempDir dir;
  std::string list;
  for (int i = 0; i < 2; ++i) {
    devices.push_back(std::make_unique<Emulator>(
        "127.0.0." + std::to_string(36 + i),
        std::vector<std::string>{"--delay", "300", "--delay-code", "12"}));
    ASSERT_TRUE(devices.back()->Started());
    list += devices.back()->Tcp() + "\n";
  }
  const auto profile = Write(dir, "profile.txt", "A=1\nB=2\nC=3\nD=4\nE=5\nF=6\n");
  const auto deviceList = Write(dir, "devices.txt", list);
  const std::string report = dir.Path() + "/report.csv";
  CliProcess apply({"apply", profile, "--devices", deviceList, "--jobs", "2", "--report", report});
  for (auto& device : devices)
    ASSERT_TRUE(device->Process().WaitForOutput("write A", 20s)) << device->Output();
  apply.Signal(SIGINT);
  std::this_thread::sleep_for(100ms);
  apply.Signal(SIGINT);
  EXPECT_EQ(apply.Wait(), 5) << apply.Out() << apply.Err();
  for (auto& device : devices) {
    EXPECT_TRUE(device->Process().WaitForOutput("configuration end (final)", 5s, 2))
        << device->Output();
    EXPECT_TRUE(device->Process().WaitForOutput("session ended", 5s)) << device->Output();
    EXPECT_EQ(device->Output().find("write F"), std::string::npos) << device->Output();
  }
  EXPECT_EQ(Count(Slurp(report), ",stopped,6,"), 2) << Slurp(report);
}

TEST(Apply, WorkersUseTheLibraryGivenByARelativePath) {
  Emulator device("127.0.0.24", {});
  ASSERT_TRUE(device.Started());
  harness::TempDir dir;
  const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  std::filesystem::copy_file(bin / "libVandrel.so", dir.Path() + "/libOther.so");
  Write(dir, "profile.txt", "APN=relative\n");
  Write(dir, "devices.txt", device.Tcp() + "\n");
  const auto run = RunCli(
      {"--library", "libOther.so", "apply", "profile.txt", "--devices", "devices.txt"}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "APN"}).out, "APN=relative\n");
}

TEST(Scan, FindsExactlyTheEmulatorsStarted) {
  // A port free on 127.0.0.1 now, so nothing else answers on it in the range.
  int port = 0;
  {
    harness::LocalSocket probe(false);
    port = probe.port;
  }
  Emulator first("127.0.0.2", {}, port);
  Emulator middle("127.0.0.9", {"--os", "Linux"}, port);
  Emulator last("127.0.0.30", {}, port);
  ASSERT_TRUE(first.Started() && middle.Started() && last.Started());
  const std::string p = std::to_string(port);
  const auto run = RunCli({"scan", "127.0.0.0/27", "--port", p, "--jobs", "8"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "127.0.0.2:" + p + " ~OS=\n127.0.0.9:" + p + " ~OS=Linux\n127.0.0.30:" + p + " ~OS=\n");

  // Nothing answering is a connection failure.
  EXPECT_EQ(RunCli({"scan", "127.0.0.40-127.0.0.42", "--port", p}).status, 3);
}

}  // namespace
