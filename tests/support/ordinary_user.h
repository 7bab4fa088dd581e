#pragma once
// Permission checks mean nothing to root, so tests of refused writes run as
// an ordinary user: when the test runs as root, as "nobody" (65534) in a
// child process; otherwise as the test's own user. Folders and files the
// child uses must be opened up to it first (GiveTo).
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace test_support::ordinary_user {

constexpr uid_t kNobody = 65534;

inline bool IsRoot() { return geteuid() == 0; }

// True when a program of that name is on PATH.
inline bool OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t at = 0; at <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', at), dirs.size());
    if (access((dirs.substr(at, end - at) + "/" + name).c_str(), X_OK) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Runs fn in a child process as the ordinary user; fn's result is the
// child's exit code, -1 when the child could not drop its rights or died.
inline int Run(const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (IsRoot() && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                     setresuid(kNobody, kNobody, kNobody) != 0))
      _exit(126);
    _exit(fn());
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 126) return -1;
  return WEXITSTATUS(status);
}

// Why the ordinary user cannot run this test here, or "" when it can: it
// must be able to reach path (a program to run or a folder to work in).
inline std::string Unavailable(const std::string& path, int mode) {
  const int r = Run([&] { return access(path.c_str(), mode) == 0 ? 0 : 1; });
  if (r < 0) return "cannot switch to an ordinary user (needs root or an ordinary account)";
  if (r != 0) return "the ordinary user cannot reach " + path;
  return "";
}

// Hands path to the ordinary user with mode.
inline void GiveTo(const std::string& path, mode_t mode) {
  if (IsRoot() && chown(path.c_str(), kNobody, kNobody) != 0) return;
  chmod(path.c_str(), mode);
}

// The command prefix that runs a program as the ordinary user; needs
// setpriv (util-linux) when the test runs as root.
inline std::vector<std::string> CommandPrefix() {
  if (!IsRoot()) return {};
  return {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
}

}  // namespace test_support::ordinary_user
