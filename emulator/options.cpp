/*
 * Parses the emulator's command line with CLI11 into an Options record, including the device's
 * fault settings, and splits HOST:PORT text. Values that CLI11 cannot check alone are read into
 * locals first and converted after parsing: the idle time-out, the device number and the fault
 * lists. ParseOptions returns -1 to go on, or else the exit code for help, version or a bad
 * option.
 */
#include "emulator/options.h"

#include <CLI/CLI.hpp>
#include <cmath>

#include "emulator/faults.h"
#include "pellmora/version.h"
#include "protocol/codes.h"

namespace emulator {

// Splits at the last colon, so an IPv6 address keeps its own colons; e.g. "[::1]:4370" gives host
// "::1" and port 4370, while ":80" and "host:" are rejected.
bool SplitHostPort(const std::string& text, std::string* host, unsigned short* port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  std::string h = text.substr(0, colon);
  // Brackets are stripped only around something, so "[]" of size 2 stays as it is.
  if (h.size() > 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  const std::string p = text.substr(colon + 1);
  // At most five digits keeps stoi from overflowing, and an empty port was refused above, so stoi
  // always sees at least one digit.
  if (p.size() > 5 || p.find_first_not_of("0123456789") != std::string::npos) return false;
  const int value = std::stoi(p);
  if (value > 65535) return false;
  *host = h;
  *port = static_cast<unsigned short>(value);
  return true;
}

int ParseOptions(int argc, char** argv, Options* o) {
  CLI::App app{
      "device-emulator: plays one network terminal for the Pellmora tool and the Vandrel "
      "device library, over TCP, a serial tty or a pseudo-terminal."};
  // Fault options write straight into the device's Faults, except those needing parsing, which
  // collect their text first.
  Faults& f = o->device.faults;
  std::vector<std::string> failWrites, misstores;
  std::vector<int> noReply, delayCodes;
  int deviceNumber = 1;
  double idleSeconds = 60;

  app.add_option("--tcp", o->tcp,
                 "Listen on HOST:PORT (numeric address; port 0 picks a free one). Default "
                 "127.0.0.1:4370; with --serial or --pty only when given")
      ->type_name("HOST:PORT");
  auto* serial = app.add_option("--serial", o->serial, "Serve an existing tty, e.g. /dev/ttyS0")
                     ->type_name("PATH");
  app.add_option("--baud", o->baud, "Baud rate for --serial (default 115200)")->type_name("N");
  auto* pty = app.add_option("--pty", o->pty,
                             "Create a pseudo-terminal and make LINK a symlink to its device; "
                             "clients open LINK as a serial port. One emulator per LINK")
                  ->type_name("LINK");
  // Giving both --serial and --pty becomes a parse error reported by CLI11.
  serial->excludes(pty);
  app.add_option("--device-number", deviceNumber,
                 "Device number this terminal answers to (0..65535, default 1)")
      ->check(CLI::Range(0, 65535))
      ->type_name("N");
  app.add_option("--store", o->store,
                 "File keeping the options across restarts (default device-options.txt)")
      ->type_name("FILE");
  app.add_option("--os", o->device.os,
                 "Value of the read-only option \"~OS\" (default empty). Empty or NONE: hidden "
                 "option lines arrive encoded and are decoded; anything else: taken in clear")
      ->type_name("VALUE");
  app.set_version_flag("--version", std::string("device-emulator ") + PELLMORA_VERSION,
                       "Print the program's version and exit");
  app.add_flag("--quiet", o->quiet, "No log line per command or connection");
  app.add_flag("--dump", o->dump, "Print the store as name=value lines (escaped) and exit");
  auto* idle =
      app.add_option("--idle-timeout", idleSeconds,
                     "Drop a connection (end a serial session) idle this many seconds, 0 to 86400, "
                     "fractions allowed; 0: never (default 60)")
          ->type_name("SECONDS");
  app.add_option("--fail-write", failWrites,
                 "Fault: answer writes of option NAME with an error; NAME:N only the first N "
                 "attempts (repeatable)")
      ->type_name("NAME[:N]");
  app.add_option("--misstore", misstores,
                 "Fault: acknowledge writes of option NAME but store VALUE instead (repeatable)")
      ->type_name("NAME=VALUE");
  app.add_option("--no-reply", noReply, "Fault: never answer command CODE (repeatable)")
      ->check(CLI::Range(0, 65535))
      ->type_name("CODE");
  app.add_option("--delay", f.delayMs, "Fault: hold every reply back MS milliseconds")
      ->check(CLI::NonNegativeNumber)
      ->type_name("MS");
  app.add_option("--delay-code", delayCodes,
                 "Restrict --delay to command CODE (repeatable; default: all but the handshake)")
      ->check(CLI::Range(0, 65535))
      ->type_name("CODE");
  app.add_option("--refuse-connections", f.refuseConnections,
                 "Fault: close the first N TCP connections right after accepting them")
      ->check(CLI::NonNegativeNumber)
      ->type_name("N");
  app.add_option("--close-after", f.closeAfter,
                 "Fault: close a connection after answering K commands (0: never)")
      ->check(CLI::NonNegativeNumber)
      ->type_name("K");
  app.footer(
      "Command codes: 11 read, 12 write, 1003 begin, 1002 end, 1014 final end, 1004 "
      "restart, " +
      std::to_string(protocol::kHello) + " handshake. See docs/emulator.md.");

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help, version or error message and returns its exit code, which is zero
    // for --help and --version.
    return app.exit(e);
  }
  // Checked here rather than by a range check, which lets NaN through.
  if (!std::isfinite(idleSeconds) || idleSeconds < 0 || idleSeconds > kMaxIdleTimeoutSeconds) {
    std::fprintf(stderr, "device-emulator: --idle-timeout: SECONDS must be from 0 to 86400: %s\n",
                 idle->as<std::string>().c_str());
    // Exit code 2, as for the malformed fault options below.
    return 2;
  }
  // A positive time-out stays positive, however small.
  o->idleTimeout = std::chrono::milliseconds(
      idleSeconds > 0 ? std::max(1LL, std::llround(idleSeconds * 1000.0)) : 0LL);
  // Tells main whether to listen on TCP beside --serial or --pty, which the default --tcp text
  // alone cannot show.
  o->tcpGiven = app.count("--tcp") > 0;
  // Range-checked to 0..65535 above, so the cast keeps the value.
  o->device.number = static_cast<std::uint16_t>(deviceNumber);
  for (const auto& text : failWrites) {
    const auto fault = ParseWriteFault(text);
    if (!fault) {
      std::fprintf(stderr, "device-emulator: --fail-write: not NAME or NAME:N: %s\n", text.c_str());
      return 2;
    }
    // Repeating a NAME replaces its earlier count, so the last one given wins.
    f.failWrites[fault->name] = fault->count;
  }
  for (const auto& text : misstores) {
    const auto fault = ParseMisstore(text);
    if (!fault) {
      std::fprintf(stderr, "device-emulator: --misstore: not NAME=VALUE: %s\n", text.c_str());
      return 2;
    }
    // The last --misstore given for a name wins.
    f.misstore[fault->first] = fault->second;
  }
  // Codes were range-checked, so the casts lose nothing, and repeated codes collapse in the sets.
  for (int c : noReply) f.noReply.insert(static_cast<std::uint16_t>(c));
  for (int c : delayCodes) f.delayCodes.insert(static_cast<std::uint16_t>(c));
  // -1: everything parsed, and main goes on running.
  return -1;
}

}  // namespace emulator
