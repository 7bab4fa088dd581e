// The wireless upload's settings file on POSIX. (On Windows a new file takes
// the folder's inherited access list.)
#include <sys/stat.h>

#include "wireless_upload_fixture.h"

namespace app_tests {
namespace {

TEST_F(WirelessUpload, NewOptionsFileIsItsOwnersOnly) {
  ASSERT_FALSE(OptionsFileExists());
  Ready().SetBitB->click();
  struct stat st {};
  ASSERT_EQ(stat(BesideExecutable("options.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace app_tests
