#pragma once
// Windows passes a child one command line, which the child's C runtime
// splits into arguments again.
#include <cstddef>
#include <string>
#include <vector>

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

// The command line of a child: the program and its arguments, each quoted.
inline std::string CommandLine(const std::vector<std::string>& argv) {
  std::string line;
  for (const auto& arg : argv) {
    if (!line.empty()) line += ' ';
    line += QuotedArgument(arg);
  }
  return line;
}

}  // namespace platform
