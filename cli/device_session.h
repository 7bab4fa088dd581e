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
  bool sent = false;  // a write went out now: the device did not hold the value already
  // What the device held before; nothing: the option was not there, or
  // (beforeKnown false) the read before the write failed.
  std::optional<std::string> before = std::nullopt;
  bool beforeKnown = true;

  bool Verified() const { return accepted && readBack && !cut && *readBack == value; }
  bool Mismatch() const { return accepted && readBack && !cut && *readBack != value; }
  bool ReadLost() const { return !readBack && Vandrel::ConnectionLost(readCode); }
  // Written now and taken by the device.
  bool Written() const { return sent && accepted; }

  // A check's line (read, not written): the device holds the value, would
  // have it changed (a different value, or no such option), or was not read.
  bool Unchanged() const { return readBack && !cut && *readBack == value; }
  bool WouldChange() const {
    return readBack ? !cut && *readBack != value : readCode == TORVAK_REPLY_NO_SUCH_OPTION;
  }
};

struct DeviceResult {
  bool connected = false;
  bool stopped = false;  // a stop request skipped the lines not yet written
  bool check = false;    // the lines were read and compared, not written
  std::vector<LineResult> lines;

  // A line was written now (a check: would be).
  bool Changed() const;
  bool LineChanged(const LineResult& line) const {
    return check ? line.WouldChange() : line.Written();
  }

  // A line was not written or not read for a lost connection.
  bool ConnectionLost() const;
  // Where a lost connection cut the upload short: nothing when it did not,
  // else the name of the line before the first one not written (empty when
  // that was the first line).
  std::optional<std::string> LostAfter() const;
  // Connected, not stopped, and every line verified (a check: every line read whole).
  bool Succeeded() const;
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

// One exchange of reads comparing each line's value with the device's, byte
// for byte, without writing anything (check is set).
DeviceResult CheckLines(const Target& target, const std::vector<OptionLine>& lines, bool prepare);

// Begin, restart request, end; false when no connection was made.
bool Restart(const Target& target, bool prepare);

}  // namespace cli
