/*
 * POSIX versions of the emulator's system helpers: thread-safe local time, ignoring SIGPIPE, an
 * advisory whole-file lock and reading a regular file whole. Failures come back as enum results,
 * with errno text in *error only for kFailed.
 */
#include "emulator/system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace emulator {

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Writing to a closed pipe or socket then fails with EPIPE instead of ending the process.
void IgnoreBrokenPipe() { std::signal(SIGPIPE, SIG_IGN); }

LockResult LockFileFor(const std::string& lock, LockHandle* held, std::string* error) {
  int fd = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Without write access, the lock file is opened read-only, which flock still accepts.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    // A lock file that cannot be made or opened for lack of a folder or permission means no lock
    // is needed, not an error.
    if (errno == ENOENT || errno == EACCES || errno == EROFS) return LockResult::kNotNeeded;
    *error = "cannot open " + lock + ": " + std::strerror(errno);
    return LockResult::kFailed;
  }
  // LOCK_NB makes another holder give kBusy at once instead of waiting.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    close(fd);
    if (e == EWOULDBLOCK) return LockResult::kBusy;
    *error = "cannot lock " + lock + ": " + std::strerror(e);
    return LockResult::kFailed;
  }
  *held = fd;
  return LockResult::kLocked;
}

void UnlockFile(LockHandle held) {
  if (held != kNoLock) close(static_cast<int>(held));
}

ReadResult ReadRegularFile(const std::string& path, std::string* text, std::string* error) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return ReadResult::kNotAFile;
  // O_NONBLOCK keeps open from hanging should a FIFO be swapped in after the stat.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return ReadResult::kMissing;
    *error = "cannot open " + path + ": " + std::strerror(errno);
    return ReadResult::kFailed;
  }
  // Swapped for something else between the two looks.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return ReadResult::kNotAFile;
  }
  text->clear();
  char buf[8192];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot read " + path + ": " + std::strerror(errno);
      close(fd);
      return ReadResult::kFailed;
    }
    if (n == 0) break;
    text->append(buf, static_cast<std::size_t>(n));
  }
  close(fd);
  return ReadResult::kRead;
}

}  // namespace emulator
