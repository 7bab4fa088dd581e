// A device's result: from a worker to the program, into the report rows.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/line_words.h"
#include "cli/report.h"
#include "cli/result_json.h"
#include "cli/text.h"
#include "cli/worker_format.h"
#include "tests/cli/text_files.h"

namespace {

using namespace cli;
using cli_tests::FromHex;

// Builds a four-line result that the tests below read as: APN written and read back equal,
// ModemPassword read back different, ModemUserName refused with nothing read, and ~MODEM accepted
// but with no read-back. Each call builds a fresh copy, so a test may change its own copy freely.
DeviceResult Sample() {
  DeviceResult r;
  r.connected = true;
  // This value holds a tab, a backslash and a newline, so the worker format must escape them for
  // the value to come back byte for byte.
  r.lines = {{"APN", "cmnet", true, std::string("cmnet")},
             {"ModemPassword", "a\tb\\c\nd", true, std::string("other")},
             {"ModemUserName", "", false, std::nullopt},
             {"~MODEM", "2", true, std::nullopt}};
  return r;
}

// Formatting and then parsing must give back every field compared here, including a value with
// control bytes and read-backs that are absent.
TEST(WorkerFormat, RoundTripsAnyBytes) {
  DeviceResult back;
  // ASSERT rather than EXPECT, so a failed parse stops before the loop indexes into back.lines.
  ASSERT_TRUE(ParseWorkerResult(FormatWorkerResult(Sample()), &back));
  EXPECT_TRUE(back.connected);
  ASSERT_EQ(back.lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back.lines[i].name, Sample().lines[i].name);
    EXPECT_EQ(back.lines[i].value, Sample().lines[i].value);
    EXPECT_EQ(back.lines[i].accepted, Sample().lines[i].accepted);
    EXPECT_EQ(back.lines[i].readBack, Sample().lines[i].readBack);
  }
}

// Every newline in the formatted text becomes CR LF. The escaped values and the absent read-backs
// must still parse exactly, so no CR may end up inside a value.
TEST(WorkerFormat, LinesEndingInCrLfParseAlike) {
  std::string text;
  for (const char c : FormatWorkerResult(Sample()))
    text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  DeviceResult back;
  ASSERT_TRUE(ParseWorkerResult(text, &back));
  EXPECT_TRUE(back.connected);
  ASSERT_EQ(back.lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(back.lines[i].value, Sample().lines[i].value);
    EXPECT_EQ(back.lines[i].readBack, Sample().lines[i].readBack);
  }
}

// A stop and a line that was never tried must both survive the round trip, and Summarize must then
// report the device as stopped.
TEST(WorkerFormat, CarriesAStopAndTheSkippedLines) {
  DeviceResult stopped = Sample();
  stopped.stopped = true;
  // The last line is marked as never tried; accepted is cleared with it, so the line does not
  // claim a write that was never sent.
  stopped.lines[3].attempted = false;
  stopped.lines[3].accepted = false;
  DeviceResult back;
  ASSERT_TRUE(ParseWorkerResult(FormatWorkerResult(stopped), &back));
  EXPECT_TRUE(back.stopped);
  EXPECT_TRUE(back.lines[2].attempted);
  EXPECT_FALSE(back.lines[3].attempted);
  ReportRow row;
  Summarize(back, &row);
  EXPECT_EQ(row.result, kResultStopped);
  // This uses find rather than equality because the error also names the other lines' failures,
  // such as ModemPassword's mismatch.
  EXPECT_NE(row.error.find("~MODEM: not written (stopped)"), std::string::npos) << row.error;
}

// The connection was lost during B's write, after A's: A is held but its
// read-back was lost too; C never went out.
DeviceResult Lost() {
  // Only A was accepted. Its readCode records that the read-back failed for the lost connection,
  // and B and C are flagged lost, with B's write cut off and C never sent.
  DeviceResult r;
  r.connected = true;
  r.lines = {{"A", "1", true, std::nullopt},
             {"B", "2", false, std::nullopt},
             {"C", "3", false, std::nullopt}};
  r.lines[0].readCode = TORVAK_FAIL_NO_CONNECTION;
  // The chained assignment sets lost on both B and C.
  r.lines[1].lost = r.lines[2].lost = true;
  return r;
}

// The lost lines are extended with D, whose 10-byte read-back is flagged cut, and E, whose
// read-back got a device reply code. Every per-line loss, cut and read-code field must survive the
// round trip.
TEST(WorkerFormat, CarriesALossReadCodesAndACutRead) {
  DeviceResult sent = Lost();
  sent.lines.push_back({"D", "4", true, std::string(10, 'd')});
  sent.lines.back().cut = true;
  sent.lines.push_back({"E", "5", true, std::nullopt});
  sent.lines.back().readCode = TORVAK_REPLY_NO_SUCH_OPTION;
  DeviceResult back;
  ASSERT_TRUE(ParseWorkerResult(FormatWorkerResult(sent), &back));
  ASSERT_EQ(back.lines.size(), sent.lines.size());
  for (std::size_t i = 0; i < sent.lines.size(); ++i) {
    EXPECT_EQ(back.lines[i].lost, sent.lines[i].lost) << i;
    EXPECT_EQ(back.lines[i].accepted, sent.lines[i].accepted) << i;
    EXPECT_EQ(back.lines[i].readBack, sent.lines[i].readBack) << i;
    EXPECT_EQ(back.lines[i].readCode, sent.lines[i].readCode) << i;
    EXPECT_EQ(back.lines[i].cut, sent.lines[i].cut) << i;
  }
  // No result-level loss flag is set in Lost(), so ConnectionLost has to be derived from the
  // parsed lines.
  EXPECT_TRUE(back.ConnectionLost());
}

// Only A counts as accepted (1), and nothing is verified (0) because A's read-back was lost. The
// error names A as the last line before the loss, then each line's own outcome.
TEST(Report, ALostConnectionIsNamedAndItsLinesAreNotCountedAccepted) {
  ReportRow row;
  Summarize(Lost(), &row);
  EXPECT_EQ(row.result, kResultConnection);
  EXPECT_EQ(row.accepted, 1);
  EXPECT_EQ(row.verified, 0);
  EXPECT_EQ(row.error,
            "connection lost after A; A: not read back (connection lost); B: not written; C: not "
            "written");
  // DescribeLines gives one line per option, prefixed with the device name. A held line with a
  // lost read-back is still "(unchanged)", because none of these lines has sent set.
  EXPECT_EQ(DescribeLines("dev", Lost()),
            (std::vector<std::string>{
                "dev: A: accepted, not verified: the connection was lost before the read-back was "
                "answered (unchanged)",
                "dev: B: not written: the connection was lost after A",
                "dev: C: not written: the connection was lost after A"}));

  // With A removed, the first line is already lost, so the loss is placed "before the first line"
  // rather than after a named option.
  DeviceResult first = Lost();
  first.lines.erase(first.lines.begin());
  EXPECT_EQ(DescribeLines("dev", first)[0],
            "dev: B: not written: the connection was lost before the first line");
}

// A value that filled the read buffer is neither verified nor a mismatch,
// even where what was read equals what was written.
TEST(Report, ACutReadBackIsNotVerifiedAndADeviceReplyIsNamed) {
  // A's read-back equals its value but is flagged cut; B got a reply code instead of a value.
  DeviceResult r;
  r.connected = true;
  r.lines = {{"A", "same", true, std::string("same")}, {"B", "", true, std::nullopt}};
  r.lines[0].cut = true;
  r.lines[1].readCode = TORVAK_REPLY_NO_SUCH_OPTION;
  ReportRow row;
  Summarize(r, &row);
  // There are no mismatches, yet the result is still verification-failed, because neither line
  // could be verified.
  EXPECT_EQ(row.result, kResultVerification);
  EXPECT_EQ(row.verified, 0);
  EXPECT_EQ(row.mismatches, 0);
  EXPECT_EQ(row.error, "A: not read back whole; B: not read back");
  EXPECT_EQ(DescribeLines("dev", r),
            (std::vector<std::string>{
                "dev: A: accepted, not verified: the read-back filled the 200-byte read buffer, so "
                "the value may be cut: \"same\" (unchanged)",
                "dev: B: accepted, not verified: the device answered the read-back with 4003 (no "
                "such option) (unchanged)"}));
}

// Cutting off the last 4 bytes removes the result's end, and a crash message alone holds no
// result; both parses must fail. Text printed before a whole result is skipped.
TEST(WorkerFormat, OutputWithoutItsEndIsNoResult) {
  std::string text = FormatWorkerResult(Sample());
  DeviceResult back;
  EXPECT_FALSE(ParseWorkerResult(text.substr(0, text.size() - 4), &back));
  EXPECT_FALSE(ParseWorkerResult("Segmentation fault\n", &back));
  // A stray message before the result does not hide it.
  EXPECT_TRUE(ParseWorkerResult("warning: something\n" + text, &back));
}

// Counted from Sample(): accepted 3 (APN, ModemPassword, ~MODEM), verified 1 (APN) and mismatches
// 1 (ModemPassword). The error names options and outcomes but never a value, so "a\tb..." and
// "other" are absent.
TEST(Report, CountsAndNamesTheFailingOptionsWithoutValues) {
  ReportRow row;
  Summarize(Sample(), &row);
  EXPECT_EQ(row.result, kResultVerification);
  EXPECT_EQ(row.accepted, 3);
  EXPECT_EQ(row.verified, 1);
  EXPECT_EQ(row.mismatches, 1);
  EXPECT_EQ(row.error,
            "ModemPassword: read back a different value; ModemUserName: refused; ~MODEM: not read "
            "back");

  // A default DeviceResult is not connected, so it gives the connection result. The same row is
  // reused, so Summarize must overwrite result and error rather than add to them.
  DeviceResult none;
  Summarize(none, &row);
  EXPECT_EQ(row.result, kResultConnection);
  EXPECT_EQ(row.error, "can not connect with device");
}

// The error holds a comma and double quotes. CSV wraps the field in quotes and doubles each inner
// quote, while JSON escapes them with backslashes. Seconds 1.234 is printed as 1.23 in both.
TEST(Report, CsvAndJsonQuoteTheirFields) {
  ReportRow row;
  row.device = "COM1 device 1 at 9600";
  row.result = kResultVerification;
  row.lines = 2;
  row.error = "A: refused; \"B\", too";
  row.seconds = 1.234;
  row.attempts = 2;
  row.changed = true;
  EXPECT_EQ(ReportCsv({row}),
            "device,result,lines,accepted,verified,mismatches,error,seconds,attempts,changed\n"
            "COM1 device 1 at 9600,verification-failed,2,0,0,0,\"A: refused; \"\"B\"\", "
            "too\",1.23,2,true\n");
  // AppliedDevice is given an empty second argument, so the JSON "lines" is an empty array, while
  // the CSV lines column shows the row's count of 2.
  EXPECT_EQ(DumpDocument(AppliedDevice(row, {})),
            "{\n  \"device\": \"COM1 device 1 at 9600\",\n  \"result\": \"verification-failed\",\n"
            "  \"changed\": true,\n  \"error\": \"A: refused; \\\"B\\\", too\",\n  \"lines\": [],\n"
            "  \"accepted\": 0,\n  \"verified\": 0,\n  \"mismatches\": 0,\n  \"seconds\": 1.23,\n"
            "  \"attempts\": 2\n}\n");
}

// One CSV case: text goes into both the device and error cells, and cell is how each must appear
// in the output.
struct CsvCase {
  const char* label;
  std::string text;
  std::string cell;
};

// gtest prints this label for a failing parameter instead of the struct's raw bytes.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.label; }

class CsvCells : public ::testing::TestWithParam<CsvCase> {};

// A text cell that a spreadsheet would take for a formula shows as text.
TEST_P(CsvCells, AreNeverFormulas) {
  // The same text goes into both text columns, so both must be escaped alike. The numeric fields
  // are fixed, so only the two cells differ between cases.
  ReportRow row;
  row.device = row.error = GetParam().text;
  row.result = kResultVerification;
  row.mismatches = 1;
  row.seconds = 0.5;
  row.attempts = 1;
  const std::string& cell = GetParam().cell;
  EXPECT_EQ(ReportCsv({row}),
            "device,result,lines,accepted,verified,mismatches,error,seconds,attempts,changed\n" +
                cell + ",verification-failed,0,0,0,1," + cell + ",0.50,1,false\n");
}

// Only a leading =, +, -, @, tab or CR earns the apostrophe; the same signs inside the text are
// left alone. CR also forces quotes around the cell, and a formula with quotes gets the apostrophe
// inside the quotes with its quotes doubled. Empty text stays empty. Each label becomes the test's
// name.
INSTANTIATE_TEST_SUITE_P(
    Report, CsvCells,
    ::testing::Values(CsvCase{"Plain", "127.0.0.1:4370", "127.0.0.1:4370"},
                      CsvCase{"InnerSigns", "a=b+c-d@e", "a=b+c-d@e"},
                      CsvCase{"Equals", "=1+2", "'=1+2"}, CsvCase{"Plus", "+49 30", "'+49 30"},
                      CsvCase{"Minus", "-2+3", "'-2+3"}, CsvCase{"At", "@SUM(A1)", "'@SUM(A1)"},
                      CsvCase{"Tab", "\t=1", "'\t=1"}, CsvCase{"Return", "\r=1", "\"'\r=1\""},
                      CsvCase{"NeedsQuotesToo", "=HYPERLINK(\"x\",\"y\")",
                              "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\""},
                      CsvCase{"Empty", "", ""}),
    [](const auto& info) { return info.param.label; });

// Any bytes make a valid JSON document: UTF-8 as it is, other text the way
// read prints it, with the bytes outside ASCII as \xHH, and every byte in hex
// beside it.
TEST(Report, JsonIsValidWhateverBytesItCarries) {
  // The device name holds the byte 0xFF, which is not UTF-8, plus a literal backslash. The error
  // is valid UTF-8 but holds the control byte 0x01.
  ReportRow odd;
  odd.device = "/dev/tty\xFF\\0 1 9600";  // a serial port name that is not UTF-8
  odd.result = kResultConnection;
  odd.error = "caf\xC3\xA9\x01";  // UTF-8 with a control character
  ReportRow utf8 = odd;
  utf8.device = "/dev/ttyS\xC3\xA9 1 9600";
  utf8.error = "Port\xE9: refused";  // a Latin-1 option name: not UTF-8
  utf8.seconds = 0.125;
  // check is passed by pointer and appears in the document's "check" field.
  const bool check = false;
  const std::string text = DumpDocument(
      ResultDocument("apply", {AppliedDevice(odd, {}), AppliedDevice(utf8, {})}, &check));
  Json document;
  ASSERT_NO_THROW(document = Json::parse(text)) << text;
  const Json& devices = document["devices"];
  ASSERT_EQ(devices.size(), 2u);
  // The 0xFF byte is written as \xFF and the backslash is doubled, so Unescape gives back the
  // exact bytes; device_hex carries them in hex as well.
  EXPECT_EQ(devices[0]["device"], "/dev/tty\\xFF\\\\0 1 9600");
  EXPECT_EQ(Unescape(devices[0]["device"].get<std::string>()), odd.device);
  std::string bytes;
  ASSERT_TRUE(FromHex(devices[0]["device_hex"].get<std::string>(), &bytes));
  EXPECT_EQ(bytes, odd.device);
  // Valid UTF-8 goes through as it is; the JSON library escapes the control byte itself, so
  // parsing restores it.
  EXPECT_EQ(devices[0]["error"], odd.error);
  EXPECT_EQ(devices[1]["device"], utf8.device);
  // In the second row the roles swap: the device is valid UTF-8 and kept as is, while the error's
  // Latin-1 byte 0xE9 becomes \xE9.
  EXPECT_EQ(devices[1]["error"], "Port\\xE9: refused");

  // The documented fields, in their order, with their types.
  std::vector<std::string> names;
  // The expected order is not alphabetical, so this holds only if Json keeps keys in the order
  // they were inserted.
  for (const auto& [name, value] : document.items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"schema", "version", "command", "changed", "check",
                                             "devices"}));
  names.clear();
  for (const auto& [name, value] : devices[1].items()) names.push_back(name);
  // error_hex appears here because this row's error is not UTF-8, and device_hex does not because
  // its device is.
  EXPECT_EQ(names, (std::vector<std::string>{"device", "result", "changed", "error", "error_hex",
                                             "lines", "accepted", "verified", "mismatches",
                                             "seconds", "attempts"}));
  for (const char* number : {"accepted", "verified", "mismatches", "attempts"})
    EXPECT_TRUE(devices[1][number].is_number_integer()) << number;
  // 0.125 seconds comes back as 0.13, just as 1.234 became 1.23 above: seconds are kept to two
  // decimals.
  EXPECT_EQ(devices[1]["seconds"], 0.13);
  // With no devices, "devices" is still an empty array, not null or missing.
  EXPECT_EQ(ResultDocument("apply", {}, &check)["devices"], Json::array());
}

TEST(Report, PersonLinesSayWhatWasReadForEachOption) {
  DeviceResult result = Sample();
  result.lines[0].sent = true;
  const auto lines = DescribeLines("127.0.0.2:4370", result, Showing{false, true});
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "127.0.0.2:4370: APN: accepted, verified (changed)",
                       "127.0.0.2:4370: ModemPassword: accepted, but wrote \"a\\x09b\\\\c\\x0Ad\" "
                       "and read back \"other\" (unchanged)",
                       "127.0.0.2:4370: ModemUserName: failed: the device did not take the "
                       "write; the read-back was not answered",
                       "127.0.0.2:4370: ~MODEM: accepted, not verified: the read-back was not "
                       "answered (unchanged)"}));
  // ChangeLine counts the lines marked sent, giving 1 of 4; Sample() alone has none sent, so it
  // says "no change".
  EXPECT_EQ(ChangeLine("127.0.0.2:4370", result), "127.0.0.2:4370: changed (1 of 4 lines written)");
  EXPECT_EQ(ChangeLine("127.0.0.2:4370", Sample()), "127.0.0.2:4370: no change");
}

struct QuoteCase {
  const char* label;
  std::string text;
  std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.label; }

class QuotedText : public ::testing::TestWithParam<QuoteCase> {};

// Device text in a message is quoted the way read prints a value, with a
// double quote escaped too: the quotes end where the text ends.
TEST_P(QuotedText, EndsWhereTheTextEnds) {
  // Stripping the outer quotes and unescaping must give back the original text, so no quote inside
  // can end the quoted part early.
  const std::string quoted = Quoted(GetParam().text);
  EXPECT_EQ(quoted, GetParam().quoted);
  EXPECT_EQ(Unescape(quoted.substr(1, quoted.size() - 2)), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Messages, QuotedText,
                         ::testing::Values(QuoteCase{"Plain", "*99#", "\"*99#\""},
                                           QuoteCase{"Quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
                                           QuoteCase{"Backslash", "a\\b", "\"a\\\\b\""},
                                           QuoteCase{"BackslashBeforeQuote", "a\\\"",
                                                     "\"a\\\\\\\"\""},
                                           QuoteCase{"Control", "a\tb\n", "\"a\\x09b\\x0A\""}),
                         [](const auto& info) { return info.param.label; });

// The value imitates the message's own wording. Because its quotes are escaped, only the final
// "and read back" stands outside a quoted value.
TEST(Report, AValueCannotMakeAPersonLineSaySomethingElse) {
  DeviceResult result;
  result.connected = true;
  result.lines = {{"ModemDialNumber", "x\" and read back \"y", true, std::string("z")}};
  EXPECT_EQ(
      DescribeLines("127.0.0.2:4370", result),
      std::vector<std::string>{"127.0.0.2:4370: ModemDialNumber: accepted, but wrote "
                               "\"x\\\" and read back \\\"y\" and read back \"z\" (unchanged)"});
}

// The round trip must carry the check flag and sent, tell an empty before value apart from an
// absent one, and keep beforeKnown false where the read before the write failed.
TEST(WorkerFormat, CarriesACheckAndWhatWasWrittenAndHeldBefore) {
  DeviceResult sent = Sample();
  sent.check = true;
  sent.lines[0].sent = true;
  sent.lines[0].before = std::string("old\tvalue\\");
  sent.lines[1].before = std::string();  // held, and empty
  sent.lines[2].beforeKnown = false;     // its read before the write failed
  DeviceResult back;
  ASSERT_TRUE(ParseWorkerResult(FormatWorkerResult(sent), &back));
  EXPECT_TRUE(back.check);
  ASSERT_EQ(back.lines.size(), sent.lines.size());
  for (std::size_t i = 0; i < sent.lines.size(); ++i) {
    EXPECT_EQ(back.lines[i].sent, sent.lines[i].sent) << i;
    EXPECT_EQ(back.lines[i].before, sent.lines[i].before) << i;
    EXPECT_EQ(back.lines[i].beforeKnown, sent.lines[i].beforeKnown) << i;
  }
  // back is reused from the first parse, so this checks that a result without a check clears check
  // rather than keeping the earlier true.
  ASSERT_TRUE(ParseWorkerResult(FormatWorkerResult(Sample()), &back));
  EXPECT_FALSE(back.check);
}

// A single check-line case: word is what LineWord must return, says is the message text, and fails
// says whether the result counts as failed.
struct CheckCase {
  const char* label;
  std::optional<std::string> read;  // what the device answered
  std::uint16_t code;               // without a value: the read's reply code
  bool cut;
  const char* word;
  const char* says;  // after "dev: A: "
  bool fails;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.label; }

class CheckLines : public ::testing::TestWithParam<CheckCase> {};

// A check compares what was read with the line, byte for byte; an option the
// device does not hold would change, a read without a whole value fails.
TEST_P(CheckLines, SayWhetherAWriteWouldChangeTheLine) {
  // Builds a result holding just one line; accepted and sent stay at their defaults, as in a check
  // that writes nothing.
  const CheckCase& c = GetParam();
  DeviceResult result;
  result.connected = true;
  result.check = true;
  LineResult line;
  line.name = "A";
  line.value = "new";
  line.readBack = c.read;
  line.readCode = c.code;
  line.cut = c.cut;
  result.lines = {line};
  EXPECT_EQ(LineWord(result, line), c.word);
  EXPECT_EQ(DescribeLines("dev", result)[0], std::string("dev: A: ") + c.says);
  EXPECT_EQ(result.Succeeded(), !c.fails);
  // Only a line that would change makes the result changed; a failed read does not.
  EXPECT_EQ(result.Changed(), std::string(c.word) == "would-change");
  ReportRow row;
  Summarize(result, &row);
  // A failed check reports a connection failure when the line's read was lost, and a verification
  // failure otherwise.
  EXPECT_EQ(row.result,
            c.fails ? (line.ReadLost() ? kResultConnection : kResultVerification) : kResultOk);
  EXPECT_EQ(row.changed, result.Changed());
}

// Byte-for-byte comparison: equal bytes are unchanged, and any differing byte, even a trailing
// blank, would change. An option not yet held would also change. A timeout, a refusal, a cut read
// or a lost connection are each not-read and fail, and Cut fails even though its bytes match.
INSTANTIATE_TEST_SUITE_P(
    Check, CheckLines,
    ::testing::Values(
        CheckCase{"Same", "new", Vandrel::REPLY_OK, false, "unchanged", "unchanged", false},
        CheckCase{"Different", "old", Vandrel::REPLY_OK, false, "would-change", "would change",
                  false},
        // Differs in its last byte only.
        CheckCase{"TrailingBlank", "new ", Vandrel::REPLY_OK, false, "would-change", "would change",
                  false},
        CheckCase{"NotHeld", std::nullopt, TORVAK_REPLY_NO_SUCH_OPTION, false, "would-change",
                  "would change (not held yet)", false},
        CheckCase{"NotAnswered", std::nullopt, TORVAK_FAIL_TIMEOUT, false, "not-read",
                  "not read: the read was not answered", true},
        CheckCase{"Refused", std::nullopt, TORVAK_REPLY_REJECTED, false, "not-read",
                  "not read: the device answered the read with 4004 (write refused)", true},
        CheckCase{"Cut", "new", Vandrel::REPLY_OK, true, "not-read",
                  "not read: the read filled the 200-byte read buffer, so the value may be cut: "
                  "\"new\"",
                  true},
        CheckCase{"Lost", std::nullopt, TORVAK_FAIL_NO_CONNECTION, false, "not-read",
                  "not read: the connection was lost before the read was answered", true}),
    [](const auto& info) { return info.param.label; });

// Secret values are masked in every message, diff and document unless asked
// for; other values are shown.
TEST(Report, SecretValuesAreMaskedUnlessAskedFor) {
  // Builds a secret ModemPassword line and an APN line. The second is a copy of the first with a
  // new name, value and before, so it also reads back "other".
  DeviceResult result;
  result.connected = true;
  LineResult line;
  line.name = "ModemPassword";
  line.value = "s3cret";
  line.accepted = line.sent = true;
  line.readBack = std::string("other");
  line.before = std::string("old");
  result.lines = {line};
  line.name = "APN";
  line.value = "cmnet";
  line.before = std::string("old apn");
  result.lines.push_back(line);
  ReportRow row;
  Summarize(result, &row);
  // row.last holds the lines that WrittenDevice lists.
  row.last = result;

  std::string masked;
  for (const auto& text : DescribeLines("dev", result, Showing{true, false})) masked += text + "\n";
  masked += DumpDocument(WrittenDevice(row, Showing{true, false}));
  // Neither the secret nor its before value "old" may appear. The quotes around old keep the APN's
  // "old apn" from matching.
  EXPECT_EQ(masked.find("s3cret"), std::string::npos) << masked;
  EXPECT_EQ(masked.find("\"old\""), std::string::npos) << masked;
  // The first "other" must come after APN's line starts, so the password's own read-back was
  // masked.
  EXPECT_GT(masked.find("other"), masked.find("dev: APN: ")) << masked;  // APN's, not the secret's
  // Each masked value shows as eight asterisks whatever its length. With the first Showing field
  // true, before and after lines follow the option, and after shows the value written.
  EXPECT_NE(
      masked.find("dev: ModemPassword: accepted, but wrote \"********\" and read back "
                  "\"********\" (changed)\n    before \"********\"\n    after \"********\"\n"),
      std::string::npos)
      << masked;
  EXPECT_NE(masked.find("dev: APN: accepted, but wrote \"cmnet\""), std::string::npos) << masked;
  // The JSON masks the same fields as the text, while the APN's before is shown.
  const Json device = WrittenDevice(row, Showing{true, false});
  EXPECT_EQ(device["lines"][0]["before"], "********");
  EXPECT_EQ(device["lines"][0]["after"], "********");
  EXPECT_EQ(device["lines"][1]["before"], "old apn");

  std::string shown;
  // With the second Showing field true, the secret and its before value appear as they are.
  for (const auto& text : DescribeLines("dev", result, Showing{true, true})) shown += text + "\n";
  EXPECT_NE(shown.find("dev: ModemPassword: accepted, but wrote \"s3cret\" and read back \"other\" "
                       "(changed)\n    before \"old\"\n    after \"s3cret\"\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(WrittenDevice(row, Showing{true, true})["lines"][0]["after"], "s3cret");
}

// A diff tells an option the device did not hold from one whose read before
// the write failed: that value is unknown, not none.
TEST(Report, ADiffTellsAnOptionNotHeldFromOneNotRead) {
  // Two identical verified lines. A's before is absent and known, so it shows as none; B's
  // beforeKnown is false, so it shows as not read.
  DeviceResult result;
  result.connected = true;
  LineResult line;
  line.name = "A";
  line.value = "1";
  line.accepted = line.sent = true;
  line.readBack = std::string("1");
  result.lines = {line, line};
  result.lines[1].name = "B";
  result.lines[1].beforeKnown = false;
  EXPECT_EQ(DescribeLines("dev", result, Showing{true, false}),
            (std::vector<std::string>{"dev: A: accepted, verified (changed)", "    before (none)",
                                      "    after \"1\"", "dev: B: accepted, verified (changed)",
                                      "    before (not read)", "    after \"1\""}));
  ReportRow row;
  Summarize(result, &row);
  row.last = result;
  const Json device = WrittenDevice(row, Showing{true, false});
  // In JSON the difference is null for a value not held and a missing key for a value not read.
  EXPECT_TRUE(device["lines"][0]["before"].is_null());
  EXPECT_FALSE(device["lines"][1].contains("before"));
  EXPECT_EQ(device["lines"][1]["after"], "1");
}

// A device is changed once any attempt wrote a line: the retry that finds
// every line held does not undo it.
TEST(Report, ADeviceChangedByAnEarlierAttemptStaysChanged) {
  // Summarize keeps a changed flag set by an earlier call on the same row, while changedLines
  // counts only the latest attempt: 1, then 0.
  DeviceResult first = Sample();
  first.lines[1].sent = true;
  ReportRow row;
  Summarize(first, &row);
  EXPECT_TRUE(row.changed);
  EXPECT_EQ(row.changedLines, 1);
  Summarize(Sample(), &row);
  EXPECT_TRUE(row.changed);
  EXPECT_EQ(row.changedLines, 0);

  // A fresh row summarizing the same unchanged result stays unchanged, so the flag carried over
  // above comes from the earlier attempt.
  ReportRow fresh;
  Summarize(Sample(), &fresh);
  EXPECT_FALSE(fresh.changed);
}

}  // namespace
