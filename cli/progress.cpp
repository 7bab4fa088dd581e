#include "cli/progress.h"

#include <algorithm>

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
  Print(stderr, "\r\x1b[K" + ProgressText(counts));
  shown_ = true;
}

void Progress::Line(std::FILE* stream, const std::string& text) {
  Clear();
  Print(stream, text + "\n");
}

void Progress::Clear() {
  if (!shown_) return;
  Print(stderr, "\r\x1b[K");
  shown_ = false;
}

void Progress::Print(std::FILE* stream, const std::string& text) {
  if (std::find(failed_.begin(), failed_.end(), stream) != failed_.end()) return;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0)
    failed_.push_back(stream);
}

}  // namespace cli
