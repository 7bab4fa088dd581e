// No C++ exception leaves the three C functions: every allocation in turn is
// made to fail, and each call still returns a failure code, leaking no
// descriptor. The sanitizer build keeps its own operator new, so the cases
// are skipped there.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "tests/devicelib/abi_client.h"

#ifndef PELLMORA_KEEP_OPERATOR_NEW
namespace {
// Allocations of this thread left before one fails; negative: none fails.
thread_local long allocationsLeft = -1;
thread_local bool allocationFailed = false;
}  // namespace

void* operator new(std::size_t size) {
  if (allocationsLeft == 0) {
    allocationsLeft = -1;
    allocationFailed = true;
    throw std::bad_alloc();
  }
  if (allocationsLeft > 0) --allocationsLeft;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // this operator new uses malloc
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#else
namespace {
thread_local long allocationsLeft = -1;
thread_local bool allocationFailed = false;
}  // namespace
#endif

namespace {

int OpenDescriptors() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator{}));
}

class AllocationFailure : public torvak_client::EmulatorTest {
 protected:
  void SetUp() override {
#ifdef PELLMORA_KEEP_OPERATOR_NEW
    GTEST_SKIP() << "needs a replaceable operator new; the sanitizer runtime owns it";
#endif
    StartEmulator({"--quiet"});
  }
  // Runs call with the n-th allocation failing, for n = 0, 1, ... until a
  // run completes without reaching the failure; returns that n.
  template <class Call>
  int EveryAllocationFails(Call call) {
    for (int n = 0; n < 2000; ++n) {
      const int before = OpenDescriptors();
      allocationsLeft = n;
      allocationFailed = false;
      bool threw = false;
      try {
        call();
      } catch (...) {
        threw = true;
      }
      const bool reached = allocationFailed;
      allocationsLeft = -1;
      EXPECT_FALSE(threw) << "allocation " << n;
      EXPECT_EQ(OpenDescriptors(), before) << "allocation " << n;
      if (!reached) return n;
    }
    ADD_FAILURE() << "no run without a failed allocation";
    return 0;
  }
};

TEST_F(AllocationFailure, InitSendAndCloseReturnFailureCodes) {
  const int initAllocations = EveryAllocationFails([&] {
    const std::int32_t h = torvak_client::ConnectTcp(Port());
    allocationsLeft = -1;
    if (h != 0) TORVAK_CLOSE(h);
  });
  EXPECT_GT(initAllocations, 0);

  const std::int32_t h = torvak_client::ConnectTcp(Port());
  ASSERT_NE(h, 0);
  EveryAllocationFails([&] {
    char buffer[200] = "APN";
    std::uint16_t code = 11;
    const std::int32_t r = TORVAK_SENDCMD(h, &code, buffer, 200, 4, 1000);
    if (r == 0) {
      EXPECT_GE(code, TORVAK_FAIL_NO_CONNECTION);
    }
  });
  TORVAK_CLOSE(h);

  EveryAllocationFails([&] {
    const std::int32_t other = [&] {
      const long left = allocationsLeft;
      allocationsLeft = -1;
      const std::int32_t opened = torvak_client::ConnectTcp(Port());
      allocationsLeft = left;
      return opened;
    }();
    TORVAK_CLOSE(other);
    allocationsLeft = -1;
    TORVAK_CLOSE(other);  // released whatever happened
  });
}

}  // namespace
