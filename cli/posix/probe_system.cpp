// The descriptor limit and close-on-exec: the probe's sockets (Asio opens
// them without it) must not live on in workers, or a device would see its
// probe connection end only when the worker does.
#include <sys/ioctl.h>
#include <sys/resource.h>

#include "cli/probe_system.h"

namespace cli {

std::uint64_t RaiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? UINT64_MAX : static_cast<std::uint64_t>(limit.rlim_cur);
}

// One call per socket, where reading and writing the flags would take two.
void KeepFromWorkers(std::uintptr_t socket) { ioctl(static_cast<int>(socket), FIOCLEX); }

}  // namespace cli
