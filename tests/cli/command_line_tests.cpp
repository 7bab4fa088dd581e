// The command line itself: unknown commands, each command's help, and
// messages about long arguments.
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::Has;
using cli_tests::RunCli;

constexpr char kCommands[] =
    "the commands are read, write, modem, restart, apply, scan, export, ports";

TEST(CommandLine, AnUnknownCommandIsNamedWithTheCommands) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"raed", "APN"}, {"--tcp", "127.0.0.1", "raed", "APN"}}) {
    const auto run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Has(run.err, "pellmora-cli: unknown command \"raed\"; " + std::string(kCommands)))
        << run.err;
  }
  const auto none = RunCli({"--tcp", "127.0.0.1"});
  EXPECT_EQ(none.status, 2);
  EXPECT_TRUE(Has(none.err, "no command given; " + std::string(kCommands))) << none.err;
}

// The connection options are the main program's, given before or after the
// command name; every command's help lists them.
TEST(CommandLine, EveryCommandsHelpShowsTheConnectionOptions) {
  for (const char* command : {"read", "write", "modem", "restart", "apply", "scan", "export"}) {
    const auto run = RunCli({command, "--help"});
    EXPECT_EQ(run.status, 0) << command;
    for (const char* option : {"--tcp ADDRESS[:PORT]", "--serial NAME", "--device-id N", "--baud B",
                               "--timeout MS", "--prepare", "--library PATH"})
      EXPECT_TRUE(Has(run.out, option)) << command << " lacks " << option << ":\n" << run.out;
  }
}

// The version line is the project's one version; it needs neither a command
// nor a device.
TEST(CommandLine, VersionPrintsTheProjectVersion) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--version"}, {"--tcp", "127.0.0.1", "--version"}}) {
    const auto run = RunCli(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // One line (the Windows console may end it with \r\n).
    const auto end = run.out.find_first_of("\r\n");
    EXPECT_EQ(run.out.substr(0, end), std::string("pellmora-cli ") + PELLMORA_EXPECTED_VERSION);
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

// Far too much to echo, yet within a Windows command line's 32767 characters.
TEST(CommandLine, MessagesQuoteOnlyTheStartOfALongArgument) {
  const std::string huge(20'000, '7');
  for (const auto& args :
       std::vector<std::vector<std::string>>{{huge},
                                             {"--tcp", huge, "read", "APN"},
                                             {"read", "--tcp", "127.0.0.1", huge},
                                             {"--tcp", "127.0.0.1", "write", huge + "=x"},
                                             {"scan", huge},
                                             {"scan", "127.0.0.1", "--port", huge},
                                             {"apply", "p", "--devices", "d", "--jobs", huge}}) {
    const auto run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.size();
    EXPECT_TRUE(Has(run.err, "(cut: the first ")) << run.err.substr(0, 400);
    EXPECT_LT(run.err.size(), 400u) << run.err.substr(0, 400);
  }
}

}  // namespace
