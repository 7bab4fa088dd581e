// The descriptor limit and close-on-exec: the probe's sockets (Asio opens
// them without it) must not live on in workers, or a device would see its
// probe connection end only when the worker does.
#include <fcntl.h>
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

void KeepFromWorkers(std::uintptr_t socket) {
  const int fd = static_cast<int>(socket);
  const int flags = fcntl(fd, F_GETFD);
  if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

}  // namespace cli
