#include "platform/serial_ports.h"

#include <cstddef>

namespace platform {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the digit run starting at i.
std::size_t DigitsEnd(const std::string& text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

}  // namespace

bool PortNameLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      // Numbers of any length: leading zeros dropped, then the longer is larger.
      const std::size_t aEnd = DigitsEnd(a, i), bEnd = DigitsEnd(b, j);
      while (i + 1 < aEnd && a[i] == '0') ++i;
      while (j + 1 < bEnd && b[j] == '0') ++j;
      if (aEnd - i != bEnd - j) return aEnd - i < bEnd - j;
      const int order = a.compare(i, aEnd - i, b, j, bEnd - j);
      if (order != 0) return order < 0;
      i = aEnd;
      j = bEnd;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
  return a < b;  // "COM01" and "COM1": still a strict order
}

}  // namespace platform
