#pragma once
// Small text helpers of the pellmora-cli tests: files in a scratch folder and
// counting in outputs.
#include <fstream>
#include <sstream>
#include <string>

#include "emulator/harness/emulator_process.h"

namespace cli_tests {

inline bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

inline int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Writes name in dir with text as it stands; returns its path.
inline std::string WriteFile(const harness::TempDir& dir, const std::string& name,
                             const std::string& text) {
  const std::string path = dir.Path() + "/" + name;
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace cli_tests
