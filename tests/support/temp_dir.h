#pragma once
// A fresh folder for one test or benchmark, removed with everything in it
// afterwards.
#include <string>

namespace test_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return path_; }
  // The path of name inside the folder.
  std::string operator/(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace test_support
