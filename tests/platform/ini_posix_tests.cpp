// Settings files on POSIX file systems: pipes, permissions, symbolic links.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ini_fixture.h"

namespace platform {
namespace {

TEST_F(IniFile, PipeInPlaceOfTheFileGivesDefaultWithoutBlocking) {
  const std::string pipe = dir / "pipe.ini";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(ReadProfileString(pipe, "Config", "Port", "d"), "d");
  EXPECT_THROW(WriteProfileString(pipe, "Config", "Port", "1"), Error);
}

TEST_F(IniFile, WriteLeavesNoTemporaryAndKeepsPermissions) {
  Put(path, "[Config]\nPort=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  WriteProfileString(path, "Config", "Port", "2");
  EXPECT_EQ(Slurp(path), "[Config]\nPort=2\n");
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(IniFile, WriteThroughSymbolicLinkChangesTheTargetAndKeepsTheLink) {
  const std::string target = dir / "real.ini";
  Put(target, "[Config]\r\nPort=1\r\n");
  std::filesystem::create_symlink(target, path);
  WriteProfileString(path, "Config", "Port", "2");
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Slurp(target), "[Config]\r\nPort=2\r\n");
}

}  // namespace
}  // namespace platform
