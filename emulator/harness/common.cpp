// The parts of the emulator harness that are the same on every system.
#include <cstdlib>

#include "emulator/harness/emulator_process.h"

namespace harness {

bool EmulatorProcess::AwaitReady(std::string* error) {
  std::unique_lock lock(mutex_);
  const bool ready = changed_.wait_for(lock, std::chrono::seconds(10), [&] {
    return eof_ || output_.find(" ready: ") != std::string::npos;
  });
  if (!ready || output_.find(" ready: ") == std::string::npos) {
    *error = "emulator did not get ready: " + output_;
    return false;
  }
  const std::string marker = "listening on tcp ";
  const std::size_t at = output_.find(marker);
  if (at != std::string::npos) {
    const std::size_t eol = output_.find('\n', at);
    const std::string address = output_.substr(at + marker.size(), eol - at - marker.size());
    port_ = std::atoi(address.substr(address.rfind(':') + 1).c_str());
  }
  return true;
}

std::string EmulatorProcess::Output() const {
  std::lock_guard lock(mutex_);
  return output_;
}

bool EmulatorProcess::WaitForOutput(const std::string& text, std::chrono::milliseconds timeout,
                                    int count) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    int found = 0;
    for (std::size_t at = output_.find(text); at != std::string::npos;
         at = output_.find(text, at + text.size()))
      ++found;
    return found >= count;
  });
}

}  // namespace harness
