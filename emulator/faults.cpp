/*
 * Parses fault options. ParseWriteFault reads a trailing colon and one to eight digits as a count,
 * so "a:b:3" names "a:b" with count 3, while "x:" or a longer number keeps the whole text as the
 * name with count -1.
 */
#include "emulator/faults.h"

namespace emulator {

std::optional<WriteFault> ParseWriteFault(const std::string& text) {
  const std::size_t colon = text.rfind(':');
  if (colon != std::string::npos && colon + 1 < text.size() &&
      text.find_first_not_of("0123456789", colon + 1) == std::string::npos &&
      text.size() - colon <= 9) {
    if (colon == 0) return std::nullopt;
    return WriteFault{text.substr(0, colon), std::stoi(text.substr(colon + 1))};
  }
  if (text.empty()) return std::nullopt;
  return WriteFault{text, -1};
}

std::optional<std::pair<std::string, std::string>> ParseMisstore(const std::string& text) {
  const std::size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  return std::make_pair(text.substr(0, eq), text.substr(eq + 1));
}

}  // namespace emulator
