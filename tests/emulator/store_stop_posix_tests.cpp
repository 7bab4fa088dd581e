// Stopped by a signal, the emulator folds its journal in: one store file.
// (On Windows the harness ends the emulator at once, as a kill.)
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/devicelib/abi_client.h"

namespace {

using torvak_client::EmulatorTest;

TEST_F(EmulatorTest, StopLeavesTheStoreAsOneFile) {
  StartEmulator({"--quiet"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  ASSERT_EQ(torvak_client::Write(h, "APN=made the store"), TORVAK_REPLY_OK);
  ASSERT_EQ(torvak_client::Write(h, "SSID=net"), TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
  const std::string journal = StorePath() + ".journal";
  ASSERT_TRUE(std::filesystem::exists(journal)) << "the second write was journaled";
  EXPECT_EQ(emulator_.Stop(SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::exists(journal));
  std::ifstream in(StorePath(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(text.substr(text.find('\n') + 1), "APN=made the store\nSSID=net\n");
}

}  // namespace
