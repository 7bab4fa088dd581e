#pragma once
// What the program does with one device, in this process: connect, run the
// exchange, read back, end and close on every way out.
#include <optional>
#include <string>
#include <vector>

#include "cli/option_lines.h"
#include "cli/target.h"
#include "device/Vandrel.h"

namespace cli {

struct LineResult {
  std::string name;
  std::string value;                    // written, or read by the read command
  bool accepted = false;                // the upload counted the line as held
  std::optional<std::string> readBack;  // nothing: the read failed, readCode says how
  bool attempted = true;                // false: skipped after a stop request
  // Without readBack: the device's reply code or the library's TORVAK_FAIL_*
  // code (by default: not answered).
  std::uint16_t readCode = TORVAK_FAIL_TIMEOUT;
  bool cut = false;   // the read filled the read buffer: readBack may lack its end
  bool lost = false;  // not written: the connection was lost before the line went through

  bool Verified() const { return accepted && readBack && !cut && *readBack == value; }
  bool Mismatch() const { return accepted && readBack && !cut && *readBack != value; }
  bool ReadLost() const { return !readBack && Vandrel::ConnectionLost(readCode); }
};

struct DeviceResult {
  bool connected = false;
  bool stopped = false;  // a stop request skipped the lines not yet written
  std::vector<LineResult> lines;

  // A line was not written or not read for a lost connection.
  bool ConnectionLost() const;
  // Where a lost connection cut the upload short: nothing when it did not,
  // else the name of the line before the first one not written (empty when
  // that was the first line).
  std::optional<std::string> LostAfter() const;
  bool Succeeded() const;  // connected, not stopped, and every line verified
};

// Local preparation with prepare, then the library's connection call; the
// handle is also kept in ActiveConnection. 0: no connection.
int Connect(const Target& target, bool prepare);

// The window's exchange (begin, "~OS", upload with probe, retry and pause,
// end), then a second exchange reading every line back. A stop request
// (Ctrl-C) skips the lines not yet written; the exchanges still end and the
// connection closes. A lost connection ends the upload: the line it cut and
// those after it are not written.
DeviceResult WriteLines(const Target& target, const std::vector<OptionLine>& lines, bool prepare);

// One exchange of reads; a read's value is in readBack (accepted is set), or
// why there is none in readCode.
DeviceResult ReadNames(const Target& target, const std::vector<std::string>& names, bool prepare);

// Begin, restart request, end; false when no connection was made.
bool Restart(const Target& target, bool prepare);

}  // namespace cli
