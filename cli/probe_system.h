#pragma once
// What the scan's probe needs of the system (posix/ and
// windows/probe_system.cpp).
#include <cstdint>

namespace cli {

// Raises the soft limit of open descriptors to the hard one; returns the
// limit now in force (on systems without one, a number as large as the
// probe could use).
std::uint64_t RaiseDescriptorLimit();

// Keeps a socket of this process out of the worker processes it starts.
void KeepFromWorkers(std::uintptr_t socket);

}  // namespace cli
