// The emulator with bad start options and stores, a second emulator on its
// store, and values at the size limit.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "protocol/codes.h"
#include "protocol/frame.h"
#include "tests/devicelib/abi_client.h"
#include "tests/support/timing.h"

namespace {

using namespace std::chrono_literals;
using torvak_client::EmulatorTest;

TEST_F(EmulatorTest, BadIdleTimeOutsAndStoresThatAreNoFilesAreRefusedAtStart) {
  const std::string folder = dir_.Path() + "/folder.txt";
  std::filesystem::create_directory(folder);
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"--idle-timeout", "1e300"}, "--idle-timeout"},
      {{"--idle-timeout", "inf"}, "--idle-timeout"},
      {{"--idle-timeout", "nan"}, "--idle-timeout"},
      {{"--idle-timeout", "86401"}, "--idle-timeout"},
      {{"--idle-timeout", "-1"}, "--idle-timeout"},
      {{"--store", folder}, folder + ": not a regular file"},
  };
  for (auto& c : cases) {
    harness::EmulatorProcess bad;
    std::string error;
    auto args = c.args;
    // The idle-timeout cases get a valid store, so the timeout is the only fault; the folder case
    // supplies its own --store.
    if (args.front() != "--store") args.insert(args.end(), {"--store", StorePath()});
    // Port 0 lets the system choose a free port.
    args.insert(args.end(), {"--tcp", "127.0.0.1:0"});
    const auto start = test_support::Clock::now();
    EXPECT_FALSE(bad.Start(args, &error)) << c.args.back();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_LT(test_support::MsSince(start), test_support::LatestMs(0)) << "refused, not stuck";
  }
  harness::EmulatorProcess good;
  std::string error;
  // 86400 is accepted while 86401 is refused, so the limit includes 86400.
  EXPECT_TRUE(good.Start(
      {"--idle-timeout", "86400", "--store", StorePath(), "--tcp", "127.0.0.1:0"}, &error))
      << error;
}

TEST_F(EmulatorTest, SecondEmulatorOnAStoreInUseRefusesToStart) {
  StartEmulator();
  harness::EmulatorProcess second;
  std::string error;
  EXPECT_FALSE(second.Start({"--store", StorePath(), "--tcp", "127.0.0.1:0"}, &error));
  // The second emulator names the store as in use, and the first keeps serving it.
  EXPECT_NE(error.find(StorePath() + ": in use by another emulator"), std::string::npos) << error;
  const std::int32_t h = torvak_client::ConnectTcp(Port());
  EXPECT_EQ(torvak_client::Write(h, "APN=first"), TORVAK_REPLY_OK) << "the first goes on";
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, WriteWhoseValueCouldNotBeReadBackIsRefused) {
  StartEmulator();
  const std::int32_t h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  // A read reply is name, NUL, value, NUL: two bytes more than the line.
  struct Case {
    std::size_t valueSize;
    bool withNul;
    bool accepted;
  } cases[] = {{1022, false, false}, {1021, true, true}};
  for (const auto& c : cases) {
    std::string line = "A=" + std::string(c.valueSize, 'v');
    std::vector<char> buffer(line.begin(), line.end());
    if (c.withNul) buffer.push_back('\0');
    ASSERT_LE(buffer.size(), protocol::kMaxPayload);
    std::uint16_t code = TORVAK_CMD_WRITE_OPTION;
    TORVAK_SENDCMD(h, &code, buffer.data(), 100, static_cast<std::int32_t>(buffer.size()), 2000);
    EXPECT_EQ(code == TORVAK_REPLY_OK, c.accepted) << c.valueSize << ": " << code;
    std::vector<char> reply(protocol::kMaxPayload, '\0');
    reply[0] = 'A';
    code = TORVAK_CMD_READ_OPTION;
    // The name "A" and its NUL make a two-byte request, and the buffer is large enough for the
    // longest reply. In the refused case, A was never stored, so this read fails as well.
    TORVAK_SENDCMD(h, &code, reply.data(), static_cast<std::int32_t>(reply.size()), 2, 1000);
    EXPECT_EQ(code == TORVAK_REPLY_OK, c.accepted) << "every accepted value reads back";
  }
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, StoreWithCrLfLineEndsLoadsValuesWithoutTheCr) {
  { std::ofstream(StorePath(), std::ios::binary) << "APN=web\r\nSSID=a\\x0Db\r\n"; }
  StartEmulator();
  const std::int32_t h = torvak_client::ConnectTcp(Port());
  EXPECT_EQ(torvak_client::Read(h, "APN").value, "web");
  EXPECT_EQ(torvak_client::Read(h, "SSID").value, "a\rb") << "an escaped CR stays";
  TORVAK_CLOSE(h);
}

}  // namespace
