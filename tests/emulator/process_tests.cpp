// The emulator program as the library and raw clients see it, over TCP.
#include <signal.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <thread>

#include "protocol/codes.h"
#include "protocol/decoder.h"
#include "tests/devicelib/abi_client.h"
#include "tests/support/text.h"
#include "tests/support/timing.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::Latest;
using test_support::Slurp;
using torvak_client::EmulatorTest;
using Bytes = std::vector<std::uint8_t>;

// A plain TCP client speaking frames directly.
class RawClient {
 public:
  explicit RawClient(int port) : socket_(io_) {
    std::error_code ec;
    socket_.connect({asio::ip::address_v4::loopback(), static_cast<unsigned short>(port)}, ec);
    connected_ = !ec;
  }
  bool Connected() const { return connected_; }
  void Send(const Bytes& bytes) {
    std::error_code ec;
    ASSERT_EQ(asio::write(socket_, asio::buffer(bytes), ec), bytes.size()) << ec.message();
  }
  // The next frame, or nothing on time-out or end of stream.
  std::optional<protocol::Frame> Receive(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
      if (auto f = decoder_.Next()) return f;
      std::uint8_t buf[2048];
      std::size_t received = 0;
      bool ended = false;
      socket_.async_read_some(asio::buffer(buf), [&](std::error_code ec, std::size_t n) {
        received = n;
        ended = ec || n == 0;
      });
      io_.restart();
      io_.run_until(deadline);
      if (!io_.stopped()) {  // timed out: take the cancelled read back first
        socket_.cancel();
        io_.run();
        return {};
      }
      if (ended) return {};
      decoder_.Feed(buf, received);
    }
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
  bool connected_ = false;
  protocol::FrameDecoder decoder_;
};

Bytes Request(std::uint16_t code, std::uint16_t seq, std::string payload = {}) {
  protocol::Frame f;
  f.code = code;
  f.sequence = seq;
  f.payload = std::move(payload);
  return protocol::Encode(f);
}

TEST_F(EmulatorTest, CorruptAndOversizedFramesAreRefusedAndTheDeviceGoesOn) {
  StartEmulator();
  RawClient client(Port());
  ASSERT_TRUE(client.Connected());
  Bytes corrupt = Request(TORVAK_CMD_READ_OPTION, 1, std::string("APN\0", 4));
  corrupt[15] ^= 0xFF;
  Bytes oversized = Request(TORVAK_CMD_READ_OPTION, 2);
  oversized[10] = 0xFF;  // length 65280, header checksum now wrong as well
  Bytes noise(3000, 0xA5);
  client.Send(corrupt);
  client.Send(oversized);
  client.Send(noise);
  client.Send(Request(protocol::kHello, 3, protocol::kHelloText));
  const auto reply = client.Receive(Latest());
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->sequence, 3) << "nothing answered the damaged frames";
  EXPECT_EQ(reply->code, TORVAK_REPLY_OK);
  EXPECT_TRUE(emulator_.WaitForOutput("corrupt or oversized", Latest()));
  // A frame whose payload exceeds the limit cannot even be built; the
  // device is still there for the library.
  const int h = torvak_client::ConnectTcp(Port());
  EXPECT_NE(h, 0);
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, ClientsAreServedAtOnce) {
  StartEmulator({"--delay", "800", "--delay-code", "11"});
  const int slow = torvak_client::ConnectTcp(Port());
  const int fast = torvak_client::ConnectTcp(Port());
  ASSERT_NE(slow, 0);
  ASSERT_NE(fast, 0);
  ASSERT_EQ(torvak_client::Write(fast, "APN=first"), TORVAK_REPLY_OK);
  auto pending =
      std::async(std::launch::async, [&] { return torvak_client::Read(slow, "APN", 3000).code; });
  // The slow read is being held back once its log line is out.
  ASSERT_TRUE(emulator_.WaitForOutput("read APN -> 2000 after 800 ms", Latest(800ms)));
  const auto start = Clock::now();
  EXPECT_EQ(torvak_client::Write(fast, "APN=x"), TORVAK_REPLY_OK);
  EXPECT_LT(Clock::now() - start, 500ms) << "the delayed client must not hold up the other";
  EXPECT_EQ(pending.get(), TORVAK_REPLY_OK);
  TORVAK_CLOSE(slow);
  TORVAK_CLOSE(fast);
}

TEST_F(EmulatorTest, RestartIsCarriedOutAfterDisconnectAndReloadsTheStore) {
  StartEmulator();
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  ASSERT_EQ(torvak_client::Write(h, "APN=before"), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Command(h, 1004), TORVAK_REPLY_OK);
  // A later command's log line follows anything the restart would have logged.
  EXPECT_EQ(torvak_client::Read(h, "APN").value, "before");
  ASSERT_TRUE(emulator_.WaitForOutput("read APN -> 2000", Latest()));
  EXPECT_EQ(emulator_.Output().find("restart: done"), std::string::npos)
      << "not before the disconnect";
  { std::ofstream(StorePath()) << "APN=edited\n"; }
  TORVAK_CLOSE(h);
  ASSERT_TRUE(emulator_.WaitForOutput("restart: done", Latest())) << emulator_.Output();
  const int again = torvak_client::ConnectTcp(Port());
  ASSERT_NE(again, 0);
  EXPECT_EQ(torvak_client::Read(again, "APN").value, "edited");
  TORVAK_CLOSE(again);
}

TEST_F(EmulatorTest, IdleConnectionsAreDropped) {
  StartEmulator({"--idle-timeout", "0.3"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  EXPECT_TRUE(emulator_.WaitForOutput("idle for longer", Latest(300ms)));
  EXPECT_EQ(torvak_client::Command(h, 1003), TORVAK_FAIL_NO_CONNECTION);
  TORVAK_CLOSE(h);
}

// Commands keep a connection past the time-out counted from its start (each
// reply held back 100 ms paces them); once they stop, the time-out counts
// from the last one.
TEST_F(EmulatorTest, CommandsPostponeTheIdleTimeOut) {
  StartEmulator({"--idle-timeout", "0.3", "--delay", "100"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  for (const auto start = Clock::now(); Clock::now() - start < 900ms;)
    ASSERT_NE(torvak_client::Command(h, 1003), TORVAK_FAIL_NO_CONNECTION) << emulator_.Output();
  EXPECT_EQ(emulator_.Output().find("idle for longer"), std::string::npos) << emulator_.Output();
  EXPECT_TRUE(emulator_.WaitForOutput("idle for longer", Latest(300ms)));
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, OneLogLinePerCommandUnlessQuiet) {
  for (bool quiet : {false, true}) {
    StartEmulator(quiet ? std::vector<std::string>{"--quiet"} : std::vector<std::string>{});
    const int h = torvak_client::ConnectTcp(Port());
    ASSERT_NE(h, 0);
    torvak_client::Command(h, 1003);
    torvak_client::Write(h, "APN=x");
    torvak_client::Read(h, "APN");
    torvak_client::Command(h, 1002);
    TORVAK_CLOSE(h);
    emulator_.WaitForOutput("session ended", Latest());
    const std::string out = emulator_.Output();
    int commandLines = 0;
    for (std::size_t at = out.find(" #"); at != std::string::npos; at = out.find(" #", at + 2))
      ++commandLines;
    // Handshake, four commands and the library's end-of-session frame.
    EXPECT_EQ(commandLines, quiet ? 0 : 6) << out;
    emulator_.Stop(SIGTERM);
  }
}

TEST_F(EmulatorTest, StoreSurvivesARestartOfTheProgramAndDumps) {
  StartEmulator();
  int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  ASSERT_EQ(torvak_client::Write(h, "SSID=my net"), TORVAK_REPLY_OK);
  ASSERT_EQ(torvak_client::Write(h, "Key1Str=a\nb"), TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
  emulator_.Stop(SIGTERM);

  StartEmulator();
  h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  EXPECT_EQ(torvak_client::Read(h, "SSID").value, "my net");
  TORVAK_CLOSE(h);
  emulator_.Stop(SIGTERM);

  harness::EmulatorProcess dump;
  std::string error;
  EXPECT_FALSE(dump.Start({"--dump", "--store", StorePath()}, &error));
  EXPECT_NE(error.find("Key1Str=a\\x0Ab\nSSID=my net\n"), std::string::npos) << error;
}

TEST_F(EmulatorTest, BadStartsEndWithAMessage) {
  { std::ofstream(StorePath()) << "no equals sign\n"; }
  harness::EmulatorProcess bad;
  std::string error;
  EXPECT_FALSE(bad.Start({"--store", StorePath(), "--tcp", "127.0.0.1:0"}, &error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  EXPECT_TRUE(std::ifstream(StorePath()).good()) << "a damaged store is left for inspection";

  EXPECT_FALSE(bad.Start({"--tcp", "localhost:4370", "--store", dir_.Path() + "/ok.txt"}, &error));
  EXPECT_NE(error.find("numeric"), std::string::npos) << error;

  // A store in a folder that is not there could take no write.
  const std::string lost = dir_.Path() + "/no-such-folder/store.txt";
  EXPECT_FALSE(bad.Start({"--store", lost, "--tcp", "127.0.0.1:0"}, &error));
  EXPECT_NE(error.find(lost + ": its folder does not exist"), std::string::npos) << error;
}

// The version line is the project's one version; it opens no store and
// serves nothing.
TEST_F(EmulatorTest, VersionPrintsTheProjectVersion) {
  harness::EmulatorProcess version;
  std::string error;
  EXPECT_FALSE(version.Start({"--version", "--store", StorePath()}, &error));
  EXPECT_EQ(version.ExitCode(), 0) << error;
  const std::string out = version.Output();
  // One line (the Windows console may end it with \r\n).
  EXPECT_EQ(out.substr(0, out.find_first_of("\r\n")),
            std::string("device-emulator ") + PELLMORA_EXPECTED_VERSION);
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  EXPECT_FALSE(std::filesystem::exists(StorePath()));
}

// A store that does not exist is no empty store: --dump says so and fails.
TEST_F(EmulatorTest, DumpSaysWhenThereIsNoStore) {
  struct Case {
    const char* content;  // nullptr: no store file
    int exitCode;
    const char* message;
  } cases[] = {{nullptr, 1, ": no store (no such file)"}, {"# only a comment\n", 0, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exitCode);
    std::filesystem::remove(StorePath());
    if (c.content) std::ofstream(StorePath()) << c.content;
    harness::EmulatorProcess dump;
    std::string error;
    EXPECT_FALSE(dump.Start({"--dump", "--store", StorePath()}, &error));
    EXPECT_EQ(dump.ExitCode(), c.exitCode);
    const std::string expected = *c.message ? "device-emulator: " + StorePath() + c.message : "";
    EXPECT_EQ(dump.Output(), expected.empty() ? expected : expected + "\n");
    EXPECT_EQ(std::filesystem::exists(StorePath()), c.content != nullptr) << "nothing is made";
  }
}

// A line added to the store by hand while the emulator runs is taken in by
// the next write; a damaged edit is not overwritten, and the write refused.
TEST_F(EmulatorTest, HandEditsOfTheStoreWhileItRunsAreNotLost) {
  struct Case {
    const char* added;
    std::uint16_t code;
    const char* logged;
  } cases[] = {
      {"Hand=edited\n", TORVAK_REPLY_OK, "changed on disk: took in its 2 options"},
      {"no equals sign\n", TORVAK_REPLY_STORE_FAILED, "line 3: not a name=value line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.added);
    std::filesystem::remove(StorePath());
    StartEmulator({"--quiet"});
    const std::int32_t h = torvak_client::ConnectTcp(Port());
    ASSERT_NE(h, 0);
    ASSERT_EQ(torvak_client::Write(h, "APN=first"), TORVAK_REPLY_OK);
    { std::ofstream(StorePath(), std::ios::app | std::ios::binary) << c.added; }
    const std::string edited = Slurp(StorePath());
    EXPECT_EQ(torvak_client::Write(h, "SSID=net"), c.code);
    EXPECT_TRUE(emulator_.WaitForOutput(c.logged, Latest())) << emulator_.Output();
    if (c.code == TORVAK_REPLY_OK) {
      EXPECT_EQ(Slurp(StorePath()), edited + "SSID=net\n");
      EXPECT_EQ(torvak_client::Read(h, "Hand").value, "edited");
    } else {
      EXPECT_EQ(Slurp(StorePath()), edited) << "left for its editor to mend";
      EXPECT_EQ(torvak_client::Read(h, "SSID").code, TORVAK_REPLY_NO_SUCH_OPTION);
    }
    TORVAK_CLOSE(h);
    emulator_.Stop(SIGTERM);
  }
}

}  // namespace
