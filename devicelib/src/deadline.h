#pragma once
// Waits are measured on the monotonic clock, so a change of the wall clock
// never stretches or cuts a time-out.
#include <chrono>

namespace devicelib {

using Clock = std::chrono::steady_clock;

inline Clock::time_point DeadlineIn(int milliseconds) {
  return Clock::now() + std::chrono::milliseconds(milliseconds);
}

}  // namespace devicelib
