/*
 * Reads a file whole, in binary, and counts the occurrences of a piece of text.
 */
#include "tests/support/text.h"

#include <fstream>
#include <iterator>

namespace test_support {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  // The next search starts one past the last match, so "aa" occurs twice in "aaa". An empty part
  // counts text.size()+1 times.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace test_support
