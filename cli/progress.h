#pragma once
// What a fleet command shows while it runs: on a terminal one progress line
// rewritten in place, otherwise nothing but the plain lines.
#include <string>

#include "cli/fleet.h"

namespace cli {

class Progress {
 public:
  explicit Progress(bool terminal) : terminal_(terminal) {}
  ~Progress() { Clear(); }

  void Show(const FleetCounts& counts);
  // Prints a plain line to the stream, above the progress line.
  void Line(std::FILE* stream, const std::string& text);
  void Clear();

 private:
  bool terminal_;
  bool shown_ = false;
};

std::string ProgressText(const FleetCounts& counts);

}  // namespace cli
