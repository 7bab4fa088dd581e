// Option lines from the standard input (write --file -) and the modem's
// values from a file, against emulators.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;
using cli_tests::RunCliWithInput;
using cli_tests::WriteFile;

TEST(WriteFile, TakesTheOptionLinesFromTheStandardInput) {
  Emulator device("127.0.0.81", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  // The input mixes a comment, CRLF endings, a blank line, spaces around a value, a # inside a
  // value and a last line with no newline; the read below shows the CRs gone and the spaces, # and
  // last byte kept.
  const auto input = WriteFile(dir, "in.txt", "# piped\r\nAPN= cm net \r\n\nNote=a#b\xFF");
  const auto run = RunCliWithInput({"--tcp", device.Tcp(), "write", "--file", "-"}, input);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "APN", "Note"}).out,
            "APN= cm net \nNote=a#b\xFF\n");

  const auto bad = WriteFile(dir, "bad.txt", "APN=x\nOops\n");
  const auto refused = RunCliWithInput({"--tcp", device.Tcp(), "write", "--file", "-"}, bad);
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err,
            "pellmora-cli: standard input:2: not an option line NAME=VALUE: \"Oops\"\n");
}

TEST(ModemFile, TakesTheValuesFromTheStandardInputSoNoPasswordIsOnTheCommandLine) {
  Emulator device("127.0.0.82", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto input = WriteFile(dir, "modem.txt",
                               "# site modem\nModemUserName=site\nModemPassword= s3 cret \n"
                               "ModemDialNumber=*99#\n");
  const auto run =
      RunCliWithInput({"--tcp", device.Tcp(), "modem", "--apn", "cmnet", "--file", "-"}, input);
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // The password's leading and trailing spaces survive, and the file's comment line is not sent as
  // an option.
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "~MODEM", "APN", "ModemUserName",
                    "ModemPassword", "ModemDialNumber"})
                .out,
            "~MODEM=2\nAPN=cmnet\nModemUserName=site\nModemPassword= s3 cret \n"
            "ModemDialNumber=*99#\n");
}

// One refused modem command: the arguments, the modem file's content, and the error expected after
// "pellmora-cli: ".
struct ModemUsage {
  const char* label;
  std::vector<std::string> args;  // after "--tcp DEV modem"; "FILE" is the modem file
  const char* file;
  const char* says;  // "FILE" stands for the file's path
};

void PrintTo(const ModemUsage& c, std::ostream* os) { *os << c.label; }

class ModemFileErrors : public ::testing::TestWithParam<ModemUsage> {};

TEST_P(ModemFileErrors, AreRefusedBeforeTheDeviceIsTouched) {
  Emulator device("127.0.0.83", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  // The file is written even in cases that never name it; EmptyFileName writes an empty one.
  const auto file = WriteFile(dir, "modem.txt", GetParam().file);
  std::vector<std::string> args{"--tcp", device.Tcp(), "modem"};
  // Only an argument that is exactly FILE becomes the path; --file= passes through unchanged.
  for (const std::string& a : GetParam().args) args.push_back(a == "FILE" ? file : a);
  std::string says = GetParam().says;
  // Only the first FILE in the expected text is replaced; each message here uses it at most once.
  if (const auto at = says.find("FILE"); at != std::string::npos) says.replace(at, 4, file);
  const auto run = RunCli(args);
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, "pellmora-cli: " + says)) << run.err;
  // No handshake in the emulator's output means the error came before any connection.
  EXPECT_FALSE(device.Touched()) << device.Output();
}

// All four modem values are present, so in its case the only fault is the password also given by
// --password.
const char kAllFour[] = "APN=a\nModemUserName=u\nModemPassword=p\nModemDialNumber=*99#\n";

INSTANTIATE_TEST_SUITE_P(
    Inputs, ModemFileErrors,
    ::testing::Values(
        ModemUsage{"GivenInBothPlaces",
                   {"--file", "FILE", "--password", "p"},
                   kAllFour,
                   "FILE:3: ModemPassword is given by --password too; give each value once"},
        ModemUsage{
            "OtherName", {"--file", "FILE"}, "APN=a\nModemUser=u\n", "FILE:2: not a modem option"},
        ModemUsage{"GivenNowhere",
                   {"--apn", "a", "--file", "FILE"},
                   "ModemPassword=p\nModemDialNumber=*99#\n",
                   "--user is required: give it on the command line or as ModemUserName= in FILE"},
        ModemUsage{"BlankDialNumberInTheFile",
                   {"--file", "FILE"},
                   "APN=a\nModemUserName=u\nModemPassword=p\nModemDialNumber= \n",
                   "Dial number can not be null,you must input it,please!"},
        // "--file=" names no file: the values are required as without one.
        ModemUsage{"EmptyFileName", {"--file="}, "", "--apn is required"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
