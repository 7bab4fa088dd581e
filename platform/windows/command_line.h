#pragma once
// Windows passes a child one command line, which the child's C runtime
// splits into arguments again.
#include <cstddef>
#include <string>

namespace platform {

// One argument as the C runtime splits a command line: quoted, with the
// backslashes before a quote doubled.
inline std::string QuotedArgument(const std::string& arg) {
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    out.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, '\\');
  out += '"';
  return out;
}

}  // namespace platform
