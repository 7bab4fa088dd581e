/*
 * Maps a line's result flags to the fixed words and problem texts shown for it; a check has its
 * own set of words.
 */
#include "cli/line_words.h"

namespace cli {

std::string LineWord(const DeviceResult& result, const LineResult& line) {
  if (result.check)
    return line.Unchanged() ? "unchanged" : line.WouldChange() ? "would-change" : "not-read";
  // Order matters: a lost or unattempted line reads "not-written" whatever its other flags say.
  if (line.lost || !line.attempted) return "not-written";
  if (!line.accepted) return "refused";
  if (line.Verified()) return "verified";
  return line.Mismatch() ? "mismatch" : "not-verified";
}

std::string ReadLineWord(const LineResult& line) {
  return line.readBack && !line.cut ? "ok" : "not-read";
}

std::string LineProblem(const DeviceResult& result, const LineResult& line) {
  if (result.check) {
    if (line.Unchanged() || line.WouldChange()) return "";
    if (line.ReadLost()) return "not read (connection lost)";
    return line.readBack ? "not read whole" : "not read";
  }
  // Each test assumes the earlier ones failed, so a refused line is never reported as a mismatch.
  if (line.lost) return "not written";
  if (!line.attempted) return "not written (stopped)";
  if (!line.accepted) return "refused";
  if (line.ReadLost()) return "not read back (connection lost)";
  if (!line.readBack) return "not read back";
  if (line.cut) return "not read back whole";
  if (line.Mismatch()) return "read back a different value";
  return "";
}

}  // namespace cli
