// ports on this computer, whatever it has: well-formed lines and document,
// the same ports in both, each name one that --serial takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/exit_codes.h"
#include "cli/json_document.h"
#include "cli/target.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/text_files.h"

namespace {

using cli::Json;
using cli_tests::Has;
using cli_tests::RunCli;

// The port names of the text lines: "NAME" or "NAME  # ALIAS...".
std::vector<std::string> TextNames(const std::string& out) {
  std::vector<std::string> names;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // a Windows console's line end
    const auto comment = line.find("  # ");
    names.push_back(line.substr(0, comment));
    EXPECT_FALSE(names.back().empty()) << out;
    EXPECT_EQ(names.back().find(' '), std::string::npos) << line;
  }
  return names;
}

TEST(Ports, ListsThisComputersPortsAsTextAndAsADocument) {
  const auto text = RunCli({"ports"});
  ASSERT_EQ(text.status, 0) << text.err;
  const auto json = RunCli({"ports", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_TRUE(Json::accept(json.out)) << json.out;
  const Json document = Json::parse(json.out);
  EXPECT_EQ(document["schema"], cli::kJsonSchema);
  EXPECT_EQ(document["version"], cli::kJsonSchemaVersion);
  EXPECT_EQ(document["command"], "ports");

  const std::vector<std::string> names = TextNames(text.out);
  ASSERT_TRUE(document["ports"].is_array()) << json.out;
  std::vector<std::string> documentNames;
  for (const Json& port : document["ports"]) {
    documentNames.push_back(port["name"]);
    EXPECT_TRUE(port["aliases"].is_array()) << port;
  }
  EXPECT_EQ(documentNames, names);
  for (const std::string& name : names)
    EXPECT_NO_THROW(cli::MakeSerialTarget(name, cli::kDefaultDeviceId, cli::kDefaultBaud)) << name;
  if (names.empty()) {
    EXPECT_TRUE(Has(text.err, "pellmora-cli: ports: no serial port found")) << text.err;
  } else {
    EXPECT_EQ(text.err, "");
  }
  // The test run's own serial port, when it has one (under Wine, COM15
  // leads to an emulator's pseudo-terminal).
  if (const char* port = std::getenv("PELLMORA_TEST_COM")) {
    EXPECT_NE(std::find(names.begin(), names.end(), port), names.end()) << port << "\n" << text.out;
  }
}

TEST(Ports, TakesNoDevice) {
  const auto run = RunCli({"--tcp", "127.0.0.1", "ports"});
  EXPECT_EQ(run.status, cli::kExitUsage);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Has(run.err, "it takes no --tcp or --serial")) << run.err;
}

}  // namespace
