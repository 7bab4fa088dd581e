#pragma once
#include <string>

namespace platform {

// The running executable's own path. Determined afresh on every call.
std::string ExecutablePath();

// The directory of the running executable, ending in a path separator.
// Determined afresh on every call.
std::string ExecutableDirectory();

// The program name (without the system's suffix for programs) in the
// running executable's folder.
std::string ProgramBeside(const std::string& name);

}  // namespace platform
