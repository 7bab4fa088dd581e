// The journal's mode: it holds passwords, whatever the store's mode.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "emulator/store.h"
#include "tests/support/temp_dir.h"

namespace {

// Gives the permission and special bits (mask 07777) of path, or 0 when stat fails, so a journal
// that is missing fails the 0600 check instead of passing it.
unsigned Mode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(StoreJournal, JournalIsForItsOwnerOnly) {
  test_support::TempDir dir;
  const std::string file = dir / "s.txt";
  {
    std::ofstream out(file);
    for (int i = 0; i < 20; ++i) out << "Filler" << i << "=" << std::string(40, 'f') << "\n";
  }
  ::chmod(file.c_str(), 0644);
  // With umask 0 a requested creation mode comes through unmasked, so a 0600 journal shows that
  // the store restricted it itself. A umask such as 077 could otherwise give that result. The old
  // umask is restored after the write.
  const mode_t umask = ::umask(0);
  emulator::Store store(file);
  std::string error;
  const bool written = store.Load(&error) && store.Set("ModemPassword", "secret", &error);
  ::umask(umask);
  ASSERT_TRUE(written) << error;
  EXPECT_EQ(Mode(store.Journal().string()), 0600u);
  EXPECT_EQ(Mode(file), 0644u) << "the store keeps its mode";
}

}  // namespace
