// read, write, modem and restart against an emulator, and the exit statuses.
#include <gtest/gtest.h>

#include <fstream>

#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;

TEST(Write, EveryLineIsVerifiedByReadingItBack) {
  Emulator device("127.0.0.2", {});
  ASSERT_TRUE(device.Started());
  const auto run = RunCli({"--tcp", device.Tcp(), "write", "~MODEM=2", "APN=cmnet", "Note=a=b"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const char* name : {"~MODEM", "APN", "Note"})
    EXPECT_TRUE(Has(run.out, device.Tcp() + ": " + name + ": accepted, verified")) << run.out;
  // The hidden line went out encoded and reads back in clear.
  EXPECT_TRUE(Has(device.Output(), "write ~MODEM (decoded)")) << device.Output();

  const auto read = RunCli({"read", "--tcp", device.Tcp(), "APN", "~MODEM", "Note"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "APN=cmnet\n~MODEM=2\nNote=a=b\n");
}

struct FaultCase {
  const char* label;
  std::vector<std::string> fault;
  int status;
  const char* says;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class WriteFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaults, ShowInTheStatusAndTheLines) {
  Emulator device("127.0.0.3", GetParam().fault);
  ASSERT_TRUE(device.Started());
  const auto run = RunCli(
      {"--tcp", device.Tcp(), "--timeout", "300", "write", "APN=cmnet", "ModemUserName=site"});
  EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, device.Tcp() + ": " + GetParam().says)) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, WriteFaults,
    ::testing::Values(
        FaultCase{"StoredDifferently",
                  {"--misstore", "APN=other"},
                  4,
                  "APN: accepted, but wrote \"cmnet\" and read back \"other\""},
        FaultCase{"RefusedLine",
                  {"--fail-write", "ModemUserName"},
                  4,
                  "ModemUserName: failed: the device did not take the write; the read-back was "
                  "not answered"},
        FaultCase{
            "RefusedOnceThenRetried", {"--fail-write", "APN:1"}, 0, "APN: accepted, verified"},
        FaultCase{"ReadsUnanswered",
                  {"--no-reply", "11"},
                  4,
                  "APN: accepted, not verified: the read-back was not answered"}),
    [](const auto& info) { return info.param.label; });

TEST(Write, UnreachableDeviceIsAConnectionFailure) {
  harness::LocalSocket closed(false);
  const std::string tcp = "127.0.0.1:" + std::to_string(closed.port);
  const auto run = RunCli({"--tcp", tcp, "write", "APN=x"});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, tcp + ": can not connect with device\n");
  EXPECT_EQ(RunCli({"--tcp", tcp, "restart"}).status, 3);
  EXPECT_EQ(RunCli({"--tcp", tcp, "read", "APN"}).status, 3);
}

TEST(Modem, WritesTheFiveLinesAndReadsThemBack) {
  Emulator device("127.0.0.4", {});
  ASSERT_TRUE(device.Started());
  const auto run = RunCli({"--tcp", device.Tcp(), "modem", "--apn", "cmnet", "--user", "u",
                           "--password", "p w", "--dial", " *99# "});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const auto read = RunCli({"--tcp", device.Tcp(), "read", "~MODEM", "APN", "ModemUserName",
                            "ModemPassword", "ModemDialNumber"});
  EXPECT_EQ(read.out,
            "~MODEM=2\nAPN=cmnet\nModemUserName=u\nModemPassword=p w\nModemDialNumber= *99# \n");
}

// A value left out is refused, never written empty; an empty one is given
// explicitly.
TEST(Modem, EmptyValuesAreWrittenOnlyWhenGivenExplicitly) {
  Emulator device("127.0.0.51", {});
  ASSERT_TRUE(device.Started());
  ASSERT_EQ(
      RunCli({"--tcp", device.Tcp(), "write", "ModemUserName=old", "ModemPassword=old"}).status, 0);
  const auto run = RunCli({"--tcp", device.Tcp(), "modem", "--apn", "newapn", "--user", "",
                           "--password", "", "--dial", "*99#"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "APN", "ModemUserName", "ModemPassword"}).out,
            "APN=newapn\nModemUserName=\nModemPassword=\n");

  const auto help = RunCli({"modem", "--help"}).out;
  for (const std::string option : {"--apn", "--user", "--password", "--dial"}) {
    const auto at = help.find("\n  " + option + " ");
    ASSERT_NE(at, std::string::npos) << help;
    EXPECT_TRUE(Has(help.substr(at, help.find('\n', at + 1) - at), "REQUIRED")) << help;
  }
}

TEST(Restart, SendsBeginRestartAndEnd) {
  Emulator device("127.0.0.5", {});
  ASSERT_TRUE(device.Started());
  const auto run = RunCli({"--tcp", device.Tcp(), "restart"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(device.Process().WaitForOutput("restart: done", std::chrono::seconds(5)))
      << device.Output();
}

struct UsageCase {
  const char* label;
  std::vector<std::string> args;  // "DEV" becomes the emulator's address
  const char* says;
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.label; }

class UsageErrors : public ::testing::TestWithParam<UsageCase> {};

// Bad input is refused with a clear message before any device is touched.
TEST_P(UsageErrors, AreRefusedBeforeTheDeviceIsTouched) {
  Emulator device("127.0.0.6", {});
  ASSERT_TRUE(device.Started());
  harness::TempDir dir;
  std::ofstream(dir.Path() + "/profile.txt") << "APN=x\n";
  std::ofstream(dir.Path() + "/empty.txt") << "";
  std::vector<std::string> args;
  for (std::string a : GetParam().args) {
    if (a == "DEV") a = device.Tcp();
    if (a.rfind("DIR/", 0) == 0) a = dir.Path() + a.substr(3);
    args.push_back(a);
  }
  const auto run = RunCli(args);
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, GetParam().says)) << run.err;
  EXPECT_FALSE(device.Touched()) << device.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, UsageErrors,
    ::testing::Values(
        UsageCase{"BadAddress", {"--tcp", "127.0.0.300", "read", "APN"}, "bad address"},
        UsageCase{"MalformedLine",
                  {"--tcp", "DEV", "write", "APN=x", "Oops"},
                  "argument 2: not an option line NAME=VALUE: \"Oops\""},
        UsageCase{"NoLines", {"--tcp", "DEV", "write"}, "write: no option lines"},
        UsageCase{
            "UnreadableFile", {"--tcp", "DEV", "write", "--file", "DIR/none.txt"}, "cannot read"},
        UsageCase{
            "SameNameTwice", {"--tcp", "DEV", "write", "APN=a", "APN=b"}, "option APN given twice"},
        UsageCase{"BlankDialNumber",
                  {"--tcp", "DEV", "modem", "--apn", "a", "--user", "u", "--password", "p",
                   "--dial", "  "},
                  "Dial number can not be null,you must input it,please!"},
        UsageCase{"ModemValueLeftOut",
                  {"--tcp", "DEV", "modem", "--apn", "newapn", "--dial", "*99#"},
                  "--user is required"},
        UsageCase{
            "TwoDevices", {"--tcp", "DEV", "--serial", "COM1", "read", "APN"}, "name one device"},
        UsageCase{"NoDevice", {"read", "APN"}, "name one device"},
        UsageCase{"UnknownOption", {"--tcp", "DEV", "read", "APN", "--frobnicate"}, ""},
        UsageCase{"EmptyProfile",
                  {"apply", "DIR/empty.txt", "--devices", "DIR/empty.txt"},
                  "empty.txt: no option lines"},
        UsageCase{"UnreadableDeviceList",
                  {"apply", "DIR/profile.txt", "--devices", "DIR/none.txt"},
                  "cannot read"},
        UsageCase{"NoJobs", {"apply", "p", "--devices", "d", "--jobs", "0"}, "bad --jobs 0"},
        UsageCase{"ScanTooLarge", {"scan", "127.0.0.0/16"}, "add --force"},
        UsageCase{"ScanBadRange", {"scan", "127.0.0.9-127.0.0.1"}, "it ends before it starts"}),
    [](const auto& info) { return info.param.label; });

TEST(Library, MissingLibraryHasItsOwnStatus) {
  const auto run =
      RunCli({"--tcp", "127.0.0.7", "--library", "/nonexistent/libX.so", "read", "APN"});
  EXPECT_EQ(run.status, 6);
  EXPECT_TRUE(Has(run.err, "libX.so")) << run.err;  // named as the system resolved it
}

}  // namespace
