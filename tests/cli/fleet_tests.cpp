// apply and scan against several emulators on 127.0.0.x.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "device/Vandrel.h"
#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using namespace std::chrono_literals;
using cli_tests::Count;
using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;
using cli_tests::Slurp;
using cli_tests::WriteFile;

// Four devices run at once: one plain with a per-device override, one that stores a different
// ModemUserName than it was sent, one whose first APN writes fail, and one address where nothing
// listens.
TEST(Apply, ConfiguresEveryDeviceRetriesFailuresAndReports) {
  Emulator good("127.0.0.21", {});
  Emulator misstores("127.0.0.22", {"--misstore", "ModemUserName=wrong"});
  Emulator flaky("127.0.0.23", {"--fail-write", "APN:2"});  // both first attempts fail
  ASSERT_TRUE(good.Started() && misstores.Started() && flaky.Started());
  harness::LocalSocket closed(false);
  const std::string dead = "127.0.0.1:" + std::to_string(closed.port);

  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "~MODEM=2\nAPN=cmnet\nModemUserName=site\n");
  // The indented line under the good device's address is an override for that device alone, which
  // the reads at the end check.
  const auto devices = WriteFile(dir, "devices.txt",
                                 good.Tcp() + "\n  ModemUserName=hall 1\n" + misstores.Tcp() +
                                     "\n" + flaky.Tcp() + "\n" + dead + "\n");
  const std::string report = dir.Path() + "/report.csv";
  // With --jobs 3 and four devices, at least one device has to wait for a free worker.
  const auto run =
      RunCli({"apply", profile, "--devices", devices, "--jobs", "3", "--report", report});
  // The misstoring device alone would give 4, as CountsInWordsThatAgreeWithThem shows; the dead
  // device raises the status to 3.
  EXPECT_EQ(run.status, 3) << run.out << run.err;  // a connection failure outranks the rest

  // device -> the row without its seconds column (they vary).
  std::map<std::string, std::string> rows;
  std::istringstream csv(Slurp(report));
  std::string header;
  std::getline(csv, header);
  EXPECT_EQ(header,
            "device,result,lines,accepted,verified,mismatches,error,seconds,attempts,changed");
  for (std::string row; std::getline(csv, row);) {
    // The seconds column is the third from the right, so commas are searched from the end, and an
    // error text with commas cannot shift them. For "x,ok,3,3,3,0,,0.12,1,true", attemptsComma is
    // the comma before "1" and secondsComma the comma before "0.12", giving
    // "x,ok,3,3,3,0,,1,true".
    const auto attemptsComma = row.rfind(',', row.rfind(',') - 1);
    const auto secondsComma = row.rfind(',', attemptsComma - 1);
    // Rows are keyed by their first column, the device, so the check does not depend on the order
    // in which workers finished.
    rows[row.substr(0, row.find(','))] = row.substr(0, secondsComma) + row.substr(attemptsComma);
  }
  // The misstoring device has 3 lines accepted but only 2 verified and takes both attempts. The
  // flaky one succeeds on its second attempt. The dead one has nothing accepted and nothing
  // changed.
  EXPECT_EQ(
      rows,
      (std::map<std::string, std::string>{
          {good.Tcp(), good.Tcp() + ",ok,3,3,3,0,,1,true"},
          {misstores.Tcp(), misstores.Tcp() + ",verification-failed,3,3,2,1,ModemUserName: read "
                                              "back a different value,2,true"},
          {flaky.Tcp(), flaky.Tcp() + ",ok,3,3,3,0,,2,true"},
          {dead, dead + ",connection-failed,3,0,0,0,can not connect with device,2,false"}}));
  // One handshake shows the good device was not tried again after its first attempt succeeded.
  EXPECT_EQ(Count(good.Output(), "handshake"), 1);
  // "3 changed" includes the misstoring device, whose writes were accepted even though its
  // verification failed.
  EXPECT_TRUE(run.out.find("4 devices: 2 ok, 2 failed; 3 changed; report in " + report) !=
              std::string::npos)
      << run.out;

  // The per-device line took effect on its device only.
  EXPECT_EQ(RunCli({"--tcp", good.Tcp(), "read", "ModemUserName"}).out, "ModemUserName=hall 1\n");
  // The flaky device had no override, so it holds the profile's value.
  EXPECT_EQ(RunCli({"--tcp", flaky.Tcp(), "read", "ModemUserName"}).out, "ModemUserName=site\n");
}

// Every bad line of the profile and of the device list is reported in one
// run, each message quoting only the start of a long line.
TEST(Apply, ReportsEveryBadLineOfBothFilesAndCutsLongOnesShort) {
  Emulator device("127.0.0.25", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto profile =
      WriteFile(dir, "profile.txt", "APN=x\nBad" + std::string(5'000'000, 'x') + "\nnonsense\n");
  const auto devices = WriteFile(
      dir, "devices.txt",
      device.Tcp() + " # entrance\n127.0.0.300\nCOM1 1\n" + std::string(5'000'000, '1') + "\n");
  const auto run = RunCli({"apply", profile, "--devices", devices});
  // Status 2 is given for bad input, here and in BadReports.
  EXPECT_EQ(run.status, 2) << run.out;
  // A limit of 2000 bytes proves that neither 5 MB line is quoted whole.
  EXPECT_LT(run.err.size(), 2000u) << run.err.substr(0, 2000);
  std::istringstream lines(run.err);
  std::vector<std::string> where;
  for (std::string line; std::getline(lines, line);) {
    // Each message starts with the 14-byte program prefix. The text up to the next ": " after it
    // is the file:line location that is collected.
    EXPECT_EQ(line.rfind("pellmora-cli: ", 0), 0u) << line;
    where.push_back(line.substr(14, line.find(": ", 14) - 14));
  }
  // Both files are read to the end, and every bad line is reported in file order before the run
  // stops.
  EXPECT_EQ(where, (std::vector<std::string>{profile + ":2", profile + ":3", devices + ":2",
                                             devices + ":3", devices + ":4"}))
      << run.err;
  EXPECT_EQ(Count(run.err, "(cut: the first 60 of 5000003 bytes)"), 1) << run.err;
  EXPECT_EQ(Count(run.err, "(cut: the first 60 of 5000000 bytes)"), 1) << run.err;
  // Bad input stops the run before any connection to a device is made.
  EXPECT_FALSE(device.Touched()) << device.Output();
}

// The device library is copied under another name into the scratch folder, and the run starts
// there. The bare name passed to --library only resolves relative to that folder, and the workers
// must resolve it the same way for the APN write to reach the device.
TEST(Apply, WorkersUseTheLibraryGivenByARelativePath) {
  Emulator device("127.0.0.24", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto bin = std::filesystem::path(harness::EmulatorProcess::BinaryPath()).parent_path();
  const std::string library = Vandrel::SharedLibraryFileName();
  // The copy keeps the real library's extension, so it loads whatever the platform's
  // shared-library suffix is.
  const std::string other = "libOther" + std::filesystem::path(library).extension().string();
  std::filesystem::copy_file(bin / library, dir.Path() + "/" + other);
  WriteFile(dir, "profile.txt", "APN=relative\n");
  WriteFile(dir, "devices.txt", device.Tcp() + "\n");
  // RunCli's second argument is the folder the run starts in, so the relative profile and
  // device-list names resolve there too.
  const auto run =
      RunCli({"--library", other, "apply", "profile.txt", "--devices", "devices.txt"}, dir.Path());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  // Reading back "relative" shows that the write went through the copied library.
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "read", "APN"}).out, "APN=relative\n");
}

TEST(Apply, CountsInWordsThatAgreeWithThem) {
  Emulator device("127.0.0.50", {"--misstore", "APN=wrong"});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "APN=cmnet\n");
  const auto devices = WriteFile(dir, "devices.txt", device.Tcp() + "\n");
  const auto run = RunCli({"apply", profile, "--devices", devices});
  // A verification failure with nothing else wrong gives status 4.
  EXPECT_EQ(run.status, 4) << run.out << run.err;
  // With counts of one, the words are singular: "1 mismatch", "1 failed device", "1 device".
  EXPECT_TRUE(Has(run.out, device.Tcp() +
                               ": verification-failed: APN: read back a different value (1 "
                               "accepted, 0 verified, 1 mismatch, "))
      << run.out;
  EXPECT_TRUE(Has(run.out, "\nretrying 1 failed device\n")) << run.out;
  // The device counts as changed because its APN write was accepted, even though it read back
  // differently.
  EXPECT_TRUE(Has(run.out, "\n1 device: 0 ok, 1 failed; 1 changed\n")) << run.out;
}

struct ReportCase {
  const char* label;
  // "DIR/" is replaced by the scratch folder's path, keeping its slash.
  std::vector<std::string> args;  // DIR/ is the scratch folder, where the run starts
  // This text must appear somewhere in the standard error.
  const char* says;
};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.label; }

class BadReports : public ::testing::TestWithParam<ReportCase> {};

// A report that would overwrite an input, or could not be written, is
// refused before any device is touched, and the inputs stay as they were.
TEST_P(BadReports, AreRefusedBeforeAnyDeviceIsTouched) {
  Emulator device("127.0.0.51", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  std::filesystem::create_directory(dir.Path() + "/sub");
  const auto profile = WriteFile(dir, "profile.txt", "APN=x\n");
  const auto devices = WriteFile(dir, "devices.txt", device.Tcp() + "\n");
  // The profile is named relative to the start folder and the device list absolutely. This lets
  // the cases reach the same file by a different spelling.
  std::vector<std::string> args{"apply", "profile.txt", "--devices", devices};
  for (std::string a : GetParam().args) {
    // substr(3) keeps the slash, so "DIR/sub" becomes the folder's path followed by "/sub".
    if (a.rfind("DIR/", 0) == 0) a = dir.Path() + a.substr(3);
    args.push_back(a);
  }
  // Starting in the scratch folder makes "devices.txt" in TheDeviceList name the same file as the
  // absolute devices path.
  const auto run = RunCli(args, dir.Path());
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, GetParam().says)) << run.err;
  EXPECT_FALSE(device.Touched()) << device.Output();
  // The profile and device list are compared byte for byte, showing that a refused report never
  // truncated or rewrote an input.
  EXPECT_EQ(Slurp(profile), "APN=x\n");
  EXPECT_EQ(Slurp(devices), device.Tcp() + "\n");
}

// TheProfile spells the path through sub/.. so the check must compare resolved files, not text.
// JsonIntoAFolder shows that --json does not skip the folder check.
INSTANTIATE_TEST_SUITE_P(
    Apply, BadReports,
    ::testing::Values(
        ReportCase{"TheProfile",
                   {"--report", "DIR/sub/../profile.txt"},
                   "/sub/../profile.txt is the profile profile.txt"},
        ReportCase{"TheDeviceList", {"--report", "devices.txt"}, "devices.txt is the device list"},
        ReportCase{"AFolder", {"--report", "DIR/sub"}, "sub: it is a directory"},
        ReportCase{
            "InAMissingFolder", {"--report", "DIR/none/report.csv"}, "cannot write the report"},
        ReportCase{"JsonIntoAFolder", {"--json", "--report", "DIR/sub"}, "sub: it is a directory"}),
    [](const auto& info) { return info.param.label; });

// The device closes every connection after its sixth command: the first
// attempt writes A and loses B's write, the retry finds A held and writes B
// and loses C's. The row counts only what was sent and names the loss.
TEST(Apply, ARowNamesALostConnectionAndCountsOnlyTheLinesSent) {
  // Closing after every sixth command makes each attempt lose its connection partway through the
  // profile.
  Emulator device("127.0.0.55", {"--close-after", "6"});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "A=1\nB=2\nC=3\n");
  const auto devices = WriteFile(dir, "devices.txt", device.Tcp() + "\n");
  const std::string report = dir.Path() + "/report.csv";
  const auto run =
      RunCli({"--timeout", "300", "apply", profile, "--devices", devices, "--report", report});
  // Status 3: a lost connection counts as a connection failure.
  EXPECT_EQ(run.status, 3) << run.out << run.err;
  // The report is read once to find the end of the header, and again to take everything after it.
  std::string row = Slurp(report).substr(Slurp(report).find('\n') + 1);
  // Columns are peeled off from the right: changed first, then attempts. Then everything from the
  // comma before seconds is cut off.
  EXPECT_EQ(row.substr(row.rfind(',')), ",true\n");  // changed
  row.erase(row.rfind(','));
  EXPECT_EQ(row.substr(row.rfind(',')), ",2");  // attempts
  // Across both attempts, 2 of the 3 lines were accepted (A, then B), none verified, and C was
  // never written.
  EXPECT_EQ(row.substr(0, row.rfind(',', row.rfind(',') - 1)),
            device.Tcp() +
                ",connection-failed,3,2,0,0,connection lost after B; A: not read back (connection "
                "lost); B: not read back (connection lost); C: not written")
      << row;
}

// A check changes nothing and says what would change; the run then writes
// it, and a second run finds every line held: nothing changes, and the
// documents (on the standard output, or as the report) say so.
TEST(Apply, ASecondRunFindsEveryLineHeldAndChangesNothing) {
  using Json = nlohmann::ordered_json;
  Emulator first("127.0.0.26", {});
  Emulator second("127.0.0.27", {});
  ASSERT_TRUE(first.Started() && second.Started());
  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "~MODEM=2\nAPN=cmnet\nModemPassword=s3cret\n");
  const auto devices = WriteFile(dir, "devices.txt", first.Tcp() + "\n" + second.Tcp() + "\n");
  // The first device already holds APN=cmnet before any apply, so its APN line differs from every
  // other line in the runs below.
  ASSERT_EQ(RunCli({"--tcp", first.Tcp(), "write", "APN=cmnet"}).status, 0);
  // A snapshot of the first device's store, used later to prove that a check leaves it untouched.
  const std::string store = Slurp(first.StorePath());
  const std::vector<std::string> apply{"apply", profile, "--devices", devices, "--json"};
  // Runs apply with the extra arguments and expects status 0. It parses the JSON document from the
  // standard output, or from the report file when one is named. It requires every line except the
  // first device's APN to have the given result, and returns the document and the process result.
  const auto run = [&](std::vector<std::string> extra, bool changed, const char* word,
                       const std::string& report = {}) {
    std::vector<std::string> args = apply;
    args.insert(args.end(), extra.begin(), extra.end());
    const auto done = RunCli(args);
    EXPECT_EQ(done.status, 0) << done.out << done.err;
    Json document;
    EXPECT_NO_THROW(document = Json::parse(report.empty() ? done.out : Slurp(report))) << done.out;
    EXPECT_EQ(document["command"], "apply");
    EXPECT_EQ(document["changed"], changed);
    EXPECT_EQ(document["devices"].size(), 2u);
    for (const Json& device : document["devices"]) {
      EXPECT_EQ(device["result"], "ok");
      EXPECT_EQ(device["lines"].size(), 3u);
      for (const Json& line : device["lines"]) {
        // The first device's APN was written before the check.
        if (line["name"] != "APN" || device["device"] != first.Tcp()) {
          EXPECT_EQ(line["result"], word) << line;
        }
      }
    }
    // The password must never appear in any output or report.
    EXPECT_FALSE(Has(done.out + done.err + Slurp(report), "s3cret"));
    return std::make_pair(document, done);
  };

  const auto [check, checked] = run({"--check", "--diff"}, true, "would-change");
  EXPECT_EQ(check["check"], true);
  // devices[1] is the second device and lines[1] its APN. "before" is null because the option was
  // never set there.
  const Json& apn = check["devices"][1]["lines"][1];
  EXPECT_EQ(apn, Json::parse(R"({"name": "APN", "result": "would-change", "changed": true,
                                 "before": null, "after": "cmnet"})"));
  // The password's would-be value is masked as eight asterisks in the document.
  EXPECT_EQ(check["devices"][0]["lines"][2]["after"], "********");
  // With --json on the standard output, the human-readable summary and diff go to the standard
  // error.
  EXPECT_TRUE(Has(checked.err, "2 devices: 2 ok, 0 failed; 2 would change\n")) << checked.err;
  // --diff: each line that would change, above its device's line.
  const std::string at = second.Tcp() + ": ";
  EXPECT_TRUE(Has(checked.err, at +
                                   "APN: would change (not held yet)\n    before (none)\n    after "
                                   "\"cmnet\"\n" +
                                   at +
                                   "ModemPassword: would change (not held yet)\n    before "
                                   "(none)\n    after \"********\"\n" +
                                   at + "ok, 3 of 3 lines would change ("))
      << checked.err;
  // The check must leave the first device's store byte for byte as it was.
  EXPECT_EQ(Slurp(first.StorePath()), store);
  EXPECT_EQ(Count(second.Output(), " write "), 0) << second.Output();

  // The real run writes everything and verifies it, so changed is true.
  const auto [written, wrote] = run({}, true, "verified");
  EXPECT_EQ(written["check"], false);
  EXPECT_TRUE(Has(wrote.err, second.Tcp() + ": ok, 3 accepted, 3 verified, changed ("))
      << wrote.err;

  const std::string report = dir.Path() + "/report.json";
  // The third run finds every line held. Its document goes to the report file, and the
  // human-readable lines move to the standard output.
  const auto [again, ran] = run({"--report", report}, false, "verified", report);
  for (const Json& device : again["devices"]) {
    EXPECT_EQ(device["changed"], false);
    for (const Json& line : device["lines"]) EXPECT_EQ(line["changed"], false);
  }
  EXPECT_TRUE(Has(ran.out, first.Tcp() + ": ok, 3 accepted, 3 verified, no change (")) << ran.out;
  EXPECT_TRUE(Has(ran.out, "2 devices: 2 ok, 0 failed; 0 changed; report in " + report)) << ran.out;
  // All three writes the second device saw come from the second run. The check and the third run
  // sent none.
  EXPECT_EQ(Count(second.Output(), " write "), 3) << second.Output();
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
  // The /27 covers hosts .1 through .30, as the range tests show. Eight workers share the 30
  // addresses.
  const auto run = RunCli({"scan", "127.0.0.0/27", "--port", p, "--jobs", "8"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Devices are listed in address order, each with its ~OS value as a comment. The emulators
  // started without --os show it empty.
  EXPECT_EQ(run.out, "127.0.0.2:" + p + "  # ~OS=\n127.0.0.9:" + p +
                         "  # ~OS=Linux\n127.0.0.30:" + p + "  # ~OS=\n");

  // Nothing answering is a connection failure, and said so.
  const auto none = RunCli({"scan", "127.0.0.40-127.0.0.42", "--port", p});
  // Status 3 with nothing on the standard output: an empty result is not a success.
  EXPECT_EQ(none.status, 3);
  EXPECT_EQ(none.out, "");
  EXPECT_TRUE(Has(none.err, "no device answered at the 3 addresses of 127.0.0.40-127.0.0.42"))
      << none.err;
}

TEST(Scan, ItsOutputIsADeviceListThatApplyTakes) {
  int port = 0;
  {
    harness::LocalSocket probe(false);
    port = probe.port;
  }
  // An OS text containing blanks and '#' still has to leave the scan's output readable as a device
  // list, since the comment rule keeps the device line intact.
  Emulator first("127.0.0.11", {"--os", "Linux 3.0 #1"}, port);
  Emulator second("127.0.0.12", {}, port);
  ASSERT_TRUE(first.Started() && second.Started());
  const auto scan = RunCli({"scan", "127.0.0.11-127.0.0.12", "--port", std::to_string(port)});
  ASSERT_EQ(scan.status, 0) << scan.err;

  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "APN=found\n");
  // The scan's standard output is used unchanged as the device list.
  const auto devices = WriteFile(dir, "devices.txt", scan.out);
  const auto run = RunCli({"apply", profile, "--devices", devices});
  EXPECT_EQ(run.status, 0) << scan.out << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "2 devices: 2 ok, 0 failed")) << run.out;
  for (const auto* device : {&first, &second})
    EXPECT_EQ(RunCli({"--tcp", device->Tcp(), "read", "APN"}).out, "APN=found\n");
}

// A line written by a first attempt that failed is held by the retry, which
// then sends nothing: the line still changed in this run.
TEST(Apply, ALineWrittenBeforeARetryCountsAsChanged) {
  using Json = nlohmann::ordered_json;
  // The dial number is misstored on every attempt, so verification fails both times while APN
  // verifies on the first.
  Emulator device("127.0.0.28", {"--misstore", "ModemDialNumber=*99##"});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "APN=cmnet\nModemDialNumber=*99#\n");
  const auto devices = WriteFile(dir, "devices.txt", device.Tcp() + "\n");
  const auto done = RunCli({"apply", profile, "--devices", devices, "--json", "--diff"});
  // Status 4: the only failure is a verification failure.
  EXPECT_EQ(done.status, 4) << done.err;
  Json document;
  ASSERT_NO_THROW(document = Json::parse(done.out)) << done.out;
  const Json& row = document["devices"][0];
  EXPECT_EQ(row["attempts"], 2);
  EXPECT_EQ(row["changed"], true);
  EXPECT_EQ(row["lines"][0], Json::parse(R"({"name": "APN", "result": "verified", "changed": true,
                                             "before": null, "after": "cmnet"})"));
  EXPECT_EQ(Count(device.Output(), " write "), 3) << "APN once, the dial number once per attempt";
}

}  // namespace
