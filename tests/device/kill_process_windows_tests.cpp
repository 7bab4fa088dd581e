// KillProcessByName against copies of a sleeping program this test starts
// itself; each copy is ended through its own handle at the latest.
#include <windows.h>

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "device/Vandrel.h"
#include "platform/exedir.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

class Sleepers : public ::testing::Test {
 protected:
  ~Sleepers() override {
    for (const HANDLE process : started_) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }

  // Starts a copy of the sleeper as <folder>/<name>; names differing only in
  // case need folders of their own.
  HANDLE Start(const std::string& folder, const std::string& name) {
    const fs::path copy = fs::path(dir_.Path()) / folder / name;
    fs::create_directories(copy.parent_path());
    fs::copy_file(platform::ExecutableDirectory() + "test_sleeper.exe", copy);
    std::string commandLine = "\"" + copy.string() + "\" 30";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(copy.string().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        DETACHED_PROCESS, nullptr, nullptr, &startup, &info))
      return nullptr;
    CloseHandle(info.hThread);
    started_.push_back(info.hProcess);
    return info.hProcess;
  }

  static bool EndsWithin(HANDLE process, DWORD milliseconds) {
    return WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0;
  }

  TempDir dir_;
  std::vector<HANDLE> started_;
};

TEST_F(Sleepers, EndsEveryMatchInAnyCaseAndSparesLongerNames) {
  const HANDLE plain = Start("a", "dulvane.dll");
  const HANDLE capitals = Start("b", "DULVANE.DLL");
  const HANDLE longer = Start("c", "xdulvane.dll");
  ASSERT_TRUE(plain && capitals && longer);

  EXPECT_EQ(Vandrel::KillProcessByName("dulvane.dll"), 1);
  EXPECT_TRUE(EndsWithin(plain, 5000));
  EXPECT_TRUE(EndsWithin(capitals, 5000));
  EXPECT_FALSE(EndsWithin(longer, 0)) << "xdulvane.dll must survive";
}

TEST(KillProcessByName, NothingMatchingGivesZero) {
  EXPECT_EQ(Vandrel::KillProcessByName("no-such-program-pellmora.exe"), 0);
}

}  // namespace
