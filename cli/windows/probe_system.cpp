// Windows has no limit of open sockets below what the probe uses, and its
// worker processes inherit only the handles the pool lists for them.
#include <cstdint>

#include "cli/probe_system.h"

namespace cli {

std::uint64_t RaiseDescriptorLimit() { return UINT64_MAX; }

void KeepFromWorkers(std::uintptr_t) {}

}  // namespace cli
