#pragma once
// Waiting for a spawned child's exec to finish: posix_spawn may return while
// the kernel still lists the child by its kernel name, before its argument
// list can be read.
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace test_support {

// True once /proc shows argv0 as the child's first argument (bounded: 2 s).
inline bool ExecFinished(pid_t pid, const std::string& argv0) {
  for (int i = 0; i < 200; ++i) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    std::string first;
    if (std::getline(in, first, '\0') && first == argv0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace test_support
