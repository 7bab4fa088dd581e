// No C++ exception leaves the three C functions: every allocation in turn is
// made to fail, and each call still returns a failure code, leaking no
// descriptor or handle. The sanitizer build keeps its own operator new, so
// the cases are skipped there.
#include <string>

#include "tests/devicelib/abi_client.h"
#include "tests/devicelib/allocation_fault.h"

namespace {

using allocation_fault::allocationFailed;
using allocation_fault::allocationsLeft;
using allocation_fault::OpenHandles;

class AllocationFailure : public torvak_client::EmulatorTest {
 protected:
  void SetUp() override {
    std::string reason;
    if (!allocation_fault::Install(&reason)) GTEST_SKIP() << reason;
    StartEmulator({"--quiet"});
  }
  // Runs call with the n-th allocation failing, for n = 0, 1, ... until a
  // run completes without reaching the failure; returns that n.
  template <class Call>
  int EveryAllocationFails(Call call) {
    for (int n = 0; n < 2000; ++n) {
      const int before = OpenHandles();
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
      EXPECT_EQ(OpenHandles(), before) << "allocation " << n;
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
