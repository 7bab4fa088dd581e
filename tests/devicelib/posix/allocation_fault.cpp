// The program's own operator new, which the library uses as well. The
// sanitizer build keeps its runtime's operator new.
#include <cstdlib>
#include <filesystem>
#include <new>

#include "tests/devicelib/allocation_fault.h"

namespace allocation_fault {

thread_local long allocationsLeft = -1;
thread_local bool allocationFailed = false;

bool Install(std::string* reason) {
#ifdef PELLMORA_KEEP_OPERATOR_NEW
  *reason = "needs a replaceable operator new; the sanitizer runtime owns it";
  return false;
#else
  (void)reason;
  return true;
#endif
}

int OpenHandles() {
  return static_cast<int>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                        std::filesystem::directory_iterator{}));
}

}  // namespace allocation_fault

#ifndef PELLMORA_KEEP_OPERATOR_NEW
void* operator new(std::size_t size) {
  using namespace allocation_fault;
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
#endif
