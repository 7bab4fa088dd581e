#pragma once
// The message of a call that refuses its input, for the input tests.
#include <string>

#include "cli/exit_codes.h"

namespace cli_tests {

// The InputError message, or "" when the call succeeded.
template <typename F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const cli::InputError& e) {
    return e.what();
  }
  return "";
}

}  // namespace cli_tests
