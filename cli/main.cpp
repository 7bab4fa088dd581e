// pellmora-cli: the device link from a terminal and from scripts.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <optional>
#include <sstream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/pipe_signal.h"
#include "cli/usage.h"
#include "pellmora/version.h"

namespace {

// Printed by CLI11 at the end of the --help output, listing the exit statuses.
constexpr char kFooter[] =
    "Exit status: 0 everything asked for was accepted and verified (with --check: every line "
    "was read, whether or not it would change); 2 usage error or bad "
    "input (no device touched); 3 a device could not be connected or its connection was lost; "
    "4 a line was refused, read back different or not read back whole; 5 stopped by Ctrl-C; 6 "
    "the device library could not be loaded; 7 the report (apply) or the output (export) could "
    "not be written. See "
    "docs/cli.md.";

// Parses the command line; an exit status when there is nothing to run
// (help, the version, or a usage error).
std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
  // argp points into args, so args is kept as a named vector that outlives the parse call.
  const std::vector<std::string> args = cli::WithEmptyValues(app, argc, argv);
  std::vector<const char*> argp;
  for (const auto& arg : args) argp.push_back(arg.c_str());
  try {
    app.parse(static_cast<int>(argp.size()), argp.data());
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // One message line, then a hint; no command has run when this status is returned.
    std::fprintf(stderr, "pellmora-cli: %s\nRun with --help for more information.\n",
                 cli::UsageMessage(app, e).c_str());
    return cli::kExitUsage;
  }
  return std::nullopt;
}

// Runs the command given; bad input is a usage error, one message per bad line.
int Run(const std::vector<cli::Command>& commands) {
  try {
    // require_subcommand(1) lets exactly one subcommand be parsed; the loop runs the one whose app
    // was used.
    for (const cli::Command& command : commands)
      if (*command.app) return command.run();
  } catch (const cli::InputError& e) {
    // One InputError may carry several reasons joined by newlines, as when bad lines are gathered,
    // and each is printed with the program's prefix.
    std::istringstream lines(e.what());
    for (std::string line; std::getline(lines, line);)
      std::fprintf(stderr, "pellmora-cli: %s\n", line.c_str());
  }
  return cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace cli;
  // Done before any output, so a reader that quits early cannot end the program mid-run.
  IgnoreBrokenPipes();
  CLI::App app{
      "pellmora-cli: reads and writes a terminal's options through the device library, "
      "proves each write by reading it back, configures many terminals at once and finds "
      "terminals on a subnet."};
  app.footer(kFooter);
  app.require_subcommand(1);
  // fallthrough lets options of the main app, such as the connection options, come after the
  // subcommand's name.
  app.fallthrough();
  app.formatter(HelpWithConnectionOptions());

  CommonOptions common;
  AddConnectionOptions(app, common);
  app.set_version_flag("--version", std::string("pellmora-cli ") + PELLMORA_VERSION,
                       "Print the program's version and exit");
  // In the order --help lists them.
  const std::vector<Command> commands{
      AddRead(app, common),  AddWrite(app, common), AddModem(app, common),  AddRestart(app, common),
      AddApply(app, common), AddScan(app, common),  AddExport(app, common), AddPorts(app, common)};
  // A status here means help, the version or a usage error, and nothing is run.
  if (const auto status = Parse(app, argc, argv)) return *status;
  return Run(commands);
}
