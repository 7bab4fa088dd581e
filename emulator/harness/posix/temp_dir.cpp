// POSIX: a scratch directory made by mkdtemp.
#include <stdlib.h>

#include <filesystem>

#include "emulator/harness/emulator_process.h"

namespace harness {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pellmora-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace harness
