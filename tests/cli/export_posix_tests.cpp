// export's output file on POSIX: one holding a password is its owner's only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::Emulator;
using cli_tests::RunCli;
using cli_tests::WriteFile;

// Only the permission bits are kept; a failed stat gives 0, which matches neither expected mode.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

TEST(ExportFile, HoldingASecretIsReadableByItsOwnerOnly) {
  Emulator device("127.0.0.78", {});
  ASSERT_TRUE(device.Started());
  ASSERT_EQ(RunCli({"--tcp", device.Tcp(), "write", "APN=cmnet", "ModemPassword=s3cret"}).status,
            0);
  test_support::TempDir dir;
  const std::string output = WriteFile(dir, "site.txt", "APN=before\n");
  // Starting from 0644 shows that an export with no secret keeps the mode, and makes the later
  // change to 0600 visible.
  ASSERT_EQ(::chmod(output.c_str(), 0644), 0);
  EXPECT_EQ(RunCli({"--tcp", device.Tcp(), "export", "APN", "--output", output}).status, 0);
  EXPECT_EQ(ModeOf(output), 0644u);  // no secret: the file's mode is kept
  // Adding ModemPassword, written at the start, makes the file hold a secret, so export narrows it
  // to owner-only.
  EXPECT_EQ(
      RunCli({"--tcp", device.Tcp(), "export", "APN", "ModemPassword", "--output", output}).status,
      0);
  EXPECT_EQ(ModeOf(output), 0600u);
}

}  // namespace
