// The library over loopback TCP against the emulator.

#include <asio/ip/tcp.hpp>
#include <asio/read.hpp>
#include <asio/write.hpp>
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "emulator/harness/local_socket.h"
#include "protocol/codes.h"
#include "protocol/decoder.h"
#include "protocol/frame.h"
#include "tests/devicelib/abi_client.h"
#include "tests/support/timing.h"

namespace {

using test_support::Clock;
using test_support::LatestMs;
using test_support::MsSince;
using torvak_client::EmulatorTest;

TEST_F(EmulatorTest, ReadAndWriteWithTheReplyLaidOutAfterTheName) {
  StartEmulator();
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  EXPECT_EQ(torvak_client::Command(h, 1003, 2000), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Write(h, "APN=internet"), TORVAK_REPLY_OK);

  // The buffer holds the request: the option name, its NUL, and 4 as the request's length. Code
  // goes in as 11 and comes back as the reply code.
  char buffer[200] = "APN";
  std::uint16_t code = 11;
  // The call returns 1, and the reply replaces the buffer as name, NUL, value, NUL. For example,
  // "APN" + '\0' + "internet" + '\0' is the 13 bytes compared below.
  EXPECT_EQ(TORVAK_SENDCMD(h, &code, buffer, 200, 4, 1000), 1);
  ASSERT_EQ(code, TORVAK_REPLY_OK);
  EXPECT_EQ(std::string(buffer, 13), std::string("APN\0internet\0", 13));

  const auto missing = torvak_client::Read(h, "NoSuchOption");
  EXPECT_NE(missing.code, TORVAK_REPLY_OK);
  // Link failures are at or above TORVAK_FAIL_NO_CONNECTION, so a missing option must report a
  // device code below it.
  EXPECT_LT(missing.code, TORVAK_FAIL_NO_CONNECTION) << "a device reply, not a link failure";
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, ValuesRoundTripByteForByte) {
  StartEmulator();
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  // The value holds '=', a backslash, CR, LF, a tab, a space and every byte from 1 to 255. Any
  // escaping, trimming or splitting on '=' would therefore show up. Byte 0 is left out because a
  // NUL ends the value.
  std::string value = "a=b\\x\r\n\t ";
  for (int c = 1; c < 256; ++c) value.push_back(static_cast<char>(c));
  EXPECT_EQ(torvak_client::Write(h, "Blob=" + value), TORVAK_REPLY_OK);
  std::vector<char> buffer(1024, '\0');
  std::memcpy(buffer.data(), "Blob", 4);
  std::uint16_t code = 11;
  // Request length 5 covers "Blob" and the zero already in the buffer. The value therefore starts
  // at offset 5 in the reply and must end in a NUL.
  TORVAK_SENDCMD(h, &code, buffer.data(), 1024, 5, 1000);
  ASSERT_EQ(code, TORVAK_REPLY_OK);
  EXPECT_EQ(std::string(buffer.data() + 5, value.size()), value);
  EXPECT_EQ(buffer[5 + value.size()], '\0');
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, ReplyNeverWritesPastTheDeclaredSize) {
  StartEmulator();
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  ASSERT_EQ(torvak_client::Write(h, "APN=internet"), TORVAK_REPLY_OK);
  char buffer[32];
  std::memset(buffer, '#', sizeof buffer);
  std::memcpy(buffer, "APN", 4);
  std::uint16_t code = 11;
  // Only 6 of the 32 bytes are declared, so the reply is cut to "APN\0in". The '#' fill after it
  // must survive untouched, and the code still reports success.
  TORVAK_SENDCMD(h, &code, buffer, 6, 4, 1000);
  EXPECT_EQ(code, TORVAK_REPLY_OK);
  EXPECT_EQ(std::string(buffer, 6), std::string("APN\0in", 6));
  EXPECT_EQ(std::string(buffer + 6, 26), std::string(26, '#'));
  TORVAK_CLOSE(h);
}

// Each wrong target must give handle 0 within its expected time. An expectedMs of 0 allows only
// LatestMs's slack, while the silent listener may take the full 1500 ms handshake time-out.
TEST(Init, FailsBoundedForEveryWrongTarget) {
  harness::LocalSocket closed(false);
  harness::LocalSocket silent(true);  // accepts (backlog) but never answers the handshake
  struct Case {
    const char* module;
    const char* address;
    int number;
    long long expectedMs;  // 0: refused at once; 1500: the handshake's time-out
  } cases[] = {
      {"nosuch.dll", "127.0.0.1", closed.port, 0},
      {"brisel.dll", "127.0.0.1", closed.port, 0},
      {"brisel.dll", "not-an-address", 4370, 0},
      {"brisel.dll", "127.0.0.1", 0, 0},
      {"brisel.dll", "127.0.0.1", 70000, 0},
      {"brisel.dll", "127.0.0.1", silent.port, 1500},
      {"camoret.dll", "/dev/null", 1, 0},
      {"camoret.dll", "/nonexistent/tty", 1, 0},
      {"camoret.dll", "COM99", 1, 0},
      {"camoret.dll", "\\\\.\\COM99", 1, 0},
  };
  for (const auto& c : cases) {
    const auto start = Clock::now();
    EXPECT_EQ(TORVAK_INIT(c.module, c.address, c.number, 115200, 0, 0), 0)
        << c.module << " " << c.address << ":" << c.number;
    EXPECT_LT(MsSince(start), LatestMs(c.expectedMs)) << c.module << " " << c.address;
  }
  // A null module name or null address must also give handle 0.
  EXPECT_EQ(TORVAK_INIT(nullptr, "127.0.0.1", 1, 0, 0, 0), 0);
  EXPECT_EQ(TORVAK_INIT("brisel.dll", nullptr, 1, 0, 0, 0), 0);
}

TEST_F(EmulatorTest, UnknownAndClosedHandlesFailWithoutHarm) {
  StartEmulator();
  const int first = torvak_client::ConnectTcp(Port());
  ASSERT_NE(first, 0);
  // A close returns 1 once and 0 for a handle already closed.
  EXPECT_EQ(TORVAK_CLOSE(first), 1);
  EXPECT_EQ(TORVAK_CLOSE(first), 0);
  const int second = torvak_client::ConnectTcp(Port());
  ASSERT_NE(second, 0);
  EXPECT_NE(second, first) << "handles are never reused";
  // These are 0, -1, a closed handle, a handle never issued and the largest int. Each one fails a
  // command with TORVAK_FAIL_NO_CONNECTION and closes with 0.
  for (int h : {0, -1, first, second + 1000, 0x7FFFFFFF}) {
    EXPECT_EQ(torvak_client::Command(h, 1003), TORVAK_FAIL_NO_CONNECTION) << h;
    EXPECT_EQ(TORVAK_CLOSE(h), 0) << h;
  }
  // With no code pointer the call can report nothing, so it only returns 0.
  EXPECT_EQ(TORVAK_SENDCMD(second, nullptr, nullptr, 0, 0, 1000), 0);
  std::uint16_t code = 11;
  // A request length of 4 with a null buffer is rejected as TORVAK_FAIL_ARGUMENT.
  EXPECT_EQ(TORVAK_SENDCMD(second, &code, nullptr, 0, 4, 1000), 0);
  EXPECT_EQ(code, TORVAK_FAIL_ARGUMENT);
  std::vector<char> big(5000, 'x');
  code = 12;
  // A 5000-byte request is also refused with TORVAK_FAIL_ARGUMENT, and the handle stays usable
  // afterwards.
  TORVAK_SENDCMD(second, &code, big.data(), 5000, 5000, 1000);
  EXPECT_EQ(code, TORVAK_FAIL_ARGUMENT);
  EXPECT_EQ(torvak_client::Command(second, 1003), TORVAK_REPLY_OK) << "still usable";
  TORVAK_CLOSE(second);
}

TEST_F(EmulatorTest, TimeOutIsHonouredAndTheConnectionStaysUsable) {
  // The emulator never replies to code 11. The read must therefore last at least about 290 ms and
  // end by LatestMs(300), after which a write on the same link still works.
  StartEmulator({"--no-reply", "11"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  const auto start = Clock::now();
  EXPECT_EQ(torvak_client::Read(h, "APN", 300).code, TORVAK_FAIL_TIMEOUT);
  EXPECT_GE(MsSince(start), 290);
  EXPECT_LT(MsSince(start), LatestMs(300));
  EXPECT_EQ(torvak_client::Write(h, "APN=x"), TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, LateReplyToATimedOutRequestIsDiscarded) {
  // Replies to code 11 arrive 500 ms late, so A's reply lands while B's read is waiting and must
  // be told apart from B's own reply.
  StartEmulator({"--delay", "500", "--delay-code", "11"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  ASSERT_EQ(torvak_client::Write(h, "A=alpha"), TORVAK_REPLY_OK);
  ASSERT_EQ(torvak_client::Write(h, "B=beta"), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Read(h, "A", 100).code, TORVAK_FAIL_TIMEOUT);
  const auto b = torvak_client::Read(h, "B", 3000);
  EXPECT_EQ(b.code, TORVAK_REPLY_OK);
  EXPECT_EQ(b.value, "beta") << "the late reply for A must not answer B";
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, FaultInjectedWriteFailuresDriveTheRetryPath) {
  // "APN:1" makes only one write of APN fail, so the retry succeeds. ModemPassword has no count:
  // both writes fail and the value is never stored, so the read fails too.
  StartEmulator({"--fail-write", "APN:1", "--fail-write", "ModemPassword"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  EXPECT_NE(torvak_client::Write(h, "APN=web"), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Write(h, "APN=web"), TORVAK_REPLY_OK) << "the retry succeeds";
  EXPECT_EQ(torvak_client::Read(h, "APN").value, "web");
  EXPECT_NE(torvak_client::Write(h, "ModemPassword=pw"), TORVAK_REPLY_OK);
  EXPECT_NE(torvak_client::Write(h, "ModemPassword=pw"), TORVAK_REPLY_OK);
  EXPECT_NE(torvak_client::Read(h, "ModemPassword").code, TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, RefusedConnectionGivesNoHandle) {
  // Only the first connection is refused; the next one must get a handle.
  StartEmulator({"--refuse-connections", "1"});
  EXPECT_EQ(torvak_client::ConnectTcp(Port()), 0);
  const int h = torvak_client::ConnectTcp(Port());
  EXPECT_NE(h, 0);
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, BrokenConnectionFailsEveryLaterCommandFast) {
  // The emulator drops the connection once two commands have passed. Each of the three later
  // commands must fail fast with a link failure rather than wait out its 2000 ms.
  StartEmulator({"--close-after", "2"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  EXPECT_EQ(torvak_client::Command(h, 1003), TORVAK_REPLY_OK);
  EXPECT_EQ(torvak_client::Command(h, 1002), TORVAK_REPLY_OK);
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    const auto code = torvak_client::Command(h, 1002, 2000);
    EXPECT_TRUE(code == TORVAK_FAIL_NO_CONNECTION || code == TORVAK_FAIL_SEND) << code;
    EXPECT_LT(MsSince(start), LatestMs(0));
  }
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, DeviceKilledMidSessionFailsFast) {
  StartEmulator();
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  // After the kill, both writes must fail within LatestMs(0); the second shows the dead link is
  // not retried slowly.
  emulator_.Stop(harness::kKillSignal);
  for (int i = 0; i < 2; ++i) {
    const auto start = Clock::now();
    EXPECT_NE(torvak_client::Write(h, "APN=x"), TORVAK_REPLY_OK);
    EXPECT_LT(MsSince(start), LatestMs(0));
  }
  TORVAK_CLOSE(h);
}

TEST_F(EmulatorTest, TwoHandlesFromTwoThreadsAndOneHandleSharedByThreads) {
  StartEmulator({"--quiet"});
  const int a = torvak_client::ConnectTcp(Port());
  const int b = torvak_client::ConnectTcp(Port());
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);
  ASSERT_NE(a, b);
  // failures is atomic because several worker threads increment it at once.
  std::atomic<int> failures{0};
  // Each worker writes and reads back its own option 40 times with a changing value. A mismatch
  // means a reply reached the wrong request or thread.
  auto worker = [&](int handle, std::string name) {
    for (int i = 0; i < 40; ++i) {
      const std::string value = name + std::to_string(i);
      if (torvak_client::Write(handle, name + "=" + value) != TORVAK_REPLY_OK) ++failures;
      const auto r = torvak_client::Read(handle, name);
      if (r.code != TORVAK_REPLY_OK || r.value != value) ++failures;
    }
  };
  { std::jthread t1(worker, a, "First"), t2(worker, b, "Second"); }
  { std::jthread t1(worker, a, "Third"), t2(worker, a, "Fourth"), t3(worker, a, "Fifth"); }
  EXPECT_EQ(failures, 0);
  TORVAK_CLOSE(a);
  TORVAK_CLOSE(b);
}

TEST_F(EmulatorTest, CloseFromAnotherThreadCutsAWaitShort) {
  StartEmulator({"--no-reply", "11"});
  const int h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  ExpectCloseCutsUnansweredReadShort(h);
}

// A peer that answers the handshake, answers the first request with
// replies for another sequence number that fill the library's 4 KiB read
// exactly (16 frames of 256 bytes, one write) and nothing else, and the
// second request properly.
void ServeExactBufferThenSilence(asio::ip::tcp::acceptor& acceptor) {
  asio::ip::tcp::socket socket(acceptor.get_executor());
  asio::error_code error;
  acceptor.accept(socket, error);
  protocol::FrameDecoder decoder;
  // next returns the next decoded frame, reading up to 1024 bytes at a time until one is complete.
  // It gives nullopt on a read error, as when the library closes the socket.
  const auto next = [&]() -> std::optional<protocol::Frame> {
    std::uint8_t buf[1024];
    for (;;) {
      if (auto frame = decoder.Next()) return frame;
      const std::size_t n = socket.read_some(asio::buffer(buf), error);
      if (error) return std::nullopt;
      decoder.Feed(buf, n);
    }
  };
  // reply builds an encoded success reply with the given sequence and a payload of that many 'x'
  // bytes.
  const auto reply = [](std::uint16_t sequence, std::size_t payload) {
    protocol::Frame frame;
    frame.kind = protocol::Kind::Reply;
    frame.code = TORVAK_REPLY_OK;
    frame.sequence = sequence;
    frame.payload.assign(payload, 'x');
    return protocol::Encode(frame);
  };
  const auto send = [&](const std::vector<std::uint8_t>& bytes) {
    asio::write(socket, asio::buffer(bytes), error);
  };
  if (const auto hello = next()) send(reply(hello->sequence, 0));
  if (const auto first = next()) {
    std::vector<std::uint8_t> flood;
    for (int i = 0; i < 16; ++i) {
      // Sequence plus 100 makes no frame match the request. A 238-byte payload gives the 256-byte
      // frames counted above, and 16 of them are 4096 bytes.
      const auto frame = reply(static_cast<std::uint16_t>(first->sequence + 100), 238);
      flood.insert(flood.end(), frame.begin(), frame.end());
    }
    // The whole flood goes out in one write, so the library's 4 KiB read can be filled exactly.
    send(flood);
  }
  if (const auto second = next()) send(reply(second->sequence, 0));
  // Blocking here keeps the socket open until the library closes it, so the test's close is what
  // ends the peer.
  next();  // until the library closes
}

// The read that follows one that filled the buffer may find nothing there
// yet: the call waits out its time-out, and the link stays usable.
TEST(Link, AReadThatFilledTheBufferExactlyIsFollowedByAWait) {
  asio::io_context io;
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  // The peer thread is started before connecting because accept blocks until ConnectTcp arrives.
  std::thread peer([&] { ServeExactBufferThenSilence(acceptor); });
  const int h = torvak_client::ConnectTcp(acceptor.local_endpoint().port());
  EXPECT_NE(h, 0);
  const auto start = Clock::now();
  // None of the flooded replies matches this request. After the full buffer is consumed the call
  // must wait out all 300 ms, and the next command must still succeed.
  EXPECT_EQ(torvak_client::Command(h, TORVAK_CMD_CONFIG_BEGIN, 300), TORVAK_FAIL_TIMEOUT);
  EXPECT_GE(MsSince(start), 290);
  EXPECT_EQ(torvak_client::Command(h, TORVAK_CMD_CONFIG_BEGIN), TORVAK_REPLY_OK);
  TORVAK_CLOSE(h);
  // The join comes after the close, because the peer's last next() returns only once the library
  // has closed the socket.
  peer.join();
}

}  // namespace
