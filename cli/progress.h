#pragma once
// What a fleet command shows while it runs: on a terminal one progress line
// rewritten in place, otherwise nothing but the plain lines. An output that
// fails once (its reader gone) gets nothing more; the run goes on.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/fleet.h"

namespace cli {

class Progress {
 public:
  // On a terminal, escape sequences redraw the line where the terminal acts
  // on them (EscapeSequenceMode), otherwise carriage returns and blanks.
  explicit Progress(bool terminal);
  ~Progress() { Clear(); }

  void Show(const FleetCounts& counts);
  // Prints a plain line to the stream, above the progress line.
  void Line(std::FILE* stream, const std::string& text);
  void Clear();

 private:
  void Print(std::FILE* stream, const std::string& text);

  std::optional<EscapeSequenceMode> mode_;  // on a terminal; ends after the line's Clear
  bool terminal_;
  bool escapes_;
  std::size_t shown_ = 0;  // length of the progress line on the terminal, 0 for none
  bool visible_ = false;
  std::vector<std::FILE*> failed_;
};

std::string ProgressText(const FleetCounts& counts);

// What replaces a progress line of shownWidth characters by text (empty:
// clears it, the cursor at the line's start). Without escape sequences the
// rest of a longer old line is overwritten with blanks.
std::string RedrawText(const std::string& text, std::size_t shownWidth, bool escapes);

}  // namespace cli
