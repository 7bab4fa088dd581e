#pragma once
// A misbehaving device for the library's tests, served by a thread of its
// own at an endpoint: a TCP listener on 127.0.0.1 here, a pseudo-terminal in
// posix/fault_peer_pty.h. It answers the handshake when asked to and then,
// once a request arrives, keeps sending what its mode says until the client
// goes, the peer is destroyed or a safety limit of a few seconds passes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <asio/ip/tcp.hpp>

#include "protocol/codes.h"
#include "protocol/decoder.h"

namespace test_support::fault_peer {

enum class Mode {
  kOtherSequence,  // a stream of valid replies for a request never sent
  kOtherDevice,    // valid replies to the request, from another device number
  kGarbage,        // random bytes with start markers among them
  kTrickle,        // the matching reply, one byte every few milliseconds
};

constexpr Mode kModes[] = {Mode::kOtherSequence, Mode::kOtherDevice, Mode::kGarbage,
                           Mode::kTrickle};

inline const char* Name(Mode mode) {
  switch (mode) {
    case Mode::kOtherSequence:
      return "other-sequence";
    case Mode::kOtherDevice:
      return "other-device";
    case Mode::kGarbage:
      return "garbage";
    case Mode::kTrickle:
      return "trickle";
  }
  return "?";
}

inline std::optional<Mode> ModeNamed(std::string_view name) {
  for (Mode mode : kModes)
    if (name == Name(mode)) return mode;
  return std::nullopt;
}

// One client's bytes, without blocking: a count of 0 means nothing could be
// moved now, a negative one that the client is gone.
class Line {
 public:
  virtual ~Line() = default;
  virtual long Read(std::uint8_t* buf, std::size_t size) = 0;
  virtual long Write(const std::uint8_t* data, std::size_t size) = 0;
};

// Where clients arrive.
class Endpoint {
 public:
  virtual ~Endpoint() = default;
  // The next client, or null when none came within a short wait.
  virtual std::unique_ptr<Line> Accept() = 0;
};

// A listener on a free port of 127.0.0.1.
class TcpEndpoint : public Endpoint {
 public:
  TcpEndpoint() : acceptor_(io_, {asio::ip::address_v4::loopback(), 0}, false) {
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
  }
  int Port() const { return port_; }

  std::unique_ptr<Line> Accept() override {
    asio::ip::tcp::socket socket(io_);
    asio::error_code error;
    acceptor_.accept(socket, error);
    if (!error) socket.non_blocking(true, error);
    if (error) {  // no client yet: the pace of this polling loop, no synchronisation
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      return nullptr;
    }
    return std::make_unique<TcpLine>(std::move(socket));
  }

 private:
  class TcpLine : public Line {
   public:
    explicit TcpLine(asio::ip::tcp::socket socket) : socket_(std::move(socket)) {}
    long Read(std::uint8_t* buf, std::size_t size) override {
      asio::error_code error;
      const std::size_t n = socket_.read_some(asio::buffer(buf, size), error);
      return Count(n, error);
    }
    // Asio sends without SIGPIPE, so a vanished client is just an error.
    long Write(const std::uint8_t* data, std::size_t size) override {
      asio::error_code error;
      const std::size_t n = socket_.write_some(asio::buffer(data, size), error);
      return Count(n, error);
    }

   private:
    static long Count(std::size_t n, const asio::error_code& error) {
      if (error == asio::error::would_block || error == asio::error::interrupted) return 0;
      return error ? -1 : static_cast<long>(n);
    }
    asio::ip::tcp::socket socket_;
  };

  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
  int port_ = 0;
};

class FaultPeer {
 public:
  // The endpoint must outlive the peer.
  FaultPeer(Endpoint& endpoint, Mode mode, bool answerHandshake)
      : endpoint_(endpoint), mode_(mode), answerHandshake_(answerHandshake) {
    thread_ = std::thread([this] { Run(); });
  }
  ~FaultPeer() {
    stop_ = true;
    thread_.join();
  }
  FaultPeer(const FaultPeer&) = delete;
  FaultPeer& operator=(const FaultPeer&) = delete;

 private:
  static constexpr auto kSafetyLimit = std::chrono::seconds(6);

  void Run() {
    while (!stop_)
      if (auto line = endpoint_.Accept()) Serve(*line);
  }

  // One client: answers the handshake if asked, then misbehaves.
  void Serve(Line& line) {
    protocol::FrameDecoder decoder;
    std::vector<std::uint8_t> out;
    std::size_t sent = 0;
    bool misbehaving = false;
    std::uint16_t sequence = 0, device = 0;
    std::chrono::steady_clock::time_point until{};
    while (!stop_ && (!misbehaving || std::chrono::steady_clock::now() < until)) {
      std::uint8_t buf[2048];
      const long got = line.Read(buf, sizeof buf);
      if (got < 0) return;
      bool moved = got > 0;
      decoder.Feed(buf, static_cast<std::size_t>(got));
      while (auto frame = decoder.Next()) {
        if (frame->kind != protocol::Kind::Request) continue;
        if (frame->code == protocol::kBye) continue;
        sequence = frame->sequence;
        device = frame->device;
        if (frame->code == protocol::kHello && answerHandshake_ && !misbehaving) {
          const auto reply = Reply(sequence, device);
          if (line.Write(reply.data(), reply.size()) < 0) return;
          continue;
        }
        if (!misbehaving) until = std::chrono::steady_clock::now() + kSafetyLimit;
        misbehaving = true;
      }
      if (misbehaving) {
        if (sent == out.size()) {
          out = Next(sequence, device);
          sent = 0;
        }
        const std::size_t chunk = mode_ == Mode::kTrickle ? 1 : out.size() - sent;
        const long put = line.Write(out.data() + sent, chunk);
        if (put < 0) return;
        sent += static_cast<std::size_t>(put);
        moved = moved || put > 0;
        if (mode_ == Mode::kTrickle) std::this_thread::sleep_for(std::chrono::milliseconds(3));
      }
      // Nothing came or went: the idle pace of this polling loop.
      if (!moved) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The next piece of misbehaviour for the latest request.
  std::vector<std::uint8_t> Next(std::uint16_t sequence, std::uint16_t device) {
    switch (mode_) {
      case Mode::kOtherSequence:
        return Repeated(Reply(static_cast<std::uint16_t>(sequence + 30000), device));
      case Mode::kOtherDevice:
        return Repeated(Reply(sequence, static_cast<std::uint16_t>(device + 1)));
      case Mode::kGarbage: {
        std::vector<std::uint8_t> bytes(kBatch);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random_());
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 97) {
          bytes[i] = protocol::kMarker0;
          bytes[i + 1] = protocol::kMarker1;
        }
        return bytes;
      }
      case Mode::kTrickle:
        // A full-size matching reply takes seconds at this pace.
        return Reply(sequence, device, std::string(protocol::kMaxPayload, 'v'));
    }
    return {};
  }

  // Floods come in large batches so that the client, not the peer, is the
  // slower side and there is always something to read.
  static constexpr std::size_t kBatch = 64 * 1024;

  static std::vector<std::uint8_t> Repeated(const std::vector<std::uint8_t>& frame) {
    std::vector<std::uint8_t> out;
    while (out.size() < kBatch) out.insert(out.end(), frame.begin(), frame.end());
    return out;
  }

  static std::vector<std::uint8_t> Reply(std::uint16_t sequence, std::uint16_t device,
                                         std::string payload = "peer") {
    protocol::Frame f;
    f.kind = protocol::Kind::Reply;
    f.code = TORVAK_REPLY_OK;
    f.sequence = sequence;
    f.device = device;
    f.payload = std::move(payload);
    return protocol::Encode(f);
  }

  Endpoint& endpoint_;
  const Mode mode_;
  const bool answerHandshake_;
  std::minstd_rand random_{7};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace test_support::fault_peer
