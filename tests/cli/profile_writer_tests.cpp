// The profile export writes, read back through the option-file reader; the
// bounded line reader; the modem values taken from a file.
#include <gtest/gtest.h>

#include <fstream>

#include "cli/exit_codes.h"
#include "cli/export_profile.h"
#include "cli/line_input.h"
#include "cli/modem_file.h"
#include "cli/option_lines.h"
#include "emulator/harness/emulator_process.h"
#include "tests/cli/input_error.h"
#include "tests/cli/text_files.h"

namespace {

using namespace cli;
using cli_tests::ErrorOf;
using cli_tests::WriteFile;

// Every value a profile line can hold comes back byte for byte.
TEST(ProfileText, ReadsBackToTheSameNamesAndValues) {
  const std::vector<OptionLine> lines{
      {"APN", "  cm net  "},                                // blanks at both ends
      {"Note", "# not a comment = still the value"},        // "#" and "="
      {"Path", "C:\\dir\\x41\\\\"},                         // backslashes, not escapes
      {"Bin", std::string("\xFF\xFE\x80 caf\xC3\xA9", 9)},  // not UTF-8
      {"Empty", ""},
      {"Blanks", " \t "},
      {"Tab", "a\tb"},
      {"Longest", std::string(kMaxLineLength - 8, 'v')},  // "Longest=" and the value: 199
  };
  for (const auto& line : lines) EXPECT_EQ(ProfileLineProblem(line), "") << line.name;
  test_support::TempDir dir;
  // A header that could break the line (a serial port name holds any bytes)
  // stays one comment line.
  const auto path =
      WriteFile(dir, "export.txt", ProfileText("exported from COM1\nAPN=evil\r", lines));
  const auto read = ReadOptionFile(path);
  ASSERT_EQ(read.size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(read[i].name, lines[i].name);
    EXPECT_EQ(read[i].value, lines[i].value) << lines[i].name;
  }
}

struct RefusedCase {
  const char* label;
  OptionLine line;
  const char* says;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class RefusedLines : public ::testing::TestWithParam<RefusedCase> {};

// What the reader would cut, change or skip is refused, and the reason never
// shows the value (it may be a password).
TEST_P(RefusedLines, AreNamedWithoutTheValue) {
  const std::string problem = ProfileLineProblem(GetParam().line);
  EXPECT_NE(problem.find(GetParam().says), std::string::npos) << problem;
  EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Values, RefusedLines,
    ::testing::Values(
        RefusedCase{"LineFeed", {"A", "secret\nB=x"}, "a line feed"},
        RefusedCase{"CarriageReturnAtTheEnd", {"A", "secret\r"}, "a carriage return"},
        RefusedCase{"CarriageReturnInside", {"A", "sec\rret"}, "a carriage return"},
        RefusedCase{"Nul", {"A", std::string("sec\0ret", 7)}, "a NUL byte"},
        RefusedCase{"CommentName", {"#A", "secret"}, "read as a comment"},
        RefusedCase{"TooLong", {"A", "secret" + std::string(kMaxLineLength, 'v')}, "longer than"}),
    [](const auto& info) { return info.param.label; });

// The lines as the reader gives them: ends removed, and no more than the
// bound kept of a long one, with its whole length told.
TEST(LineInput, KeepsAtMostTheBoundOfALineAndTellsItsLength) {
  test_support::TempDir dir;
  const std::string huge(3'000'000, 'x');
  const auto path = WriteFile(dir, "in.txt", "a\r\n" + huge + "\r\n \t \n \r x\nlast");
  std::vector<InputLine> lines;
  ForEachLine(path, 10, [&](const InputLine& line) { lines.push_back(line); });
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "a");
  EXPECT_EQ(lines[1].text, std::string(10, 'x'));
  EXPECT_EQ(lines[1].size, huge.size());
  EXPECT_TRUE(lines[1].Cut());
  EXPECT_TRUE(lines[2].blank);
  EXPECT_FALSE(lines[3].blank);  // a CR inside is no line end
  EXPECT_EQ(lines[4].text, "last");
  EXPECT_EQ(lines[4].number, 5u);
}

// An overlong line is refused with its whole length, as before the reader
// kept only its start; a long comment or blank line is still skipped.
TEST(OptionFile, LongLinesAreJudgedWithoutBeingHeld) {
  test_support::TempDir dir;
  const std::string huge(5'000'000, 'v');
  const auto path = WriteFile(dir, "long.txt",
                              "# " + huge + "\n" + std::string(300, ' ') + "\nAPN=x\nNote=" + huge +
                                  "\nLoose" + huge + "\n");
  EXPECT_EQ(ErrorOf([&] { ReadOptionFile(path); }),
            path + ":4: option line longer than 199 characters cannot be read back: \"Note=" +
                std::string(55, 'v') + "\" (cut: the first 60 of 5000005 bytes)\n" + path +
                ":5: not an option line NAME=VALUE: \"Loose" + std::string(55, 'v') +
                "\" (cut: the first 60 of 5000005 bytes)");
  const auto good =
      WriteFile(dir, "good.txt", "# " + huge + "\n" + std::string(300, ' ') + "\nAPN=x\n");
  ASSERT_EQ(ReadOptionFile(good).size(), 1u);
}

struct ModemCase {
  const char* label;
  std::string file;
  std::set<std::string> given;  // options given on the command line, as "x"
  std::string error;            // "FILE" stands for the file's path; "" when taken
};

void PrintTo(const ModemCase& c, std::ostream* os) { *os << c.label; }

class ModemFile : public ::testing::TestWithParam<ModemCase> {};

TEST_P(ModemFile, GivesEachValueFromOnePlace) {
  test_support::TempDir dir;
  ModemOptions modem;
  modem.file = WriteFile(dir, "modem.txt", GetParam().file);
  for (const auto& value : kModemValues)
    if (GetParam().given.count(value.option) > 0) {
      modem.given.insert(value.option);
      modem.*(value.value) = "x";
    }
  std::string expected = GetParam().error;
  for (auto at = expected.find("FILE"); at != std::string::npos; at = expected.find("FILE"))
    expected.replace(at, 4, modem.file);
  ModemOptions result;
  EXPECT_EQ(ErrorOf([&] { result = WithModemFile(modem); }), expected);
  if (expected.empty()) {
    EXPECT_EQ(result.apn, GetParam().given.count("--apn") ? "x" : "site");
    EXPECT_EQ(result.user, "");
    EXPECT_EQ(result.password, " p=w# ");
    EXPECT_EQ(result.dial, "*99#");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ModemFile,
    ::testing::Values(
        ModemCase{"AllFromTheFile",
                  "# modem\nAPN=site\nModemUserName=\nModemPassword= p=w# \nModemDialNumber=*99#\n",
                  {},
                  ""},
        ModemCase{"SomeFromTheCommandLine",
                  "ModemUserName=\nModemPassword= p=w# \nModemDialNumber=*99#\n",
                  {"--apn"},
                  ""},
        ModemCase{"GivenTwice",
                  "APN=site\nModemUserName=\nModemPassword=p\nModemDialNumber=1\n",
                  {"--apn"},
                  "FILE:1: APN is given by --apn too; give each value once"},
        ModemCase{"OtherName",
                  "APN=a\n~MODEM=2\nModemUserName=\nModemPassword=p\nModemDialNumber=1\n",
                  {},
                  "FILE:2: not a modem option (APN, ModemUserName, ModemPassword, "
                  "ModemDialNumber): \"~MODEM\""},
        ModemCase{
            "GivenNowhere",
            "APN=a\nModemUserName=\n",
            {"--dial"},
            "--password is required: give it on the command line or as ModemPassword= in FILE"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
