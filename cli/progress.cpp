#include "cli/progress.h"

#include <cstdio>

namespace cli {

std::string ProgressText(const FleetCounts& c) {
  std::string text = "ok " + std::to_string(c.ok) + ", failed " + std::to_string(c.failed) +
                     ", running " + std::to_string(c.running) + ", remaining " +
                     std::to_string(c.remaining);
  if (c.secondsLeft >= 0)
    text += ", about " + std::to_string(static_cast<long>(c.secondsLeft + 0.5)) + " s left";
  return text;
}

void Progress::Show(const FleetCounts& counts) {
  if (!terminal_) return;
  std::fprintf(stderr, "\r\x1b[K%s", ProgressText(counts).c_str());
  std::fflush(stderr);
  shown_ = true;
}

void Progress::Line(std::FILE* stream, const std::string& text) {
  Clear();
  std::fprintf(stream, "%s\n", text.c_str());
  std::fflush(stream);
}

void Progress::Clear() {
  if (!shown_) return;
  std::fprintf(stderr, "\r\x1b[K");
  std::fflush(stderr);
  shown_ = false;
}

}  // namespace cli
