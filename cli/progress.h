#pragma once
// What a fleet command shows while it runs: on a terminal one progress line
// rewritten in place, otherwise nothing but the plain lines. An output that
// fails once (its reader gone) gets nothing more; the run goes on.
#include <cstdio>
#include <string>
#include <vector>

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
  void Print(std::FILE* stream, const std::string& text);

  bool terminal_;
  bool shown_ = false;
  std::vector<std::FILE*> failed_;
};

std::string ProgressText(const FleetCounts& counts);

}  // namespace cli
