#include "cli/probe.h"

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>
#include <map>
#include <set>
#include <utility>

#include "cli/probe_system.h"

namespace cli {

namespace {

constexpr std::size_t kMostInFlight = 4096;
// The program's own descriptors, the library's and a starting worker's
// pipes; then the read ends each running worker holds. Under a limit too low
// for them the probe goes one connect at a time rather than leave a worker
// without its pipes.
constexpr std::uint64_t kReserved = 64;
constexpr std::uint64_t kPerWorker = 2;

struct Attempt {
  explicit Attempt(asio::io_context& io) : socket(io), timer(io) {}
  asio::ip::tcp::socket socket;
  asio::steady_timer timer;
};

}  // namespace

std::size_t InFlightBound(std::uint64_t descriptorLimit, int jobs) {
  const std::uint64_t reserved = kReserved + kPerWorker * static_cast<std::uint64_t>(jobs);
  const std::uint64_t free = descriptorLimit > reserved ? descriptorLimit - reserved : 0;
  return static_cast<std::size_t>(std::clamp<std::uint64_t>(free, 1, kMostInFlight));
}

struct Probe::State {
  State(std::uint32_t first, std::uint64_t count, int port, std::chrono::milliseconds timeout,
        std::size_t bound)
      : first(first),
        count(count),
        port(static_cast<asio::ip::port_type>(port)),
        timeout(timeout),
        bound(std::max<std::size_t>(1, bound)) {}
  ~State() {
    // Sockets and timers before the io_context, whose destructor drops the
    // handlers their cancelling left.
    inFlight.clear();
  }

  void Launch();
  void Answered(std::uint64_t i, const std::error_code& ec);
  void TimedOut(std::uint64_t i);

  asio::io_context io;
  std::uint32_t first;
  std::uint64_t count;
  std::uint64_t next = 0;  // the next address to try
  asio::ip::port_type port;
  std::chrono::milliseconds timeout;
  std::size_t bound;
  std::uint64_t refused = 0;
  std::map<std::uint64_t, std::unique_ptr<Attempt>> inFlight;
  // Closed at once: a worker makes its own connection.
  std::set<std::uint64_t> accepted;
  std::vector<std::pair<std::uint64_t, std::string>> failures;
};

void Probe::State::Launch() {
  while (next < count && inFlight.size() + accepted.size() < bound) {
    const std::uint64_t i = next;
    auto attempt = std::make_unique<Attempt>(io);
    std::error_code ec;
    attempt->socket.open(asio::ip::tcp::v4(), ec);
    if (ec) {
      // Descriptors run short: wait for those in use to come back, and give
      // the address up only when none will.
      if (!inFlight.empty()) return;
      failures.emplace_back(i, "cannot open a socket: " + ec.message());
      ++next;
      continue;
    }
    KeepFromWorkers(static_cast<std::uintptr_t>(attempt->socket.native_handle()));
    ++next;
    const asio::ip::tcp::endpoint endpoint(
        asio::ip::address_v4(static_cast<asio::ip::address_v4::uint_type>(first + i)), port);
    attempt->timer.expires_after(timeout);
    attempt->timer.async_wait([this, i](const std::error_code& timer) {
      if (!timer) TimedOut(i);
    });
    attempt->socket.async_connect(endpoint,
                                  [this, i](const std::error_code& e) { Answered(i, e); });
    inFlight.emplace(i, std::move(attempt));
  }
}

// Each handler finds its attempt by its address: one already answered or
// timed out is gone, and the other handler's call does nothing.
void Probe::State::Answered(std::uint64_t i, const std::error_code& ec) {
  const auto it = inFlight.find(i);
  if (it == inFlight.end()) return;
  if (ec)
    ++refused;
  else
    accepted.insert(i);
  inFlight.erase(it);
}

void Probe::State::TimedOut(std::uint64_t i) {
  const auto it = inFlight.find(i);
  if (it == inFlight.end()) return;
  ++refused;
  inFlight.erase(it);
}

Probe::Probe(std::uint32_t first, std::uint64_t count, int port, std::chrono::milliseconds timeout,
             std::size_t inFlight)
    : state_(std::make_unique<State>(first, count, port, timeout, inFlight)) {}

Probe::~Probe() = default;

void Probe::RunUntil(Clock::time_point deadline) {
  State& s = *state_;
  s.io.restart();
  s.Launch();
  // Answers that are ready do not hold back the deadline: on loopback a
  // closed port answers at once, connect after connect.
  while (s.accepted.empty() && !s.inFlight.empty()) {
    const bool ran =
        s.io.poll_one() > 0 || (Clock::now() < deadline && s.io.run_one_until(deadline) > 0);
    if (!ran || Clock::now() >= deadline) break;
    s.Launch();
  }
}

std::optional<std::uint64_t> Probe::Take() {
  State& s = *state_;
  if (s.accepted.empty()) return std::nullopt;
  return s.accepted.extract(s.accepted.begin()).value();
}

bool Probe::Done() const {
  const State& s = *state_;
  return s.next == s.count && s.inFlight.empty() && s.accepted.empty();
}

std::optional<std::uint64_t> Probe::LowestPending() const {
  const State& s = *state_;
  std::optional<std::uint64_t> lowest;
  if (s.next < s.count) lowest = s.next;
  if (!s.inFlight.empty()) lowest = std::min(lowest.value_or(s.next), s.inFlight.begin()->first);
  if (!s.accepted.empty()) lowest = std::min(lowest.value_or(s.next), *s.accepted.begin());
  return lowest;
}

std::uint64_t Probe::Left() const {
  const State& s = *state_;
  return s.count - s.next + s.inFlight.size() + s.accepted.size();
}

std::size_t Probe::InFlight() const { return state_->inFlight.size(); }

std::uint64_t Probe::Refused() const { return state_->refused; }

std::vector<std::pair<std::uint64_t, std::string>> Probe::TakeFailures() {
  return std::exchange(state_->failures, {});
}

}  // namespace cli
