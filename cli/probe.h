#pragma once
// Finds the addresses of a range that accept a TCP connection on a port, in
// this process: connects without blocking, many in flight on one
// io_context, each bounded by the device library's connect time-out.
// An accepted connection is closed at once (a worker makes its own); memory
// holds only the connects in flight and the accepted addresses not yet
// taken, whatever the range.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// The device library's connect time-out: an address that has not accepted
// by then would not have become a device through the library either.
inline constexpr std::chrono::milliseconds kConnectTimeout{3000};

// Connects in flight: up to 4096 (a /22 four times over) as the descriptor
// limit allows, less what the workers and the rest of the program need.
std::size_t InFlightBound(std::uint64_t descriptorLimit, int jobs);

class Probe {
 public:
  using Clock = std::chrono::steady_clock;

  // The addresses first .. first + count - 1 (IPv4, host order).
  Probe(std::uint32_t first, std::uint64_t count, int port, std::chrono::milliseconds timeout,
        std::size_t inFlight);
  ~Probe();
  Probe(const Probe&) = delete;
  Probe& operator=(const Probe&) = delete;

  // Connects until an address has accepted, every address is answered, or
  // the deadline (a deadline already past handles what is ready).
  void RunUntil(Clock::time_point deadline);

  // The lowest accepted address not taken yet, as its number in the range.
  std::optional<std::uint64_t> Take();

  // Every address answered and every accepted one taken.
  bool Done() const;
  // The lowest address not answered or not taken yet; none when Done.
  std::optional<std::uint64_t> LowestPending() const;
  // Addresses not answered or not taken yet; connects in flight; addresses
  // that did not accept.
  std::uint64_t Left() const;
  std::size_t InFlight() const;
  std::uint64_t Refused() const;
  // Addresses given up on because no socket could be opened for them, with
  // why; taken out by the call.
  std::vector<std::pair<std::uint64_t, std::string>> TakeFailures();

 private:
  // Asio stays in probe.cpp: the rest of the program is built without its
  // settings.
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cli
