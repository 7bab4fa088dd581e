#include "tests/support/timing.h"

namespace test_support {

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

long long MarginMs() {
#ifdef PELLMORA_SANITIZED
  return 3000;
#else
  return 1000;
#endif
}

}  // namespace test_support
