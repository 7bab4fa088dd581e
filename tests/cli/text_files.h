#pragma once
// Small text helpers of the pellmora-cli tests: files in a scratch folder and
// counting in outputs.
#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"
#include "tests/support/text.h"

namespace cli_tests {

inline bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using test_support::Count;
using test_support::Slurp;

// Writes name in dir with text as it stands; returns its path.
inline std::string WriteFile(const test_support::TempDir& dir, const std::string& name,
                             const std::string& text) {
  const std::string path = dir.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The bytes a JSON document's "_hex" field stands for; false when it is not hex.
inline bool FromHex(const std::string& hex, std::string* bytes) {
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (hex.size() % 2 != 0) return false;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out += static_cast<char>(high * 16 + low);
  }
  *bytes = out;
  return true;
}

}  // namespace cli_tests
