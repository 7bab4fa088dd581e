#pragma once
// One client's byte stream (TCP socket, tty or pty master): decodes frames,
// lets the device answer them one at a time and writes the replies. A
// persistent session (serial line) survives the end of a client's session and
// starts a fresh one; a TCP session closes its socket.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <asio.hpp>

#include "emulator/device.h"
#include "emulator/stream_io.h"
#include "protocol/decoder.h"

namespace emulator {

// Io: how replies are written on the stream (emulator/stream_io.h).
template <class Stream, class Io>
class Session : public std::enable_shared_from_this<Session<Stream, Io>> {
  using Clock = std::chrono::steady_clock;

 public:
  Session(Stream stream, Device& device, const Log& log, SessionState state, bool persistent,
          std::chrono::milliseconds idleTimeout, std::function<void()> onSessionEnd = {})
      : stream_(std::move(stream)),
        idleTimer_(stream_.get_executor()),
        delayTimer_(stream_.get_executor()),
        device_(device),
        log_(log),
        fresh_(state),
        state_(std::move(state)),
        persistent_(persistent),
        idleTimeout_(idleTimeout),
        onSessionEnd_(std::move(onSessionEnd)) {}

  void Start() {
    std::error_code ec;
    Io::Prepare(stream_, ec);
    if (ec) return Finish("cannot use the stream: " + ec.message(), true);
    lastActivity_ = Clock::now();
    WaitIdle(lastActivity_ + idleTimeout_);
    Run();
  }

 private:
  // Answers the frames that have arrived; leaves one wait behind: for input,
  // a delay or a write.
  void Run() {
    while (!busy_ && !closed_) {
      auto frame = decoder_.Next();
      ReportRefused();
      if (!frame) return Read();
      Answer(*frame);
    }
  }

  void Read() {
    if (reading_) return;
    reading_ = true;
    stream_.async_read_some(asio::buffer(buf_),
                            [self = this->shared_from_this()](std::error_code ec, std::size_t n) {
                              self->OnRead(ec, n);
                            });
  }

  void OnRead(std::error_code ec, std::size_t n) {
    reading_ = false;
    if (closed_) return;
    if (ec) {
      Finish(ec == asio::error::eof ? "client disconnected" : "read failed: " + ec.message(), true);
      return;
    }
    decoder_.Feed(buf_.data(), n);
    lastActivity_ = Clock::now();
    Run();
  }

  void Answer(const protocol::Frame& frame) {
    auto response = device_.Handle(state_, frame);
    if (!response) return;
    if (response->endSession) return Finish("client ended the session", false);
    if (response->delay.count() > 0) {
      busy_ = true;
      delayTimer_.expires_after(response->delay);
      delayTimer_.async_wait(
          [self = this->shared_from_this(), r = std::move(*response)](std::error_code ec) {
            self->busy_ = false;
            if (ec || self->closed_) return;
            self->Send(r);
            self->Run();
          });
      return;
    }
    Send(*response);
  }

  void Send(const Response& response) {
    if (response.send) {
      out_ = protocol::Encode(response.frame);
      std::error_code ec;
      const std::size_t n = Io::WriteNow(stream_, asio::buffer(out_), ec);
      if (ec && !WouldBlock(ec)) return Finish("write failed: " + ec.message(), true);
      if (n < out_.size()) return SendRest(n, response.closeAfter);
    }
    Sent(response.closeAfter);
  }

  void Sent(bool close) {
    if (close) Finish("closed after the set number of commands", true);
  }

  // What the stream did not take at once, when it takes it.
  void SendRest(std::size_t written, bool close) {
    busy_ = true;
    asio::async_write(stream_, asio::buffer(out_.data() + written, out_.size() - written),
                      [self = this->shared_from_this(), close](std::error_code ec, std::size_t) {
                        self->busy_ = false;
                        if (self->closed_) return;
                        if (ec) return self->Finish("write failed: " + ec.message(), true);
                        self->Sent(close);
                        self->Run();
                      });
  }

  void ReportRefused() {
    const auto& stats = decoder_.Stats();
    if (stats.Refused() > refusedSeen_)
      log_.Notice(state_.peer + " refused " + std::to_string(stats.Refused() - refusedSeen_) +
                  " corrupt or oversized frame(s)");
    refusedSeen_ = stats.Refused();
  }

  // One timer for the idle time-out, never touched by a command: activity
  // only notes its time, and the timer, when it fires, waits again for what
  // is left of the time-out since then.
  void WaitIdle(Clock::time_point until) {
    if (idleTimeout_.count() <= 0 || closed_) return;
    idleTimer_.expires_at(until);
    idleTimer_.async_wait([self = this->shared_from_this()](std::error_code ec) {
      if (ec || self->closed_) return;
      const auto idleUntil = self->lastActivity_ + self->idleTimeout_;
      if (Clock::now() < idleUntil) return self->WaitIdle(idleUntil);
      if (!self->persistent_ || self->state_.active)
        self->Finish("idle for longer than the idle time-out", false);
      self->lastActivity_ = Clock::now();
      self->WaitIdle(self->lastActivity_ + self->idleTimeout_);
    });
  }

  // fatal: the stream itself is unusable, even for a persistent session.
  void Finish(const std::string& why, bool fatal) {
    if (closed_) return;
    device_.EndSession(state_, why);
    state_ = fresh_;
    // Bytes after the end-of-session frame already belong to the next client.
    if (onSessionEnd_) onSessionEnd_();
    if (persistent_ && !fatal) return;
    if (persistent_) log_.Notice(fresh_.peer + " stopped serving: " + why);
    closed_ = true;
    idleTimer_.cancel();
    delayTimer_.cancel();
    std::error_code ignored;
    stream_.close(ignored);
  }

  Stream stream_;
  asio::steady_timer idleTimer_;
  asio::steady_timer delayTimer_;
  Device& device_;
  const Log& log_;
  const SessionState fresh_;
  SessionState state_;
  const bool persistent_;
  const std::chrono::milliseconds idleTimeout_;
  const std::function<void()> onSessionEnd_;
  protocol::FrameDecoder decoder_;
  std::array<std::uint8_t, 4096> buf_{};
  std::vector<std::uint8_t> out_;  // the reply being written
  std::size_t refusedSeen_ = 0;
  Clock::time_point lastActivity_;
  bool reading_ = false;
  bool busy_ = false;
  bool closed_ = false;
};

}  // namespace emulator
