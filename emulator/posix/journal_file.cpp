/*
 * Opens, appends to, truncates and closes the store's journal with POSIX calls, holding the
 * descriptor in handle_ until Close. Open tries an existing file first and creates one,
 * owner-only, only when it is missing and create is set. Append and Truncate use handle_ as it
 * stands, so they need a successful Open first.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "emulator/journal_file.h"
#include "platform/file_io.h"

namespace emulator {
namespace {

bool Fail(const std::string& what, std::string* error) {
  *error = what + ": " + std::strerror(errno);
  return false;
}

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

bool JournalFile::Open(const std::string& path, const std::string& store, bool create,
                       std::string* error) {
  Close();
  // O_NOFOLLOW refuses a symlink at path, and O_APPEND puts every write at the end whatever the
  // offset.
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT && create) {
    // O_EXCL fails if another process created the file in between, rather than opening that file.
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return Fail("cannot make " + path, error);
    // Root writing a user's store leaves the journal to that user too.
    struct stat owner {};
    if (::geteuid() == 0 && ::stat(store.c_str(), &owner) == 0 &&
        ::fchown(fd, owner.st_uid, owner.st_gid) != 0) {
      // Kept as root's: readable by root only, which is still safe.
    }
    // The new file is removed when its folder cannot be flushed, so a failed Open leaves no
    // journal behind.
    if (!platform::FlushFolderOf(path)) {
      ::close(fd);
      ::unlink(path.c_str());
      return Fail("cannot flush the folder of " + path, error);
    }
  }
  if (fd < 0) return Fail("cannot open " + path, error);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    *error = path + ": not a regular file";
    return false;
  }
  handle_ = fd;
  return true;
}

bool JournalFile::Append(std::string_view text, std::string* error) {
  while (!text.empty()) {
    const ssize_t n = ::write(Fd(handle_), text.data(), text.size());
    // A write interrupted by a signal is retried, and a short write loops to send the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return Fail("cannot append to the journal", error);
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  // Flushed only once the whole text is written, so true means all of it reached the disk.
  if (::fdatasync(Fd(handle_)) != 0) return Fail("cannot flush the journal", error);
  return true;
}

bool JournalFile::Truncate(std::uint64_t size, bool flush, std::string* error) {
  if (::ftruncate(Fd(handle_), static_cast<off_t>(size)) != 0)
    return Fail("cannot cut the journal", error);
  if (flush && ::fdatasync(Fd(handle_)) != 0) return Fail("cannot flush the journal", error);
  return true;
}

void JournalFile::Close() {
  if (handle_ != kClosed) ::close(Fd(handle_));
  handle_ = kClosed;
}

}  // namespace emulator
