// Option lines, device lists and address ranges: what is accepted and the
// messages for what is not.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "cli/address_range.h"
#include "cli/bad_lines.h"
#include "cli/exit_codes.h"
#include "cli/option_lines.h"
#include "cli/target.h"
#include "cli/text.h"
#include "emulator/harness/emulator_process.h"
#include "tests/cli/input_error.h"
#include "tests/cli/text_files.h"

namespace {

using namespace cli;
using cli_tests::ErrorOf;
using cli_tests::WriteFile;

struct LineCase {
  const char* text;
  const char* error;  // "" for a good line
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.text; }

class OptionLineTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(OptionLineTable, ChecksTheLine) {
  // "argument 1" is the location passed to the parser; every error message must start with it.
  const std::string error = ErrorOf([] { ParseOptionLine(GetParam().text, "argument 1"); });
  if (*GetParam().error == '\0') {
    EXPECT_EQ(error, "");
  } else {
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.rfind("argument 1: ", 0), 0u) << error;
  }
}

// An empty value is good, and so is a name starting with '~'. The blanks around a value are kept,
// and only the first '=' splits the name from the value. A blank or tab in the name, a missing
// '=', an empty name and an empty line are refused.
INSTANTIATE_TEST_SUITE_P(
    Lines, OptionLineTable,
    ::testing::Values(LineCase{"APN=", ""}, LineCase{"~MODEM=2", ""},
                      LineCase{"ModemDialNumber= *99# ", ""}, LineCase{"A=b=c", ""},
                      LineCase{"APN", "not an option line"}, LineCase{"=x", "without a name"},
                      LineCase{" APN=x", "blank or control"},
                      LineCase{"A\tB=x", "blank or control"}, LineCase{"", "not an option line"}));

TEST(OptionLines, LengthLimitKeepsTheValueReadable) {
  // kMaxLineLength counts the whole line, "N=" included. The longest good value is therefore
  // kMaxLineLength - 2 bytes, and one byte more is refused.
  const std::string longest = "N=" + std::string(kMaxLineLength - 2, 'v');
  EXPECT_EQ(ErrorOf([&] { ParseOptionLine(longest, "x"); }), "");
  EXPECT_NE(ErrorOf([&] { ParseOptionLine(longest + "v", "x"); }).find("cannot be read back"),
            std::string::npos);
}

TEST(OptionFile, SkipsCommentsAndBlankLinesAndReportsFileAndLine) {
  test_support::TempDir dir;
  const auto good =
      WriteFile(dir, "good.txt", "# site profile\r\n\r\nAPN=cmnet\r\n  \nModemUserName=\n");
  const auto lines = ReadOptionFile(good);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].Text(), "APN=cmnet");
  EXPECT_EQ(lines[1].Text(), "ModemUserName=");

  // A message reads path:line: problem: quoted text. Here the second line is the bad one.
  EXPECT_EQ(ErrorOf([&] { ReadOptionFile(WriteFile(dir, "bad.txt", "APN=x\nnonsense\n")); }),
            dir.Path() + "/bad.txt:2: not an option line NAME=VALUE: \"nonsense\"");
  // A file of only comments and blank lines is refused as having no option lines, rather than
  // applying nothing.
  EXPECT_EQ(ErrorOf([&] { ReadOptionFile(WriteFile(dir, "empty.txt", "# nothing\n\n")); }),
            dir.Path() + "/empty.txt: no option lines");
  EXPECT_NE(ErrorOf([&] {
              ReadOptionFile(WriteFile(dir, "twice.txt", "APN=a\nAPN=b\n"));
            }).find("option APN given twice"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { ReadOptionFile(dir.Path() + "/missing.txt"); }).find("cannot read"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { ReadOptionFile(dir.Path()); }).find("directory"), std::string::npos);
}

TEST(Overrides, ReplaceInPlaceAndAddNewNamesAtTheEnd) {
  const std::vector<OptionLine> profile{{"~MODEM", "2"}, {"APN", "a"}, {"ModemUserName", "u"}};
  // ModemUserName is replaced where it stood in the profile, and the new name Extra is appended at
  // the end.
  const auto merged = ApplyOverrides(profile, {{"ModemUserName", "site-7"}, {"Extra", ""}});
  EXPECT_EQ(Texts(merged),
            (std::vector<std::string>{"~MODEM=2", "APN=a", "ModemUserName=site-7", "Extra="}));
}

TEST(DeviceList, ReadsTcpSerialAndOverrideLines) {
  test_support::TempDir dir;
  const auto path = WriteFile(dir, "devices.txt",
                              "# hall A\n"
                              "127.0.0.2\n"
                              "\tModemUserName=hall a 1\n"
                              "127.0.0.3:5000\n"
                              "/dev/ttyUSB0  7 9600\n"
                              "    APN=x\n");
  const auto devices = ReadDeviceList(path);
  ASSERT_EQ(devices.size(), 3u);
  // A TCP device given without a port gets 4370.
  EXPECT_EQ(devices[0].target.Describe(), "127.0.0.2:4370");
  ASSERT_EQ(devices[0].overrides.size(), 1u);
  EXPECT_EQ(devices[0].overrides[0].value, "hall a 1");
  EXPECT_EQ(devices[1].target.Describe(), "127.0.0.3:5000");
  EXPECT_TRUE(devices[1].overrides.empty());
  EXPECT_TRUE(devices[2].target.serial);
  EXPECT_EQ(devices[2].target.Describe(), "/dev/ttyUSB0 device 7 at 9600");
  // Arguments builds the worker's command-line arguments for a serial device: port name, device id
  // and baud rate.
  EXPECT_EQ(
      devices[2].target.Arguments(),
      (std::vector<std::string>{"--serial", "/dev/ttyUSB0", "--device-id", "7", "--baud", "9600"}));
}

struct ListCase {
  const char* text;
  const char* error;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.text; }

class DeviceListErrors : public ::testing::TestWithParam<ListCase> {};

TEST_P(DeviceListErrors, NameTheLine) {
  test_support::TempDir dir;
  const auto path = WriteFile(dir, "list.txt", GetParam().text);
  const std::string error = ErrorOf([&] { ReadDeviceList(path); });
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DeviceListErrors,
    ::testing::Values(ListCase{"# none\n", "list.txt: no devices"},
                      ListCase{"  APN=x\n127.0.0.2\n", ":1: option line before the first device"},
                      ListCase{"127.0.0.2\n127.0.0.2:4370\n",
                               ":2: device 127.0.0.2:4370 listed twice"},
                      ListCase{"127.0.0.256\n", ":1: bad address \"127.0.0.256\""},
                      ListCase{"host.example\n", ":1: bad address"},
                      ListCase{"127.0.0.2:70000\n", ":1: bad port \"70000\""},
                      ListCase{"127.0.0.2:\n", ":1: bad port"},
                      ListCase{"COM1 1\n", ":1: not a device"},
                      ListCase{"COM1 65536 9600\n", ":1: bad device number"},
                      ListCase{"COM1 1 0\n", ":1: bad baud rate"},
                      ListCase{"127.0.0.2\n  APN\n", ":2: not an option line"},
                      ListCase{"127.0.0.2\n  APN=a\n  APN=b\n", "option APN given twice"}));

TEST(DeviceList, TrailingCommentsAreCommentsButOptionValuesKeepTheirHash) {
  test_support::TempDir dir;
  const auto path = WriteFile(dir, "devices.txt",
                              "127.0.0.41:47320 # entrance\n"
                              "    # the entrance terminal's own user\n"
                              "\tModemUserName=hall #1\n"
                              "/dev/ttyUSB0 7 9600\t# desk\n"
                              "127.0.0.42#x\n");
  const std::string error = ErrorOf([&] { ReadDeviceList(path); });
  EXPECT_EQ(error, path + ":5: bad address \"127.0.0.42#x\": not a dotted IPv4 address[:port]");

  WriteFile(dir, "devices.txt",
            "127.0.0.41:47320 # entrance\n"
            "    # the entrance terminal's own user\n"
            "\tModemUserName=hall #1\n"
            "/dev/ttyUSB0 7 9600\t# desk\n"
            "#127.0.0.43\n");
  const auto devices = ReadDeviceList(path);
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ(devices[0].target.Describe(), "127.0.0.41:47320");
  ASSERT_EQ(devices[0].overrides.size(), 1u);
  EXPECT_EQ(devices[0].overrides[0].value, "hall #1");
  EXPECT_EQ(devices[1].target.Describe(), "/dev/ttyUSB0 device 7 at 9600");

  // A profile's value is taken as written, "#" and all.
  const auto profile = ReadOptionFile(WriteFile(dir, "profile.txt", "APN=site # b\n"));
  ASSERT_EQ(profile.size(), 1u);
  // In a profile, "# b" stays in the value, blanks included.
  EXPECT_EQ(profile[0].value, "site # b");
}

// One message line per bad line, the first 20 of them and how many more.
TEST(InputFiles, EveryBadLineIsReportedUpToALimit) {
  test_support::TempDir dir;
  const auto devices = WriteFile(dir, "devices.txt",
                                 "127.0.0.300\n"
                                 "127.0.0.2\n"
                                 "  APN\n"
                                 "  APN=a\n"
                                 "  APN=b\n"
                                 "COM1 1\n"
                                 "127.0.0.2:4370 # again\n");
  EXPECT_EQ(ErrorOf([&] { ReadDeviceList(devices); }),
            devices + ":1: bad address \"127.0.0.300\": not a dotted IPv4 address[:port]\n" +
                devices + ":3: not an option line NAME=VALUE: \"APN\"\n" + devices +
                ":5: 127.0.0.2:4370: option APN given twice (first on line 4)\n" + devices +
                ":6: not a device: ADDRESS[:PORT] or PORTNAME DEVICE-ID BAUD: \"COM1 1\"\n" +
                devices + ":7: device 127.0.0.2:4370 listed twice (first on line 2)");

  std::string many;
  for (int i = 1; i <= 25; ++i) many += "line" + std::to_string(i) + "\n";
  // The 25 lines without '=' and the second APN make 26 bad lines. The first 20 are quoted, and
  // the rest are counted as 6 more.
  const auto profile = WriteFile(dir, "profile.txt", "APN=x\n" + many + "APN=y\n");
  const std::string error = ErrorOf([&] { ReadOptionFile(profile); });
  std::vector<std::string> lines;
  std::istringstream text(error);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), kMaxBadLines + 1) << error;
  EXPECT_EQ(lines.front(), profile + ":2: not an option line NAME=VALUE: \"line1\"");
  EXPECT_EQ(lines[kMaxBadLines - 1], profile + ":21: not an option line NAME=VALUE: \"line20\"");
  EXPECT_EQ(lines.back(), profile + ": and 6 more bad lines");  // 5 lines and the second APN
}

struct ExcerptCase {
  const char* label;
  std::string text;
  std::string quoted;
};

void PrintTo(const ExcerptCase& c, std::ostream* os) { *os << c.label; }

class Excerpts : public ::testing::TestWithParam<ExcerptCase> {};

TEST_P(Excerpts, QuoteAtMostTheStartAndSaySo) {
  EXPECT_EQ(QuotedExcerpt(GetParam().text), GetParam().quoted);
}

// A tab is shown as the escape \x09. Exactly kExcerptBytes bytes (60, as the cut notes show) are
// quoted uncut. In NeverHalfACharacter, 59 bytes plus the 2-byte character would need 61 bytes, so
// the cut falls after the 59 x of the 64-byte text.
INSTANTIATE_TEST_SUITE_P(
    Texts, Excerpts,
    ::testing::Values(ExcerptCase{"Short", "a\tb", "\"a\\x09b\""},
                      ExcerptCase{"JustFits", std::string(kExcerptBytes, 'x'),
                                  "\"" + std::string(kExcerptBytes, 'x') + "\""},
                      ExcerptCase{"Cut", std::string(5'000'000, 'x'),
                                  "\"" + std::string(kExcerptBytes, 'x') +
                                      "\" (cut: the first 60 of 5000000 bytes)"},
                      // "\xC3\xA9" would straddle the cut: it goes whole.
                      ExcerptCase{"NeverHalfACharacter",
                                  std::string(kExcerptBytes - 1, 'x') + "\xC3\xA9yyy",
                                  "\"" + std::string(kExcerptBytes - 1, 'x') +
                                      "\" (cut: the first 59 of 64 bytes)"}),
    [](const auto& info) { return info.param.label; });

struct LongInputCase {
  const char* label;
  std::function<void(const std::string&)> parse;  // given a 5 MB input
};

void PrintTo(const LongInputCase& c, std::ostream* os) { *os << c.label; }

class LongInputs : public ::testing::TestWithParam<LongInputCase> {};

// Each parser is given a 5 MB input and must quote only its start, keeping the whole message under
// 300 bytes.
TEST_P(LongInputs, AreQuotedShortInMessages) {
  const std::string huge(5'000'000, '9');
  const std::string error = ErrorOf([&] { GetParam().parse(huge); });
  EXPECT_NE(error.find("(cut: the first 60 of "), std::string::npos) << error.substr(0, 300);
  EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
}

// Covers option names and values, TCP addresses and ports, bounded numbers, serial port names, and
// both ends of an address range.
INSTANTIATE_TEST_SUITE_P(
    Parsers, LongInputs,
    ::testing::Values(
        LongInputCase{"OptionLine", [](const std::string& s) { ParseOptionLine(s, "x"); }},
        LongInputCase{"LongValue", [](const std::string& s) { ParseOptionLine("A=" + s, "x"); }},
        LongInputCase{"OptionName", [](const std::string& s) { CheckOptionName(s, "x"); }},
        LongInputCase{"Address", [](const std::string& s) { ParseTcpTarget(s); }},
        LongInputCase{"Port", [](const std::string& s) { ParseTcpTarget("127.0.0.1:" + s); }},
        LongInputCase{"Number", [](const std::string& s) { ParseNumber(s, 0, 9, "n"); }},
        LongInputCase{"SerialPortName", [](const std::string& s) { MakeSerialTarget(s, 1, 9600); }},
        LongInputCase{"AddressRange", [](const std::string& s) { ParseAddressRange(s); }},
        LongInputCase{"RangeEnd",
                      [](const std::string& s) { ParseAddressRange("10.0.0.1-" + s); }}),
    [](const auto& info) { return info.param.label; });

struct RangeCase {
  const char* text;
  const char* first;
  const char* last;
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.text; }

class AddressRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(AddressRanges, CoverTheHosts) {
  const AddressRange range = ParseAddressRange(GetParam().text);
  EXPECT_EQ(FormatIPv4(range.first), GetParam().first);
  EXPECT_EQ(FormatIPv4(range.last), GetParam().last);
}

// A prefix range leaves out its network and broadcast addresses, except /32 and /31, which keep
// every address. A dashed range can cross an octet boundary, and a bare address is a range of one.
INSTANTIATE_TEST_SUITE_P(
    Ranges, AddressRanges,
    ::testing::Values(RangeCase{"127.0.0.0/27", "127.0.0.1", "127.0.0.30"},
                      RangeCase{"192.168.1.77/24", "192.168.1.1", "192.168.1.254"},
                      RangeCase{"10.0.0.5/32", "10.0.0.5", "10.0.0.5"},
                      RangeCase{"10.0.0.4/31", "10.0.0.4", "10.0.0.5"},
                      RangeCase{"10.0.0.5-10.0.0.40", "10.0.0.5", "10.0.0.40"},
                      RangeCase{"10.0.0.255-10.0.1.1", "10.0.0.255", "10.0.1.1"},
                      RangeCase{"10.0.0.9", "10.0.0.9", "10.0.0.9"}));

TEST(AddressRanges, SizeAndMalformedText) {
  // A /22 has 1024 addresses, so the 1022 hosts put kMaxScanAddresses at 1024.
  EXPECT_EQ(ParseAddressRange("10.0.0.0/22").Count(), kMaxScanAddresses - 2);
  // A /0 needs more than 32 bits to count its 2^32 - 2 hosts.
  EXPECT_EQ(ParseAddressRange("0.0.0.0/0").Count(), (std::uint64_t{1} << 32) - 2);
  // Refused inputs: a reversed range, a prefix over 32, three octets, an empty prefix, a missing
  // range end, a non-address and five octets.
  for (const char* bad : {"10.0.0.40-10.0.0.5", "10.0.0.0/33", "10.0.0/24", "10.0.0.0/", "x",
                          "10.0.0.1-", "1.2.3.4.5"})
    EXPECT_NE(ErrorOf([&] { ParseAddressRange(bad); }), "") << bad;
}

}  // namespace
