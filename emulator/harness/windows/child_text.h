#pragma once
// The text a Windows child process takes and gives: its command line and
// its output, written with CR LF line ends in text mode.
#include <cstddef>
#include <string>

#include "platform/windows/command_line.h"

namespace harness {

// Appends a piece of the child's output to text with CR LF taken as LF, so
// that tests compare it as on POSIX. A CR at the end of text waits for the
// next piece.
inline void AppendOutput(std::string& text, const char* data, std::size_t size) {
  const std::size_t from = text.empty() ? 0 : text.size() - 1;
  text.append(data, size);
  std::size_t to = from;
  for (std::size_t at = from; at < text.size(); ++at) {
    if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') continue;
    text[to++] = text[at];
  }
  text.resize(to);
}

}  // namespace harness
