#pragma once
// What the program does with one device, in this process: connect, run the
// exchange, read back, end and close on every way out.
#include <optional>
#include <string>
#include <vector>

#include "cli/option_lines.h"
#include "cli/target.h"

namespace cli {

struct LineResult {
  std::string name;
  std::string value;                    // written, or read by the read command
  bool accepted = false;                // the upload counted the line as held
  std::optional<std::string> readBack;  // nothing: the read was not answered
  bool attempted = true;                // false: skipped after a stop request

  bool Verified() const { return accepted && readBack && *readBack == value; }
  bool Mismatch() const { return accepted && readBack && *readBack != value; }
};

struct DeviceResult {
  bool connected = false;
  bool stopped = false;  // a stop request skipped the lines not yet written
  std::vector<LineResult> lines;

  bool Succeeded() const;  // connected, not stopped, and every line verified
};

// Local preparation with prepare, then the library's connection call; the
// handle is also kept in ActiveConnection. 0: no connection.
int Connect(const Target& target, bool prepare);

// The window's exchange (begin, "~OS", upload with probe, retry and pause,
// end), then a second exchange reading every line back. A stop request
// (Ctrl-C) skips the lines not yet written; the exchanges still end and the
// connection closes.
DeviceResult WriteLines(const Target& target, const std::vector<OptionLine>& lines, bool prepare);

// One exchange of reads; a read's value is in readBack (accepted is set).
DeviceResult ReadNames(const Target& target, const std::vector<std::string>& names, bool prepare);

// Begin, restart request, end; false when no connection was made.
bool Restart(const Target& target, bool prepare);

}  // namespace cli
