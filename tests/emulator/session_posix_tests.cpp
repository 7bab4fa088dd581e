// A session on one end of a connected pair, driven by the test's own event
// loop: what the session does once its writes would block.
#include <gtest/gtest.h>
#include <poll.h>

#include <asio.hpp>
#include <fstream>

#include "emulator/session.h"
#include "protocol/codes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timing.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kValue(1000, 'v');
const std::size_t kReplySize =
    protocol::kHeaderSize + 4 + kValue.size() + 1 + protocol::kTrailerSize;

Bytes ReadRequests(int count) {
  Bytes all;
  for (int i = 0; i < count; ++i) {
    protocol::Frame f;
    f.code = TORVAK_CMD_READ_OPTION;
    f.sequence = static_cast<std::uint16_t>(i);
    f.payload = std::string("BIG\0", 4);
    const Bytes one = protocol::Encode(f);
    all.insert(all.end(), one.begin(), one.end());
  }
  return all;
}

// A TCP connection on the loopback with the smallest buffers: a reply goes
// out in more than one segment, and part of it is taken when only part fits.
using Tcp = asio::ip::tcp::socket;
void Connect(asio::io_context& io, Tcp& mine, Tcp& peer) {
  asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
  peer.open(asio::ip::tcp::v4());
  peer.set_option(asio::socket_base::receive_buffer_size(1));
  peer.connect(acceptor.local_endpoint());
  acceptor.accept(mine);
  mine.set_option(asio::socket_base::send_buffer_size(1));
}

// A local socket pair, its buffers full of bytes that are no frame before
// the session starts: the first reply cannot go out at once.
using Local = asio::local::stream_protocol::socket;
void Connect(asio::io_context&, Local& mine, Local& peer) {
  asio::local::connect_pair(mine, peer);
  mine.set_option(asio::socket_base::send_buffer_size(4096));
  mine.non_blocking(true);
  const std::vector<std::uint8_t> noise(256, 0);
  std::error_code ec;
  while (!ec) mine.write_some(asio::buffer(noise), ec);
  ASSERT_EQ(ec, asio::error::would_block);
}

// Requests for a reply of about 1 kB each go out at once, then the peer
// reads. closeAfter: the fault that closes the connection after that many
// commands (0: never), then as many as are sent (a close with requests
// unread would reset the connection); the last reply must still go out
// whole first.
template <class Stream>
void ExpectEveryReplyAfterWritesWouldBlock(int count, int closeAfter) {
  test_support::TempDir dir;
  std::ofstream(dir.Path() + "/store.txt") << "BIG=" << kValue << "\n";
  emulator::Store store(dir.Path() + "/store.txt");
  std::string error;
  ASSERT_TRUE(store.Load(&error)) << error;
  const emulator::Log log(true);
  emulator::DeviceConfig config;
  config.faults.closeAfter = closeAfter;
  emulator::Device device(config, store, log);

  asio::io_context io;
  Stream mine(io), peer(io);
  Connect(io, mine, peer);
  if (testing::Test::HasFatalFailure()) return;
  emulator::SessionState state;
  state.peer = "test";
  std::make_shared<emulator::Session<Stream, emulator::ReadyIo>>(
      std::move(mine), device, log, state, false, std::chrono::milliseconds(0))
      ->Start();
  typename Stream::bytes_readable before;
  peer.io_control(before);
  asio::write(peer, asio::buffer(ReadRequests(count)));
  // The session does what it can until the peer reads.
  while (io.poll() > 0) {
  }
  typename Stream::bytes_readable after;
  peer.io_control(after);
  ASSERT_LT(after.get() - before.get(), count * kReplySize) << "the session's writes never blocked";

  // Reads what has come; when nothing has, lets the session go on, and when
  // it has nothing to do, waits (bounded) for what is on its way.
  peer.non_blocking(true);
  protocol::FrameDecoder decoder;
  int replies = 0;
  bool closed = false;
  while (replies < count || (closeAfter > 0 && !closed)) {
    std::uint8_t buf[8192];
    std::error_code ec;
    const std::size_t n = peer.read_some(asio::buffer(buf), ec);
    if (ec == asio::error::eof) {
      closed = true;
      break;
    }
    if (ec == asio::error::would_block) {
      if (io.poll() > 0) continue;
      pollfd ready{peer.native_handle(), POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(test_support::Latest().count())) <= 0) break;
      continue;
    }
    ASSERT_FALSE(ec) << ec.message();
    decoder.Feed(buf, n);
    while (auto reply = decoder.Next()) {
      ASSERT_EQ(reply->sequence, replies);
      ASSERT_EQ(reply->code, TORVAK_REPLY_OK);
      ASSERT_EQ(reply->payload, std::string("BIG\0", 4) + kValue + '\0') << "reply " << replies;
      ++replies;
    }
  }
  EXPECT_EQ(replies, count);
  EXPECT_EQ(decoder.Buffered(), 0u) << "a reply cut short";
  EXPECT_EQ(decoder.Stats().Refused(), 0u) << "a reply damaged";
  EXPECT_EQ(closed, closeAfter > 0);
}

// Replies cut where the buffer was full go on from the right byte, and the
// requests that came meanwhile are answered.
TEST(Session, RepliesThatWouldBlockAreFinishedAndTheQueuedRequestsAnswered) {
  ExpectEveryReplyAfterWritesWouldBlock<Tcp>(200, 0);
}

TEST(Session, CloseAfterAReplyThatWouldBlockComesOnceItIsOut) {
  ExpectEveryReplyAfterWritesWouldBlock<Local>(1, 1);
}

}  // namespace
