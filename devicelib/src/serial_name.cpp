/*
 * Accepts four to eight characters, "COM" in any case followed by decimal digits, and returns
 * their value.
 */
#include "serial_name.h"

#include <cctype>

namespace devicelib {

std::optional<unsigned long> ComPortNumber(std::string_view name) {
  if (name.size() < 4 || name.size() > 8) return std::nullopt;
  for (std::size_t i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return std::nullopt;
  unsigned long n = 0;
  for (char c : name.substr(3)) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<unsigned long>(c - '0');
  }
  // Rejects "COM0" and leading zeros such as "COM07".
  if (n == 0 || name[3] == '0') return std::nullopt;
  return n;
}

}  // namespace devicelib
