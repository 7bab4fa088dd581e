// export against emulators: the profile loads back through write --file to
// the same bytes, what is left out or refused, and the JSON document.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;
using cli_tests::Slurp;
using cli_tests::WriteFile;

// Values a profile line holds exactly, whatever a reader might make of them.
const std::vector<std::pair<std::string, std::string>> kTrickyValues{
    {"APN", "  cm net  "},           {"Note", "#a=b # c"}, {"Path", "C:\\x41\\\\"},
    {"Bin", "\xFF\xFE caf\xC3\xA9"}, {"Empty", ""},
};

// Names come in kTrickyValues's order, so every export and read in a test lists them the same way.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const auto& [name, value] : kTrickyValues) names.push_back(name);
  return names;
}

// The device holds the values; an empty one is sent only to an option the
// device already has, so Empty gets a value first.
void Store(const Emulator& device) {
  ASSERT_EQ(RunCli({"--tcp", device.Tcp(), "write", "Empty=x"}).status, 0);
  std::vector<std::string> args{"--tcp", device.Tcp(), "write"};
  for (const auto& [name, value] : kTrickyValues) args.push_back(name + "=" + value);
  const auto run = RunCli(args);
  // A failing ASSERT here returns from Store only; the calling test keeps running against a partly
  // written device.
  ASSERT_EQ(run.status, 0) << run.out << run.err;
}

// args is taken by value and returned extended, so a braced list can be extended inline.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(Export, LoadsBackThroughWriteToTheSameBytes) {
  Emulator source("127.0.0.71", {});
  Emulator copy("127.0.0.72", {});
  ASSERT_TRUE(source.Started() && copy.Started());
  Store(source);
  // The copy gets Empty a value first too, since write --file later sends Empty with no value,
  // which the device takes only for an option it already has.
  ASSERT_EQ(RunCli({"--tcp", copy.Tcp(), "write", "Empty=x"}).status, 0);
  test_support::TempDir dir;
  const std::string profile = dir.Path() + "/profile.txt";

  const auto toFile = RunCli(With({"--tcp", source.Tcp(), "export", "--output", profile}, Names()));
  EXPECT_EQ(toFile.status, 0) << toFile.err;
  // Exporting to --output prints nothing on either stream.
  EXPECT_EQ(toFile.out + toFile.err, "");
  const auto toStdout = RunCli(With({"--tcp", source.Tcp(), "export"}, Names()));
  EXPECT_EQ(toStdout.status, 0) << toStdout.err;
  // The file and the standard output must match byte for byte, header line included.
  EXPECT_EQ(toStdout.out, Slurp(profile));
  // rfind at position 0 checks that the output starts with the header naming the source device.
  EXPECT_EQ(toStdout.out.rfind("# exported from " + source.Tcp() + "\n", 0), 0u) << toStdout.out;

  const auto write = RunCli({"--tcp", copy.Tcp(), "write", "--file", profile});
  EXPECT_EQ(write.status, 0) << write.out << write.err;
  const auto original = RunCli(With({"--tcp", source.Tcp(), "read"}, Names()));
  const auto copied = RunCli(With({"--tcp", copy.Tcp(), "read"}, Names()));
  EXPECT_EQ(original.status, 0);
  EXPECT_EQ(copied.out, original.out);
  EXPECT_EQ(copied.out,
            "APN=  cm net  \nNote=#a=b # c\nPath=C:\\\\x41\\\\\\\\\nBin=\xFF\xFE caf\xC3\xA9\n"
            "Empty=\n");

  // The names of a profile, in its order, its values ignored: the file
  // refreshed in place with what the device holds.
  const std::string names = WriteFile(dir, "names.txt", "Note=old\n# c\nAPN=old\n");
  // The same file is both --names-from and --output: its names, Note then APN, are taken before it
  // is rewritten, and its comment line does not carry over.
  const auto refreshed =
      RunCli({"--tcp", source.Tcp(), "export", "--names-from", names, "--output", names});
  EXPECT_EQ(refreshed.status, 0) << refreshed.err;
  EXPECT_EQ(Slurp(names), "# exported from " + source.Tcp() + "\nNote=#a=b # c\nAPN=  cm net  \n");
}

// The rest is written; the options left out are named with why.
TEST(Export, LeavesOutWhatWasNotReadWholeAndSaysWhy) {
  const std::string full(195, 'g');
  Emulator device("127.0.0.73", {"--misstore", "Long=" + full});
  ASSERT_TRUE(device.Started());
  ASSERT_EQ(RunCli({"--tcp", device.Tcp(), "write", "APN=cmnet"}).status, 0);
  // Under --misstore, this write ends with status 4; the export below then reads the full string
  // back and must report it as possibly cut.
  ASSERT_EQ(RunCli({"--tcp", device.Tcp(), "write", "Long=x"}).status, 4);
  const auto run = RunCli({"--tcp", device.Tcp(), "export", "Long", "APN", "Missing"});
  // The status is 4 even though APN is written: one left-out option fails the export, yet the rest
  // still reaches the output.
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.out, "# exported from " + device.Tcp() + "\nAPN=cmnet\n");
  const std::string at = device.Tcp() + ": ";
  EXPECT_EQ(run.err,
            at + "Long: the read filled the 200-byte read buffer, so the value may be cut: \"" +
                full + "\"\n" + at +
                "Missing: the device answered the read with 4003 (no such option)\n");
}

TEST(Export, ALostConnectionKeepsTheValuesReadBeforeIt) {
  // Begin and the first read are answered, then the device closes.
  Emulator device("127.0.0.74", {"--os", "Linux", "--close-after", "2"});
  ASSERT_TRUE(device.Started());
  // A short --timeout keeps the unanswered read from waiting long; status 3 is the same one an
  // unreachable device gives below.
  const auto run = RunCli({"--tcp", device.Tcp(), "--timeout", "300", "export", "~OS", "APN"});
  EXPECT_EQ(run.status, 3);
  // The value read before the close still follows the header.
  EXPECT_EQ(run.out, "# exported from " + device.Tcp() + "\n~OS=Linux\n");
  EXPECT_TRUE(Has(run.err, "APN: the connection was lost before the read was answered")) << run.err;
}

// A value no profile line can hold makes the whole export fail: a profile
// without it would pass for the device's settings.
TEST(Export, AValueAProfileCannotHoldLeavesEverythingUnwritten) {
  Emulator device("127.0.0.75", {});
  ASSERT_TRUE(device.Started());
  ASSERT_EQ(
      RunCli({"--tcp", device.Tcp(), "write", "APN=cmnet", "Lf=sec\nret", "Cr=secret\r"}).status,
      0);
  test_support::TempDir dir;
  const std::string output = WriteFile(dir, "site.txt", "APN=before\n");
  // Each value that would break a line is tried against the standard output and against the
  // existing file.
  for (const auto& [name, says] : std::vector<std::pair<std::string, std::string>>{
           {"Lf", "a line feed"}, {"Cr", "a carriage return"}}) {
    for (const std::vector<std::string>& where :
         {std::vector<std::string>{}, std::vector<std::string>{"--output", output}}) {
      const auto run = RunCli(With({"--tcp", device.Tcp(), "export", "APN", name}, where));
      EXPECT_EQ(run.status, 4) << name;
      EXPECT_EQ(run.out, "") << name;
      EXPECT_TRUE(Has(run.err,
                      device.Tcp() + ": " + name + ": cannot be exported: the value holds " + says))
          << run.err;
      EXPECT_TRUE(Has(run.err, "nothing written")) << run.err;
      // The message gives the reason but never echoes the value.
      EXPECT_FALSE(Has(run.err, "secret")) << run.err;
      // The earlier file content must survive every refused export, whichever option caused it.
      EXPECT_EQ(Slurp(output), "APN=before\n");
    }
  }
}

TEST(Export, AnUnreachableDeviceLeavesTheOutputAlone) {
  harness::LocalSocket closed(false);
  const std::string tcp = "127.0.0.1:" + std::to_string(closed.port);
  test_support::TempDir dir;
  const std::string output = WriteFile(dir, "site.txt", "APN=before\n");
  const auto run = RunCli({"--tcp", tcp, "export", "APN", "--output", output});
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, tcp + ": can not connect with device\n");
  // A failed connection leaves the existing output file as it was.
  EXPECT_EQ(Slurp(output), "APN=before\n");
}

// One document on the standard output, every byte of a value recoverable.
TEST(Export, JsonIsTheSharedDocument) {
  Emulator device("127.0.0.76", {});
  ASSERT_TRUE(device.Started());
  Store(device);
  const auto run = RunCli({"--tcp", device.Tcp(), "export", "--json", "APN", "Bin", "Missing"});
  EXPECT_EQ(run.status, 4) << run.err;
  EXPECT_TRUE(Has(run.err, "Missing: the device answered the read with 4003")) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["schema"], "pellmora-cli");
  EXPECT_EQ(document["version"], 1);
  EXPECT_EQ(document["command"], "export");
  EXPECT_EQ(document["changed"], false);
  ASSERT_EQ(document["devices"].size(), 1u);
  const auto& entry = document["devices"][0];
  EXPECT_EQ(entry["device"], device.Tcp());
  EXPECT_EQ(entry["result"], "read-failed");
  // The device-level error names only Missing, while its line keeps the device's full reason.
  EXPECT_EQ(entry["error"], "Missing: not read");
  const auto& lines = entry["lines"];
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            nlohmann::json::parse(
                R"({"name": "APN", "result": "ok", "changed": false, "value": "  cm net  "})"));
  // value escapes bytes that are not plain text, while value_hex holds each of the 8 bytes, space
  // included, as two lowercase hex digits, so every byte is recoverable.
  EXPECT_EQ(lines[1]["value"], "\\xFF\\xFE caf\\xC3\\xA9");
  EXPECT_EQ(lines[1]["value_hex"], "fffe20636166c3a9");
  EXPECT_EQ(lines[2]["result"], "not-read");
  EXPECT_EQ(lines[2]["error"], "the device answered the read with 4003 (no such option)");
  // A line that was not read has no value key at all, not an empty one.
  EXPECT_FALSE(lines[2].contains("value"));
}

// One refused export command line: a test name, the arguments, and text the error output must
// contain.
struct ExportUsage {
  const char* label;
  std::vector<std::string> args;  // after "--tcp DEV export"; "DIR/" is a scratch folder
  const char* says;
};

// gtest calls PrintTo to show a failing parameter by its label rather than its raw bytes.
void PrintTo(const ExportUsage& c, std::ostream* os) { *os << c.label; }

class ExportUsageErrors : public ::testing::TestWithParam<ExportUsage> {};

TEST_P(ExportUsageErrors, AreRefusedBeforeTheDeviceIsTouched) {
  Emulator device("127.0.0.77", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  WriteFile(dir, "profile.txt", "APN=x\n");
  std::vector<std::string> args{"--tcp", device.Tcp(), "export"};
  for (std::string a : GetParam().args) {
    // A leading DIR is replaced by the scratch folder's path, so DIR/profile.txt names the file
    // written just above, and bare DIR names the folder itself.
    if (a.rfind("DIR", 0) == 0) a = dir.Path() + a.substr(3);
    args.push_back(a);
  }
  const auto run = RunCli(args);
  EXPECT_EQ(run.status, 2) << run.out << run.err;
  EXPECT_TRUE(Has(run.err, GetParam().says)) << run.err;
  EXPECT_EQ(run.out, "");
  // Touched looks for a handshake in the emulator's output, so no connection may have reached it.
  EXPECT_FALSE(device.Touched()) << device.Output();
}

// The lambda names each case after its label, so labels must be unique and valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ExportUsageErrors,
    ::testing::Values(
        ExportUsage{"NoNames", {}, "export: no option names"},
        ExportUsage{"NamesAndProfile",
                    {"APN", "--names-from", "DIR/profile.txt"},
                    "give option names or --names-from, not both"},
        ExportUsage{"CommentName", {"APN", "#x"}, "argument 2: a profile line starting with \"#\""},
        ExportUsage{"SameNameTwice", {"APN", "APN"}, "option APN given twice"},
        ExportUsage{"UnreadableProfile", {"--names-from", "DIR/none.txt"}, "cannot read"},
        ExportUsage{"OutputIsAFolder", {"APN", "--output", "DIR"}, "export: cannot write"}),
    [](const auto& info) { return info.param.label; });

}  // namespace
