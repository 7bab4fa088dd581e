#include "tests/support/timing.h"

namespace test_support {

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Under the sanitizers still short of what an ignored deadline costs: a
// 500 ms read held for 2.5 s by a flood of replies.
long long MarginMs() {
#ifdef PELLMORA_SANITIZED
  return 1500;
#else
  return 1000;
#endif
}

}  // namespace test_support
