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
                  "ModemUserName: failed: the device did not take the write; the device answered "
                  "the read-back with 4003 (no such option)"},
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
  // "--password=" is an empty value too, not the option before the next argument.
  const auto run = RunCli({"--tcp", device.Tcp(), "modem", "--apn", "newapn", "--user", "",
                           "--password=", "--dial", "*99#"});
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

// "Fits", NUL, 194 bytes and NUL take the 200-byte read buffer exactly; a
// value one byte longer leaves its NUL outside, so the read cannot tell
// whether it was cut.
TEST(Read, AReplyFillingTheReadBufferIsNotTakenAsWhole) {
  const std::string fits(194, 'f');
  const std::string full(195, 'g');
  Emulator device("127.0.0.52", {"--misstore", "Long=" + full});
  ASSERT_TRUE(device.Started());
  const std::string at = device.Tcp() + ": ";
  const auto write = RunCli({"--tcp", device.Tcp(), "write", "Fits=" + fits, "Long=x"});
  EXPECT_EQ(write.status, 4) << write.out << write.err;
  EXPECT_TRUE(Has(write.out, at + "Fits: accepted, verified (changed)\n")) << write.out;
  EXPECT_TRUE(Has(write.out, at +
                                 "Long: accepted, not verified: the read-back filled the 200-byte "
                                 "read buffer, so the value may be cut: \"" +
                                 full + "\" (changed)\n"))
      << write.out;

  const auto read = RunCli({"--tcp", device.Tcp(), "read", "Fits", "Long"});
  EXPECT_EQ(read.status, 4);
  EXPECT_EQ(read.out, "Fits=" + fits + "\n");
  EXPECT_EQ(read.err, at +
                          "Long: the read filled the 200-byte read buffer, so the value may be "
                          "cut: \"" +
                          full + "\"\n");
}

struct ReadCase {
  const char* label;
  std::vector<std::string> fault;
  const char* name;
  const char* says;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class ReadFailures : public ::testing::TestWithParam<ReadCase> {};

// What the device answered is told apart from a read nobody answered.
TEST_P(ReadFailures, SayWhatTheDeviceAnswered) {
  Emulator device("127.0.0.53", GetParam().fault);
  ASSERT_TRUE(device.Started());
  const auto run = RunCli({"--tcp", device.Tcp(), "--timeout", "300", "read", GetParam().name});
  EXPECT_EQ(run.status, 4) << run.out << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, device.Tcp() + ": " + GetParam().name + ": " + GetParam().says + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ReadFailures,
    ::testing::Values(ReadCase{"NoSuchOption",
                               {},
                               "NoSuchOption",
                               "the device answered the read with 4003 (no such option)"},
                      ReadCase{
                          "NotAnswered", {"--no-reply", "11"}, "APN", "the read was not answered"}),
    [](const auto& info) { return info.param.label; });

struct LossCase {
  const char* label;
  const char* closeAfter;  // commands answered before the device closes (handshake not counted)
  std::vector<std::string> says;  // per line A, B, C, D
  const char* change;             // the device's closing line
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.label; }

class ConnectionLoss : public ::testing::TestWithParam<LossCase> {};

// The exchange: begin, "~OS", the upload's probe, then a read and a write per
// line, three end commands; the read-back exchange begins with command 15.
TEST_P(ConnectionLoss, IsNamedAndTheLinesAfterItAreNotWritten) {
  Emulator device("127.0.0.54", {"--close-after", GetParam().closeAfter});
  ASSERT_TRUE(device.Started());
  const auto run =
      RunCli({"--tcp", device.Tcp(), "--timeout", "300", "write", "A=1", "B=2", "C=3", "D=4"});
  EXPECT_EQ(run.status, 3) << run.out << run.err;
  std::string expected;
  const char* names[] = {"A", "B", "C", "D"};
  for (std::size_t i = 0; i < GetParam().says.size(); ++i)
    expected += device.Tcp() + ": " + names[i] + ": " + GetParam().says[i] + "\n";
  EXPECT_EQ(run.out, expected + device.Tcp() + ": " + GetParam().change + "\n");
  for (std::size_t i = 0; i < GetParam().says.size(); ++i) {
    if (Has(GetParam().says[i], "not written")) {
      EXPECT_FALSE(Has(device.Output(), std::string("write ") + names[i])) << device.Output();
    }
  }
}

const char kLostBeforeReadBack[] =
    "accepted, not verified: the connection was lost before the read-back was answered "
    "(changed)";

INSTANTIATE_TEST_SUITE_P(
    Points, ConnectionLoss,
    ::testing::Values(LossCase{"BeforeTheFirstLine",
                               "3",
                               {"not written: the connection was lost before the first line",
                                "not written: the connection was lost before the first line",
                                "not written: the connection was lost before the first line",
                                "not written: the connection was lost before the first line"},
                               "no change"},
                      LossCase{"AfterTheFirstLine",
                               "6",
                               {kLostBeforeReadBack, "not written: the connection was lost after A",
                                "not written: the connection was lost after A",
                                "not written: the connection was lost after A"},
                               "changed (1 of 4 lines written)"},
                      LossCase{"DuringTheReadBack",
                               "16",
                               {"accepted, verified (changed)", kLostBeforeReadBack,
                                kLostBeforeReadBack, kLostBeforeReadBack},
                               "changed (4 of 4 lines written)"}),
    [](const auto& info) { return info.param.label; });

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
