// Atomic replacement of a file on POSIX: write a temporary file in the same
// folder, flush it to disk, rename it over the target.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file_io.h"

namespace platform {
namespace {

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The file a write should replace: the target of a symbolic link rather than
// the link itself, so the link survives the rename. Empty with error set
// when that is anything but a regular file the user may write, or nothing at
// all for a link: a folder, pipe or device is never replaced, nor a file its
// owner made read-only even where the folder would allow the rename.
std::filesystem::path WritableTarget(const std::string& path, int& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    target = fs::canonical(path, ec);
    if (ec) {
      error = ec.value();  // a dangling link
      return {};
    }
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT && target == path) return target;  // a new file
    error = errno;
    return {};
  }
  if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return {};
  }
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    error = errno;
    return {};
  }
  return target;
}

std::string FolderOf(const std::filesystem::path& target) {
  return target.has_parent_path() ? target.parent_path().string() : ".";
}

// Creates a new, exclusive temporary beside target; the mode for a new file
// follows the process's umask like any created file.
int CreateTemporary(const std::filesystem::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Appended, not "." + ...: GCC 12 warns of a memcpy overlap in the
    // operator+ chain at -O3, wrongly.
    std::string leaf = ".";
    leaf.append(target.filename().string())
        .append(".tmp-")
        .append(std::to_string(::getpid()))
        .append("-")
        .append(std::to_string(counter++));
    name = (target.parent_path() / leaf).string();
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, const std::string& content, FileAccess access,
                           std::string* reason) {
  auto fail = [reason](int error) {
    if (reason) *reason = std::strerror(error);
    return false;
  };
  int refused = 0;
  const std::filesystem::path target = WritableTarget(path, refused);
  if (target.empty()) return fail(refused);
  std::string temporary;
  const int fd = CreateTemporary(target, temporary);
  if (fd < 0) return fail(errno);

  // Keep the permissions and, where allowed, the owner of the file replaced.
  struct stat old {};
  if (access == FileAccess::kOwnerOnly) {
    (void)::fchmod(fd, S_IRUSR | S_IWUSR);
  } else if (::stat(target.c_str(), &old) == 0) {
    (void)::fchmod(fd, old.st_mode & 07777);
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
      // Only the superuser may give a file away; the new file keeps our owner.
    }
  }

  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return fail(error);
  }
  // Make the rename itself durable; a failure here loses nothing already
  // visible, so it is not reported.
  (void)FlushFolderOf(target.string());
  return true;
}

bool FlushFolderOf(const std::string& path) {
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool flushed = dir >= 0 && ::fsync(dir) == 0;
  if (dir >= 0) ::close(dir);
  return flushed;
}

bool CanReplaceFile(const std::string& path, std::string* reason) {
  int error = 0;
  const std::filesystem::path target = WritableTarget(path, error);
  // The temporary file is made in the folder, then renamed there.
  if (!target.empty() &&
      ::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    error = errno;
  if (error != 0 && reason) *reason = std::strerror(error);
  return error == 0;
}

}  // namespace platform
