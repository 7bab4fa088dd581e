/*
 * Makes a folder under the system temp directory with a random name, open only to its owner, and
 * removes it with all its contents on destruction. operator/ builds paths inside it.
 */
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <random>

namespace test_support {

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  // create_directory is false when the name is taken: try another.
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    // Up to 100 random names are tried; if all are taken, Path() stays empty.
    const fs::path candidate = base / ("pellmora-" + std::to_string(random()));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) {
      fs::permissions(candidate, fs::perms::owner_all, ec);
      path_ = candidate.string();
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // Removal errors land in ec and are ignored.
  if (!path_.empty()) fs::remove_all(path_, ec);
}

std::string TempDir::operator/(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

}  // namespace test_support
