/*
 * Checks that ExecutableDirectory gives an absolute folder, ending in the separator, that holds
 * this test program. ExecutablePath must be that folder plus the program's file name, and changing
 * the current folder must not change the answer.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exedir.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using test_support::TempDir;

TEST(ExecutableDirectory, IsThisProgramsFolderWhateverTheCurrentFolder) {
  const std::string here = ExecutableDirectory();
  ASSERT_FALSE(here.empty());
  EXPECT_TRUE(std::filesystem::path(here).is_absolute()) << here;
  EXPECT_EQ(here.back(), std::filesystem::path::preferred_separator);
  EXPECT_TRUE(std::filesystem::exists(here + TEST_PROGRAM_FILE_NAME)) << here;
  EXPECT_EQ(ExecutablePath(), here + TEST_PROGRAM_FILE_NAME);

  TempDir elsewhere;
  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.Path());
  const std::string fromElsewhere = ExecutableDirectory();
  std::filesystem::current_path(cwd);
  EXPECT_EQ(fromElsewhere, here);
}

}  // namespace
}  // namespace platform
