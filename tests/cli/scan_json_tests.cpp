// scan --json: one document after the scan, the devices in address order.
#include <gtest/gtest.h>

#include "cli/json_document.h"
#include "emulator/harness/local_socket.h"
#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using cli::Json;
using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;

Json Found(const std::string& device, const Json& os) {
  return Json{{"device", device}, {"result", "ok"}, {"changed", false}, {"os", os}};
}

TEST(ScanJson, OneDocumentWithEveryDeviceAndItsOs) {
  int port = 0;
  {
    harness::LocalSocket probe(false);
    port = probe.port;
  }
  // Started out of address order; .7 never answers reads, so its "~OS" is null.
  Emulator last("127.0.0.21", {"--os", "Linux 3.0 #1"}, port);
  Emulator first("127.0.0.3", {}, port);
  Emulator mute("127.0.0.7", {"--no-reply", "11"}, port);
  ASSERT_TRUE(first.Started() && mute.Started() && last.Started());
  const std::string p = std::to_string(port);

  const auto run =
      RunCli({"--timeout", "300", "scan", "127.0.0.0/27", "--port", p, "--jobs", "8", "--json"});
  EXPECT_EQ(run.status, 0) << run.err;
  Json expected = cli::JsonDocument("scan");
  expected["devices"] = Json::array({Found("127.0.0.3:" + p, ""), Found("127.0.0.7:" + p, nullptr),
                                     Found("127.0.0.21:" + p, "Linux 3.0 #1")});
  ASSERT_TRUE(Json::accept(run.out)) << run.out;
  EXPECT_EQ(Json::parse(run.out), expected);
  EXPECT_EQ(run.out, cli::DumpDocument(expected)) << "one document and nothing else";

  // Nothing found: still the one document, the message on the error output.
  const auto none = RunCli({"scan", "127.0.0.40-127.0.0.42", "--port", p, "--json"});
  EXPECT_EQ(none.status, 3);
  Json empty = cli::JsonDocument("scan");
  empty["devices"] = Json::array();
  EXPECT_EQ(none.out, cli::DumpDocument(empty));
  EXPECT_TRUE(Has(none.err, "no device answered at the 3 addresses")) << none.err;
}

}  // namespace
