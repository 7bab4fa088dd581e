// Settings files on POSIX file systems: pipes, permissions, symbolic links,
// an ordinary user's rights.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "ini_fixture.h"
#include "platform/file_io.h"
#include "tests/support/ordinary_user.h"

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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST_F(IniFile, WriteThroughSymbolicLinkChangesTheTargetAndKeepsTheLink) {
  const std::string target = dir / "real.ini";
  Put(target, "[Config]\r\nPort=1\r\n");
  std::filesystem::create_symlink(target, path);
  WriteProfileString(path, "Config", "Port", "2");
  EXPECT_TRUE(std::filesystem::is_symlink(path));
  EXPECT_EQ(Slurp(target), "[Config]\r\nPort=2\r\n");
}

// Root may write anything, so the user whose rights count is an ordinary one.
TEST_F(IniFile, FileTheUserMayNotWriteIsNotWritten) {
  if (const auto why = test_support::ordinary_user::Unavailable(
          std::filesystem::path(dir.Path()).parent_path().string(), X_OK);
      !why.empty())
    GTEST_SKIP() << why;
  test_support::ordinary_user::GiveTo(dir.Path(), 0777);  // the folder would allow a rename
  struct Case {
    unsigned mode;
    bool writable;
  } cases[] = {{0444, false}, {0644, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Put(path, "[Config]\r\nPort=9\r\n");
    test_support::ordinary_user::GiveTo(path, c.mode);
    const int result = test_support::ordinary_user::Run([&] {
      const std::string error = WriteError(path);
      if (error == "(no error)") return 0;
      return error == "Unable to write to " + path ? 1 : 2;
    });
    EXPECT_EQ(result, c.writable ? 0 : 1);
    EXPECT_EQ(Slurp(path), c.writable ? "[Config]\r\nPort=1\r\n" : "[Config]\r\nPort=9\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << "the mode is kept";
  }
}

// Through a link the write reaches a regular file only: a folder, a pipe or
// nothing at the far end refuses it and leaves the link alone. (Only files
// of the test's own: a failing case must not replace anything else.)
TEST_F(IniFile, LinkToAnythingButARegularFileIsRefused) {
  const std::string pipe = dir / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder");
  const std::string targets[] = {pipe, dir / "folder", dir / "missing.ini"};
  for (const auto& target : targets) {
    SCOPED_TRACE(target);
    std::filesystem::remove(path);
    std::filesystem::create_symlink(target, path);
    EXPECT_EQ(WriteError(path), "Unable to write to " + path);
    EXPECT_FALSE(ReplaceFileAtomically(path, "x"));
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_EQ(std::filesystem::read_symlink(path), target);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.ini"));
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
  EXPECT_FALSE(ReplaceFileAtomically(pipe, "x")) << "nor is a pipe itself replaced";
  EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

}  // namespace
}  // namespace platform
