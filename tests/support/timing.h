#pragma once
// Wall-clock bounds of the tests: a step expected to take some time may end
// up to one margin later before a test calls it late or stuck.
#include <chrono>

namespace test_support {

using Clock = std::chrono::steady_clock;

// Milliseconds from start until now.
long long MsSince(Clock::time_point start);

// How much later than expected a step may end on a loaded machine; wider in
// the sanitizer build, where every step runs several times slower.
long long MarginMs();

// The bound within which a step expected to take expectedMs must end.
inline long long LatestMs(long long expectedMs) { return expectedMs + MarginMs(); }

// The same bound as a duration, for a wait on an event expected after that
// long (by default at once).
inline std::chrono::milliseconds Latest(std::chrono::milliseconds expected = {}) {
  return std::chrono::milliseconds(LatestMs(expected.count()));
}

}  // namespace test_support
