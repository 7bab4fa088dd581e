/*
 * Binds the options shared by every command to CommonOptions fields on the top-level app. Also
 * adds the per-command flags that steer writing and output. CLI11 stores parsed values straight
 * into these fields, so the caller's CommonOptions must live until the commands run.
 */
#include "cli/command_line.h"
#include "cli/usage.h"

namespace cli {

void AddConnectionOptions(CLI::App& app, CommonOptions& common) {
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
  // Puts every option added so far, except help, under the connection heading. --worker is added
  // afterwards so it stays in the empty group, which CLI11 hides from help.
  for (CLI::Option* option : app.get_options())
    if (option != app.get_help_ptr()) option->group(kConnectionGroup);
  app.add_flag("--worker", common.worker)->group("");  // one device of apply or scan
}

void AddChangeFlags(CLI::App& command, ChangeOptions& change) {
  command.add_flag("--check", change.check,
                   "Only read and compare: say per line whether a write would change it; "
                   "nothing is written");
  command.add_flag("--diff", change.showing.diff,
                   "Show the value before and after of each line that changes");
  command.add_flag("--show-secrets", change.showing.secrets,
                   "Show the values of secret options (passwords, keys) instead of ********");
}

void AddJsonFlag(CLI::App& command, ChangeOptions& change) {
  // Shares change.json with the other flags, so every command given it writes into the same
  // CommonOptions.
  command.add_flag("--json", change.json, "Print one JSON document on the standard output");
}

}  // namespace cli
