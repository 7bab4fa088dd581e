/*
 * Builds the progress line's text and writes it to the error output, redrawn in place. Show
 * records the widest line drawn so far in shown_, so a later redraw without escape sequences can
 * blank out the old line's longer tail. Clear erases the line before Line prints a plain line.
 * Every write goes through Print, which stops writing to a stream for good once a write or flush
 * to it fails.
 */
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

std::string RedrawText(const std::string& text, std::size_t shownWidth, bool escapes) {
  if (escapes) return "\r\x1b[K" + text;
  // Example: with an old width of 30 and new text of 22 characters, eight blanks cover the old
  // tail.
  const std::size_t blanks = shownWidth > text.size() ? shownWidth - text.size() : 0;
  std::string out = "\r" + text + std::string(blanks, ' ');
  if (text.empty()) out += '\r';
  return out;
}

Progress::Progress(bool terminal) : terminal_(terminal), escapes_(false) {
  if (!terminal) return;
  mode_.emplace();
  escapes_ = mode_->On();
}

void Progress::Show(const FleetCounts& counts) {
  if (!terminal_) return;
  const std::string text = ProgressText(counts);
  Print(stderr, RedrawText(text, shown_, escapes_));
  shown_ = std::max(shown_, text.size());
  visible_ = true;
}

void Progress::Line(std::FILE* stream, const std::string& text) {
  Clear();
  Print(stream, text + "\n");
}

void Progress::Clear() {
  if (!visible_) return;
  Print(stderr, RedrawText("", shown_, escapes_));
  shown_ = 0;
  visible_ = false;
}

void Progress::Print(std::FILE* stream, const std::string& text) {
  if (std::find(failed_.begin(), failed_.end(), stream) != failed_.end()) return;
  if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0)
    failed_.push_back(stream);
}

}  // namespace cli
