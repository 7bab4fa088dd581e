#pragma once
// A misbehaving device for the library's tests: a TCP listener on 127.0.0.1
// or the master end of a pseudo-terminal, served by a thread of its own. It
// answers the handshake when asked to and then, once a request arrives,
// keeps sending what its mode says until the client goes, the object is
// destroyed or a safety limit of a few seconds passes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "emulator/harness/local_socket.h"
#include "protocol/codes.h"
#include "protocol/decoder.h"

namespace fault_peer {

enum class Mode {
  kOtherSequence,  // a stream of valid replies for a request never sent
  kOtherDevice,    // valid replies to the request, from another device number
  kGarbage,        // random bytes with start markers among them
  kTrickle,        // the matching reply, one byte every few milliseconds
};

enum class Transport { kTcp, kPty };

inline const char* Name(Mode mode) {
  switch (mode) {
    case Mode::kOtherSequence:
      return "other sequence";
    case Mode::kOtherDevice:
      return "other device";
    case Mode::kGarbage:
      return "garbage";
    case Mode::kTrickle:
      return "trickle";
  }
  return "?";
}

class FaultPeer {
 public:
  FaultPeer(Transport transport, Mode mode, bool answerHandshake)
      : transport_(transport), mode_(mode), answerHandshake_(answerHandshake) {
    transport == Transport::kTcp ? Listen() : OpenPty();
    thread_ = std::thread([this] { Run(); });
  }
  ~FaultPeer() {
    stop_ = true;
    thread_.join();
    for (int fd : {master_, slave_})
      if (fd >= 0) close(fd);
  }
  FaultPeer(const FaultPeer&) = delete;
  FaultPeer& operator=(const FaultPeer&) = delete;

  int Port() const { return port_; }
  const std::string& PtyPath() const { return ptyPath_; }

 private:
  static constexpr auto kSafetyLimit = std::chrono::seconds(6);

  void Listen() {
    tcp_.emplace(true);
    listener_ = tcp_->fd;
    port_ = tcp_->port;
  }

  void OpenPty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    ptyPath_ = ptsname(master_);
    // Holding the slave open keeps the master from hanging up between
    // clients; raw from the start so nothing is echoed back.
    slave_ = open(ptyPath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
  }

  void Run() {
    while (!stop_) {
      int fd = master_;
      if (transport_ == Transport::kTcp) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
      }
      Serve(fd);
      if (transport_ == Transport::kTcp) close(fd);
    }
  }

  // One client: answers the handshake if asked, then misbehaves.
  void Serve(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    protocol::FrameDecoder decoder;
    std::vector<std::uint8_t> out;
    std::size_t sent = 0;
    bool misbehaving = false;
    std::uint16_t sequence = 0, device = 0;
    std::chrono::steady_clock::time_point until{};
    while (!stop_ && (!misbehaving || std::chrono::steady_clock::now() < until)) {
      pollfd p{fd, static_cast<short>(POLLIN | (misbehaving ? POLLOUT : 0)), 0};
      if (poll(&p, 1, 5) < 0) return;
      if (p.revents & POLLIN) {
        std::uint8_t buf[2048];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0 && transport_ == Transport::kTcp) return;
        if (n > 0) decoder.Feed(buf, static_cast<std::size_t>(n));
      }
      while (auto frame = decoder.Next()) {
        if (frame->kind != protocol::Kind::Request) continue;
        if (frame->code == protocol::kBye) continue;
        sequence = frame->sequence;
        device = frame->device;
        if (frame->code == protocol::kHello && answerHandshake_ && !misbehaving) {
          const auto reply = Reply(sequence, device);
          if (Put(fd, reply.data(), reply.size()) < 0) return;
          continue;
        }
        if (!misbehaving) until = std::chrono::steady_clock::now() + kSafetyLimit;
        misbehaving = true;
      }
      if (!misbehaving || !(p.revents & POLLOUT)) continue;
      if (sent == out.size()) {
        out = Next(sequence, device);
        sent = 0;
      }
      const std::size_t chunk = mode_ == Mode::kTrickle ? 1 : out.size() - sent;
      const ssize_t n = Put(fd, out.data() + sent, chunk);
      if (n < 0 && errno != EAGAIN && errno != EINTR && transport_ == Transport::kTcp) return;
      if (n > 0) sent += static_cast<std::size_t>(n);
      if (mode_ == Mode::kTrickle) std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }
  }

  // A vanished client must not raise SIGPIPE.
  ssize_t Put(int fd, const std::uint8_t* data, std::size_t size) const {
    return transport_ == Transport::kTcp ? send(fd, data, size, MSG_NOSIGNAL)
                                         : write(fd, data, size);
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
    f.code = protocol::kReplyOk;
    f.sequence = sequence;
    f.device = device;
    f.payload = std::move(payload);
    return protocol::Encode(f);
  }

  const Transport transport_;
  const Mode mode_;
  const bool answerHandshake_;
  std::optional<harness::LocalSocket> tcp_;
  int listener_ = -1;
  int master_ = -1;
  int slave_ = -1;
  int port_ = 0;
  std::string ptyPath_;
  std::minstd_rand random_{7};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace fault_peer
