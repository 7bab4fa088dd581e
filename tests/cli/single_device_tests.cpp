// read, write, modem and restart against an emulator, and the exit statuses.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::Count;
using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;
using cli_tests::Slurp;
using Json = nlohmann::ordered_json;

// Writes three lines in one run, among them the hidden ~MODEM and a value that itself contains
// '=', then reads them back in a second process. The test therefore covers both the upload's own
// verification and what the device kept between connections.
TEST(Write, EveryLineIsVerifiedByReadingItBack) {
  Emulator device("127.0.0.2", {});
  ASSERT_TRUE(device.Started());
  // Only the first '=' splits a line: "Note=a=b" names Note with the value "a=b", and the read at
  // the end prints it unchanged.
  const auto run = RunCli({"--tcp", device.Tcp(), "write", "~MODEM=2", "APN=cmnet", "Note=a=b"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  for (const char* name : {"~MODEM", "APN", "Note"})
    EXPECT_TRUE(Has(run.out, device.Tcp() + ": " + name + ": accepted, verified")) << run.out;
  // The hidden line went out encoded and reads back in clear.
  EXPECT_TRUE(Has(device.Output(), "write ~MODEM (decoded)")) << device.Output();

  // The device option is accepted after the subcommand too. The reply lists the lines in the order
  // they were asked for, not the order they were written.
  const auto read = RunCli({"read", "--tcp", device.Tcp(), "APN", "~MODEM", "Note"});
  EXPECT_EQ(read.status, 0) << read.err;
  EXPECT_EQ(read.out, "APN=cmnet\n~MODEM=2\nNote=a=b\n");
}

// One write failure mode. label names the test instance, fault is the argument list handed to the
// emulator, status is the expected exit status, and says is the text expected after the "address:
// " prefix on the standard output. CheckFaults reuses it.
struct FaultCase {
  const char* label;
  std::vector<std::string> fault;
  int status;
  const char* says;
};

// Lets googletest print a parameter by its label in failure messages instead of as a byte dump.
// Argument-dependent lookup finds it because it shares the namespace with the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class WriteFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFaults, ShowInTheStatusAndTheLines) {
  // Each case starts a fresh emulator with its own fault, so no state from another case carries
  // over.
  Emulator device("127.0.0.3", GetParam().fault);
  ASSERT_TRUE(device.Started());
  // Two lines are written so that a fault aimed at one of them (ModemUserName in RefusedLine) is
  // seen beside a line that still goes through.
  const auto run = RunCli(
      {"--tcp", device.Tcp(), "--timeout", "300", "write", "APN=cmnet", "ModemUserName=site"});
  EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
  // Only a substring is checked: the other line's outcome and the summary line vary by case.
  EXPECT_TRUE(Has(run.out, device.Tcp() + ": " + GetParam().says)) << run.out;
}

// RefusedOnceThenRetried expects status 0 while every other case expects 4, so one refused attempt
// at APN must not fail the device. Status 4 marks a line whose outcome was not confirmed, whether
// it was stored differently, refused, or its read-back went unanswered.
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

// Nothing is expected to accept on this port, so connecting fails before any exchange. write,
// restart and read all exit with 3, and write names the address on the error output.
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
  // The password keeps its inner space and the dial number keeps its leading and trailing spaces.
  // The read below shows both are written as given, not trimmed.
  const auto run = RunCli({"--tcp", device.Tcp(), "modem", "--apn", "cmnet", "--user", "u",
                           "--password", "p w", "--dial", " *99# "});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  const auto read = RunCli({"--tcp", device.Tcp(), "read", "~MODEM", "APN", "ModemUserName",
                            "ModemPassword", "ModemDialNumber"});
  // ~MODEM=2 is read back although no argument named it: the modem command writes it beside APN,
  // user, password and dial number, making five lines.
  EXPECT_EQ(read.out,
            "~MODEM=2\nAPN=cmnet\nModemUserName=u\nModemPassword=p w\nModemDialNumber= *99# \n");
}

// A value left out is refused, never written empty; an empty one is given
// explicitly.
TEST(Modem, EmptyValuesAreWrittenOnlyWhenGivenExplicitly) {
  Emulator device("127.0.0.51", {});
  ASSERT_TRUE(device.Started());
  // Non-empty values are seeded first, so reading empty ones afterwards proves they were
  // overwritten rather than never set.
  ASSERT_EQ(
      RunCli({"--tcp", device.Tcp(), "write", "ModemUserName=old", "ModemPassword=old"}).status, 0);
  // "--password=" is an empty value too, not the option before the next argument.
  const auto run = RunCli({"--tcp", device.Tcp(), "modem", "--apn", "newapn", "--user", "",
                           "--password=", "--dial", "*99#"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Both spellings of an empty value, a separate "" argument and "--password=", reach the device
  // as an empty value.
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "APN", "ModemUserName", "ModemPassword"}).out,
            "APN=newapn\nModemUserName=\nModemPassword=\n");

  // The help must mark each of the four options REQUIRED, matching the ModemValueLeftOut usage
  // case where leaving out --user is refused.
  const auto help = RunCli({"modem", "--help"}).out;
  for (const std::string option : {"--apn", "--user", "--password", "--dial"}) {
    // Searching for a newline, two spaces and a trailing space anchors the match to the line that
    // introduces the option, not to a mention inside another option's text.
    const auto at = help.find("\n  " + option + " ");
    ASSERT_NE(at, std::string::npos) << help;
    // substr runs from that line's leading newline to the next newline. If the option line is the
    // last one, find yields npos and substr takes the rest of the text.
    EXPECT_TRUE(Has(help.substr(at, help.find('\n', at + 1) - at), "REQUIRED")) << help;
  }
}

TEST(Restart, SendsBeginRestartAndEnd) {
  Emulator device("127.0.0.5", {});
  ASSERT_TRUE(device.Started());
  const auto run = RunCli({"--tcp", device.Tcp(), "restart"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The emulator logs after the command has returned, so the test waits up to five seconds for the
  // line instead of reading the output once.
  EXPECT_TRUE(device.Process().WaitForOutput("restart: done", std::chrono::seconds(5)))
      << device.Output();
}

// "Fits", NUL, 194 bytes and NUL take the 200-byte read buffer exactly; a
// value one byte longer leaves its NUL outside, so the read cannot tell
// whether it was cut.
TEST(Read, AReplyFillingTheReadBufferIsNotTakenAsWhole) {
  const std::string fits(194, 'f');
  const std::string full(195, 'g');
  // --misstore makes the emulator hold the 195-byte value under Long whatever is written, here
  // "x". Both the write's read-back and the later read therefore return a value that fills the
  // buffer.
  Emulator device("127.0.0.52", {"--misstore", "Long=" + full});
  ASSERT_TRUE(device.Started());
  const std::string at = device.Tcp() + ": ";
  const auto write = RunCli({"--tcp", device.Tcp(), "write", "Fits=" + fits, "Long=x"});
  // The status is 4 although Fits verified: one unverified line fails the device, and the report
  // still lists the line that was fine.
  EXPECT_EQ(write.status, 4) << write.out << write.err;
  EXPECT_TRUE(Has(write.out, at + "Fits: accepted, verified (changed)\n")) << write.out;
  // The value that may be cut is quoted in full, and the line still counts as changed because the
  // write itself was accepted.
  EXPECT_TRUE(Has(write.out, at +
                                 "Long: accepted, not verified: the read-back filled the 200-byte "
                                 "read buffer, so the value may be cut: \"" +
                                 full + "\" (changed)\n"))
      << write.out;

  const auto read = RunCli({"--tcp", device.Tcp(), "read", "Fits", "Long"});
  EXPECT_EQ(read.status, 4);
  // Fits reaches the standard output as NAME=VALUE, while the doubtful Long goes only to the error
  // output. A caller reading the output never receives a value that may be truncated.
  EXPECT_EQ(read.out, "Fits=" + fits + "\n");
  EXPECT_EQ(read.err, at +
                          "Long: the read filled the 200-byte read buffer, so the value may be "
                          "cut: \"" +
                          full + "\"\n");
}

// Same shape as FaultCase without a status, since every read failure here expects 4; name is the
// option that is read.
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
  // A failed read prints no NAME=VALUE line at all.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, device.Tcp() + ": " + GetParam().name + ": " + GetParam().says + "\n");
}

// NoSuchOption runs with no fault: the emulator holds no option of that name and answers 4003. The
// message tells this apart from NotAnswered, where the reply is withheld.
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
  // With closeAfter 3 the emulator answers begin, ~OS and the probe, then closes before A's read,
  // so all four lines are not written. With 6 it also answers A's read and write and B's read, so
  // A is accepted but unverified and B to D fall after A. With 16 the upload (commands 1 to 14)
  // plus the read-back's begin and A's read are answered, so only A is verified.
  Emulator device("127.0.0.54", {"--close-after", GetParam().closeAfter});
  ASSERT_TRUE(device.Started());
  const auto run =
      RunCli({"--tcp", device.Tcp(), "--timeout", "300", "write", "A=1", "B=2", "C=3", "D=4"});
  // A lost connection exits with 3 even after lines were written, and the summary still counts
  // what was written.
  EXPECT_EQ(run.status, 3) << run.out << run.err;
  std::string expected;
  const char* names[] = {"A", "B", "C", "D"};
  // says holds one entry per line, so names[i] stays within A to D.
  for (std::size_t i = 0; i < GetParam().says.size(); ++i)
    expected += device.Tcp() + ": " + names[i] + ": " + GetParam().says[i] + "\n";
  EXPECT_EQ(run.out, expected + device.Tcp() + ": " + GetParam().change + "\n");
  for (std::size_t i = 0; i < GetParam().says.size(); ++i) {
    // A line the program reports as never sent must not appear as "write X" in the emulator's log.
    if (Has(GetParam().says[i], "not written")) {
      EXPECT_FALSE(Has(device.Output(), std::string("write ") + names[i])) << device.Output();
    }
  }
}

// Shared by the cases where a line was written but the connection closed before its read-back was
// answered; such a line still counts as changed.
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

// A check reads each line once and writes nothing: the store stays as it
// was, byte for byte, whatever would change.
TEST(Check, ReadsOnlyAndLeavesTheStoreAsItWas) {
  Emulator device("127.0.0.56", {});
  ASSERT_TRUE(device.Started());
  // APN and ModemPassword are seeded with a real write. The store file and the number of " write "
  // entries are then taken as the baseline for every check below.
  ASSERT_EQ(RunCli({"--tcp", device.Tcp(), "write", "APN=old", "ModemPassword=pw"}).status, 0);
  const std::string store = Slurp(device.StorePath());
  const int writes = Count(device.Output(), " write ");
  const std::string at = device.Tcp() + ": ";

  const auto run = RunCli({"--tcp", device.Tcp(), "write", "--check", "--diff", "APN=new",
                           "ModemPassword=pw", "Note=x"});
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Note is not held yet, so its before is (none). ModemPassword already equals pw and is
  // unchanged, which leaves 2 of 3 lines that would change. A check exits 0 even when lines would
  // change.
  EXPECT_EQ(run.out, at + "APN: would change\n    before \"old\"\n    after \"new\"\n" + at +
                         "ModemPassword: unchanged\n" + at +
                         "Note: would change (not held yet)\n    before (none)\n    after \"x\"\n" +
                         at + "would change 2 of 3 lines\n");

  const auto modem = RunCli({"--tcp", device.Tcp(), "modem", "--check", "--apn", "old", "--user",
                             "", "--password", "pw", "--dial", "*99#"});
  EXPECT_EQ(modem.status, 0) << modem.out << modem.err;
  EXPECT_TRUE(Has(modem.out, at + "APN: unchanged\n")) << modem.out;
  // The modem check covers five lines. APN old and password pw match the seed, while ~MODEM, the
  // empty user and the dial number are not held, so 3 of 5 would change.
  EXPECT_TRUE(Has(modem.out, at + "would change 3 of 5 lines\n")) << modem.out;

  const auto same = RunCli({"--tcp", device.Tcp(), "write", "--check", "APN=old"});
  EXPECT_EQ(same.status, 0);
  // With every line unchanged, the summary is "no change" instead of a count.
  EXPECT_EQ(same.out, at + "APN: unchanged\n" + at + "no change\n");

  // An unchanged write count and a byte-identical store prove that none of the three checks sent a
  // write.
  EXPECT_EQ(Count(device.Output(), " write "), writes) << device.Output();
  EXPECT_EQ(Slurp(device.StorePath()), store);
}

// Reuses FaultCase. Here status is the exit status of a check whose read fails: 4 for an
// unanswered read, 3 for a lost connection.
class CheckFaults : public ::testing::TestWithParam<FaultCase> {};

// A line the check could not read fails the device: nothing says whether
// the write would change it.
TEST_P(CheckFaults, FailTheDevice) {
  Emulator device("127.0.0.59", GetParam().fault);
  ASSERT_TRUE(device.Started());
  const auto run = RunCli({"--tcp", device.Tcp(), "--timeout", "300", "write", "--check",
                           "APN=cmnet", "ModemUserName=site"});
  EXPECT_EQ(run.status, GetParam().status) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, device.Tcp() + ": " + GetParam().says)) << run.out;
  // The emulator is fresh, so any " write " in its log could only come from the check.
  EXPECT_FALSE(Has(device.Output(), " write ")) << device.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CheckFaults,
    ::testing::Values(FaultCase{"ReadsUnanswered",
                                {"--no-reply", "11"},
                                4,
                                "APN: not read: the read was not answered"},
                      // Begin and the first read are answered, then the device closes.
                      FaultCase{"ConnectionLost",
                                {"--close-after", "2"},
                                3,
                                "ModemUserName: not read: the connection was lost before the read "
                                "was answered"}),
    [](const auto& info) { return info.param.label; });

// The second write of the same lines finds each held: nothing is sent, and
// the document says so. With --json the standard output holds the document
// and nothing else; the lines go to the error output.
TEST(Write, ASecondRunOfTheSameLinesChangesNothing) {
  Emulator device("127.0.0.60", {});
  ASSERT_TRUE(device.Started());
  // The same arguments run twice against one emulator: the first run changes both lines, and the
  // second finds them already held.
  const std::vector<std::string> args{"--tcp",  device.Tcp(), "write",
                                      "--json", "APN=cmnet",  "ModemPassword=s3cret"};
  const std::string at = device.Tcp() + ": ";
  for (const bool first : {true, false}) {
    const auto run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    Json document;
    // Parsing the whole standard output as a single document proves nothing else was printed
    // there. The per-line messages are checked on the error output.
    ASSERT_NO_THROW(document = Json::parse(run.out)) << run.out;
    EXPECT_EQ(document["schema"], "pellmora-cli");
    EXPECT_EQ(document["command"], "write");
    // The document, device and line "changed" flags all follow the run: true on the first run,
    // false on the second. Each line is still verified both times.
    EXPECT_EQ(document["changed"], first);
    EXPECT_EQ(document["check"], false);
    ASSERT_EQ(document["devices"].size(), 1u);
    const Json& entry = document["devices"][0];
    EXPECT_EQ(entry["device"], device.Tcp());
    EXPECT_EQ(entry["result"], "ok");
    EXPECT_EQ(entry["changed"], first);
    ASSERT_EQ(entry["lines"].size(), 2u);
    for (const Json& line : entry["lines"]) {
      EXPECT_EQ(line["result"], "verified");
      EXPECT_EQ(line["changed"], first);
    }
    const std::string held = first ? " (changed)\n" : " (unchanged)\n";
    EXPECT_TRUE(Has(run.err, at + "APN: accepted, verified" + held)) << run.err;
    EXPECT_TRUE(Has(run.err, at + (first ? "changed (2 of 2 lines written)\n" : "no change\n")))
        << run.err;
    // The password value shows neither in the JSON document nor in the messages.
    EXPECT_FALSE(Has(run.out + run.err, "s3cret"));
  }
  // Two writes in total, both from the first run; the second run sent none.
  EXPECT_EQ(Count(device.Output(), " write "), 2) << device.Output();
}

// Messages and diffs mask a secret option's values unless asked; read shows
// what was asked for.
TEST(Write, SecretValuesAreMaskedUnlessAskedFor) {
  // --misstore makes the device hold "leaked" whatever password is written. The write is therefore
  // not verified and exits 4, yet both the written and the read-back values stay masked.
  Emulator device("127.0.0.62", {"--misstore", "ModemPassword=leaked"});
  ASSERT_TRUE(device.Started());
  const std::string at = device.Tcp() + ": ";
  const auto masked = RunCli({"--tcp", device.Tcp(), "write", "--diff", "ModemPassword=s3cret"});
  EXPECT_EQ(masked.status, 4);
  EXPECT_TRUE(Has(masked.out, at + "ModemPassword: accepted, but wrote \"********\" and read back "
                                   "\"********\" (changed)\n    before (none)\n    after "
                                   "\"********\"\n"))
      << masked.out;
  EXPECT_FALSE(Has(masked.out + masked.err, "s3cret"));
  EXPECT_FALSE(Has(masked.out + masked.err, "leaked"));

  // --show-secrets lifts the mask. With --check the program reads what the device holds without
  // writing, so before shows "leaked" and the status is 0.
  const auto shown = RunCli({"--tcp", device.Tcp(), "write", "--show-secrets", "--check", "--diff",
                             "ModemPassword=s3cret"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_TRUE(Has(shown.out, at + "ModemPassword: would change\n    before \"leaked\"\n    after "
                                  "\"s3cret\"\n"))
      << shown.out;
  // read prints the secret in clear, since it was asked for by name.
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "ModemPassword"}).out, "ModemPassword=leaked\n");
}

TEST(Json, ReadAndRestartPrintOneDocumentEach) {
  Emulator device("127.0.0.63", {});
  ASSERT_TRUE(device.Started());
  ASSERT_EQ(RunCli({"--tcp", device.Tcp(), "write", "APN=cmnet"}).status, 0);
  // Missing is not held, so the read exits 4 while the document still carries APN's value. The
  // device result is read-failed, and its error names the failed line.
  const auto read = RunCli({"--tcp", device.Tcp(), "read", "--json", "APN", "Missing"});
  EXPECT_EQ(read.status, 4);
  Json document;
  ASSERT_NO_THROW(document = Json::parse(read.out)) << read.out;
  EXPECT_EQ(document, Json::parse(R"json({"schema": "pellmora-cli", "version": 1, "command": "read",
    "changed": false, "devices": [{"device": ")json" +
                                  device.Tcp() +
                                  R"json(", "result": "read-failed", "changed": false,
    "error": "Missing: not read", "lines": [
      {"name": "APN", "result": "ok", "changed": false, "value": "cmnet"},
      {"name": "Missing", "result": "not-read", "changed": false,
       "error": "the device answered the read with 4003 (no such option)"}]}]})json"));
  // The error output repeats the reason, so callers without --json see it too.
  EXPECT_EQ(read.err,
            device.Tcp() + ": Missing: the device answered the read with 4003 (no such option)\n");

  const auto restart = RunCli({"--tcp", device.Tcp(), "restart", "--json"});
  EXPECT_EQ(restart.status, 0);
  ASSERT_NO_THROW(document = Json::parse(restart.out)) << restart.out;
  EXPECT_EQ(document["command"], "restart");
  // The document counts a restart as a change although no option line is written.
  EXPECT_EQ(document["changed"], true);
  EXPECT_EQ(document["devices"][0]["result"], "ok");
  EXPECT_EQ(restart.err, device.Tcp() + ": restart requested\n");

  harness::LocalSocket closed(false);
  const std::string tcp = "127.0.0.1:" + std::to_string(closed.port);
  // A connection failure in JSON form: exit 3, result connection-failed and changed false, with
  // the same message on the error output.
  const auto failed = RunCli({"--tcp", tcp, "write", "--json", "APN=x"});
  EXPECT_EQ(failed.status, 3);
  ASSERT_NO_THROW(document = Json::parse(failed.out)) << failed.out;
  EXPECT_EQ(document["changed"], false);
  EXPECT_EQ(document["devices"][0]["result"], "connection-failed");
  EXPECT_EQ(document["devices"][0]["error"], "can not connect with device");
  EXPECT_EQ(failed.err, tcp + ": can not connect with device\n");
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
  // An emulator is started even for cases that never name DEV, so Touched() shows that no case
  // reached a device.
  Emulator device("127.0.0.6", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  // profile.txt holds one valid line, so the apply cases fail only on the part they target;
  // empty.txt holds no lines.
  std::ofstream(dir.Path() + "/profile.txt") << "APN=x\n";
  std::ofstream(dir.Path() + "/empty.txt") << "";
  std::vector<std::string> args;
  for (std::string a : GetParam().args) {
    if (a == "DEV") a = device.Tcp();
    // rfind at position 0 tests for the prefix. substr(3) keeps the slash, so "DIR/none.txt"
    // becomes the scratch folder plus "/none.txt", a file that is never created.
    if (a.rfind("DIR/", 0) == 0) a = dir.Path() + a.substr(3);
    args.push_back(a);
  }
  const auto run = RunCli(args);
  // Status 2 marks bad input, apart from 3 for connections and 4 for lines.
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, GetParam().says)) << run.err;
  EXPECT_FALSE(device.Touched()) << device.Output();
}

// UnknownOption expects an empty message, which any error output contains, so that case checks
// only the status and that the device was not touched.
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

// Status 6 is kept for a library that cannot be loaded. The address has no port, and nothing needs
// to listen there.
TEST(Library, MissingLibraryHasItsOwnStatus) {
  const auto run =
      RunCli({"--tcp", "127.0.0.7", "--library", "/nonexistent/libX.so", "read", "APN"});
  EXPECT_EQ(run.status, 6);
  EXPECT_TRUE(Has(run.err, "libX.so")) << run.err;  // named as the system resolved it
}

}  // namespace
