#pragma once
// Windows has no signal to ask one process to stop: a program asks its
// child through a named event the child looks for at its start.
#include <string>

namespace platform {

// The event by which the program that started the process with id is asked
// to stop (made before the process runs).
inline std::string StopEventName(unsigned long id) {
  return "Local\\pellmora-cli-stop-" + std::to_string(id);
}

}  // namespace platform
