#pragma once
// The bad lines of an input file, gathered so that one run reports them all
// rather than one per attempt.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "cli/exit_codes.h"

namespace cli {

// Messages reported for one file; the rest are counted.
constexpr std::size_t kMaxBadLines = 20;

class BadLines {
 public:
  explicit BadLines(std::string file) : file_(std::move(file)) {}

  void Add(std::string message);
  // Runs check; an InputError it raises is recorded instead. False then.
  template <typename Check>
  bool Checked(Check&& check) {
    try {
      check();
      return true;
    } catch (const InputError& e) {
      Add(e.what());
      return false;
    }
  }
  bool Empty() const { return count_ == 0; }
  // One InputError with a message per line, the first kMaxBadLines and
  // "FILE: and N more bad lines"; nothing when no line was bad.
  void RaiseIfAny() const;

 private:
  std::string file_;
  std::vector<std::string> messages_;
  std::size_t count_ = 0;
};

// Runs each reader, then raises one InputError holding the messages of all
// that failed (a profile and a device list are reported together).
template <typename... Readers>
void ReadAll(Readers&&... readers) {
  std::string messages;
  const auto run = [&](auto&& read) {
    try {
      read();
    } catch (const InputError& e) {
      messages += (messages.empty() ? "" : "\n") + std::string(e.what());
    }
  };
  (run(readers), ...);
  if (!messages.empty()) throw InputError(messages);
}

}  // namespace cli
