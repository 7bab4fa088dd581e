#pragma once
// A settings file in a fresh folder, and helpers to read and write it raw.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/error.h"
#include "platform/ini.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"

namespace platform {

using test_support::Slurp;
using test_support::TempDir;

inline void Put(const std::string& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

inline std::string WriteError(const std::string& path, const std::string& key = "Port") {
  try {
    WriteProfileString(path, "Config", key, "1");
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

class IniFile : public ::testing::Test {
 protected:
  TempDir dir;
  std::string path = dir / "options.ini";
};

}  // namespace platform
