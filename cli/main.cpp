// pellmora-cli: the device link from a terminal and from scripts.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <sstream>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/pipe_signal.h"
#include "cli/usage.h"
#include "pellmora/version.h"

namespace {

constexpr char kFooter[] =
    "Exit status: 0 everything asked for was accepted and verified (with --check: every line "
    "was read, whether or not it would change); 2 usage error or bad "
    "input (no device touched); 3 a device could not be connected or its connection was lost; "
    "4 a line was refused, read back different or not read back whole; 5 stopped by Ctrl-C; 6 "
    "the device library could not be loaded; 7 the report (apply) or the output (export) could "
    "not be written. See "
    "docs/cli.md.";

}  // namespace

int main(int argc, char** argv) {
  using namespace cli;
  IgnoreBrokenPipes();
  CLI::App app{
      "pellmora-cli: reads and writes a terminal's options through the device library, "
      "proves each write by reading it back, configures many terminals at once and finds "
      "terminals on a subnet."};
  app.footer(kFooter);
  app.require_subcommand(1);
  app.fallthrough();
  app.formatter(HelpWithConnectionOptions());

  CommonOptions common;
  app.add_option("--tcp", common.tcp, "The device over TCP/IP (port 4370 unless given)")
      ->type_name("ADDRESS[:PORT]");
  app.add_option("--serial", common.serial, "The device on this serial port")->type_name("NAME");
  app.add_option("--device-id", common.deviceId, "Device number on the serial line (default 1)")
      ->type_name("N");
  app.add_option("--baud", common.baud, "Baud rate on the serial line (default 115200)")
      ->type_name("B");
  app.add_option("--timeout", common.timeoutMs,
                 "Time-out of every command sent to the device (default: each command's own, "
                 "1000 or 2000 ms)")
      ->check(CLI::Range(1, 600000))
      ->type_name("MS");
  app.add_flag("--prepare", common.prepare,
               "Flush the ARP cache before TCP/IP, end \"dulvane.dll\" processes before serial");
  app.add_option("--library", common.library,
                 "Device library to use (default: the one beside this program)")
      ->type_name("PATH");
  for (CLI::Option* option : app.get_options())
    if (option != app.get_help_ptr()) option->group(kConnectionGroup);
  app.add_flag("--worker", common.worker)->group("");  // one device of apply or scan
  app.set_version_flag("--version", std::string("pellmora-cli ") + PELLMORA_VERSION,
                       "Print the program's version and exit");

  auto* read = app.add_subcommand("read", "Read options: prints NAME=VALUE lines");
  std::vector<std::string> names;
  read->add_option("NAME", names, "Option names")->required();

  auto* write =
      app.add_subcommand("write", "Write option lines in one exchange, then read every line back");
  std::vector<std::string> lines;
  std::string file;
  write->add_option("LINE", lines, "Option lines NAME=VALUE");
  write->add_option("--file", file, "File with one option line per line ('-': the standard input)")
      ->type_name("FILE");

  auto* modem = app.add_subcommand(
      "modem",
      "Write the five modem lines and read them back; every value is required ('' for "
      "an empty one), on the command line or in --file");
  ModemOptions modemOptions;
  // A value left out would blank the device's setting: none is optional.
  const std::vector<CLI::Option*> modemValues{
      modem->add_option("--apn", modemOptions.apn, "Access point name (or APN= in --file)"),
      modem->add_option("--user", modemOptions.user,
                        "Dial-up user name (or ModemUserName= in --file)"),
      modem->add_option("--password", modemOptions.password,
                        "Dial-up password (or ModemPassword= in --file)"),
      modem->add_option("--dial", modemOptions.dial,
                        "Dial number, not empty or blank (or ModemDialNumber= in --file)")};
  for (CLI::Option* option : modemValues) option->required();
  // With a file the values it lacks are checked once it is read.
  modem
      ->add_option("--file", modemOptions.file,
                   "File of option lines APN=, ModemUserName=, ModemPassword=, "
                   "ModemDialNumber= ('-': the standard input)")
      ->type_name("FILE")
      ->each([&modemValues](const std::string& path) {
        if (!path.empty())
          for (CLI::Option* option : modemValues) option->required(false);
      });

  auto* restart = app.add_subcommand("restart", "Ask the device to restart");

  auto* apply = app.add_subcommand(
      "apply", "Write a profile to every device of a list in parallel, with a report");
  ApplyOptions applyOptions;
  apply->add_option("PROFILE", applyOptions.profile, "File of option lines")->required();
  apply->add_option("--devices", applyOptions.devices, "File with one device per line")
      ->required()
      ->type_name("LIST");
  apply->add_option("--jobs", applyOptions.jobs, "Devices worked on at once (default 4)")
      ->type_name("N");
  apply
      ->add_option("--report", applyOptions.report,
                   "Write the report to FILE: CSV, or with --json the JSON document")
      ->type_name("FILE");

  // Checking, showing changes and JSON output of the commands that write.
  ChangeOptions& change = common.change;
  for (CLI::App* command : {write, modem, apply}) {
    command->add_flag("--check", change.check,
                      "Only read and compare: say per line whether a write would change it; "
                      "nothing is written");
    command->add_flag("--diff", change.showing.diff,
                      "Show the value before and after of each line that changes");
    command->add_flag("--show-secrets", change.showing.secrets,
                      "Show the values of secret options (passwords, keys) instead of ********");
  }
  for (CLI::App* command : {read, write, modem, restart})
    command->add_flag("--json", change.json, "Print one JSON document on the standard output");
  apply->add_flag("--json", change.json,
                  "One JSON document: into the --report FILE, or else on the standard output");

  auto* scan = app.add_subcommand("scan", "List the devices answering in an address range");
  ScanOptions scanOptions;
  scan->add_option("ADDRESSES", scanOptions.addresses,
                   "A.B.C.D/N, A.B.C.D-E.F.G.H or one address (at most a /22 without --force)")
      ->required();
  scan->add_option("--port", scanOptions.port, "TCP port (default 4370)")->type_name("P");
  scan->add_option("--jobs", scanOptions.jobs, "Addresses tried at once (default 16)")
      ->type_name("N");
  scan->add_flag("--force", scanOptions.force, "Allow more than 1024 addresses");
  scan->add_flag("--json", scanOptions.json,
                 "Print one JSON document after the scan instead of the device list");

  auto* exportCommand = app.add_subcommand(
      "export", "Print the device's values as a profile that write --file and apply take back");
  ExportOptions exportOptions;
  exportCommand->add_option("NAME", exportOptions.names, "Option names");
  exportCommand
      ->add_option("--names-from", exportOptions.namesFrom,
                   "The names of this profile's option lines ('-': the standard input)")
      ->type_name("PROFILE");
  exportCommand
      ->add_option("--output", exportOptions.output,
                   "Write to FILE, whole, instead of the standard output")
      ->type_name("FILE");
  exportCommand->add_flag("--json", exportOptions.json, "Print the values as a JSON document");

  auto* ports =
      app.add_subcommand("ports", "List this computer's serial ports, the names --serial takes");
  bool portsJson = false;
  ports->add_flag("--json", portsJson, "Print one JSON document");

  const std::vector<std::string> args = WithEmptyValues(app, argc, argv);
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
    std::fprintf(stderr, "pellmora-cli: %s\nRun with --help for more information.\n",
                 UsageMessage(app, e).c_str());
    return kExitUsage;
  }

  try {
    if (*read) return RunRead(common, names);
    if (*write) return RunWrite(common, lines, file);
    if (*modem) {
      for (CLI::Option* option : modemValues)
        if (option->count() > 0) modemOptions.given.insert(option->get_name());
      return RunModem(common, modemOptions);
    }
    if (*restart) return RunRestart(common);
    if (*apply) return RunApply(common, applyOptions);
    if (*scan) return RunScan(common, scanOptions);
    if (*exportCommand) return RunExport(common, exportOptions);
    if (*ports) return RunPorts(common, portsJson);
  } catch (const InputError& e) {
    // One message per bad line.
    std::istringstream lines(e.what());
    for (std::string line; std::getline(lines, line);)
      std::fprintf(stderr, "pellmora-cli: %s\n", line.c_str());
    return kExitUsage;
  }
  return kExitUsage;
}
