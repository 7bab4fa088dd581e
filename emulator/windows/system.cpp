/*
 * Windows versions of the emulator's system needs: local time through localtime_s, a lock file
 * held by opening it with no sharing, and a whole-file read that accepts only regular disk files.
 * The lock lasts as long as its handle. UnlockFile closes the handle, and the system closes it
 * when the process ends. Errors are formatted by Why with the system's message for the code.
 */
#include <windows.h>

#include <system_error>

#include "emulator/system.h"

namespace emulator {
namespace {

std::string Why(const std::string& what, const std::string& path, DWORD code) {
  return what + " " + path + ": " + std::system_category().message(static_cast<int>(code));
}

}  // namespace

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  // The Microsoft localtime_s takes the destination first.
  localtime_s(&tm, &t);
  return tm;
}

void IgnoreBrokenPipe() {}  // a write to a closed pipe fails with an error here

LockResult LockFileFor(const std::string& lock, LockHandle* held, std::string* error) {
  // Share mode 0 is the lock: a second emulator cannot open the file while
  // this handle is open, and it ends with the process whatever way it ends.
  HANDLE file = CreateFileA(lock.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // Without write access to an existing lock file, it is opened for reading alone; a share mode of
  // 0 still makes it a lock.
  if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
    file = CreateFileA(lock.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // Another open handle on the file, such as a second emulator's, refuses this one.
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) return LockResult::kBusy;
    // A folder that is missing, read-only or closed to the user takes no lock file, and the caller
    // goes on without one.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
        code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT)
      return LockResult::kNotNeeded;
    *error = Why("cannot open", lock, code);
    return LockResult::kFailed;
  }
  *held = reinterpret_cast<LockHandle>(file);
  return LockResult::kLocked;
}

void UnlockFile(LockHandle held) {
  if (held != kNoLock) CloseHandle(reinterpret_cast<HANDLE>(held));
}

ReadResult ReadRegularFile(const std::string& path, std::string* text, std::string* error) {
  // Sharing everything means the read never stops others from writing, renaming or deleting the
  // file. The backup flag lets a folder open, so that it is reported below as kNotAFile rather
  // than as an open error.
  const HANDLE file = CreateFileA(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    // Only a missing file or path is kMissing; a denied open is kFailed.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return ReadResult::kMissing;
    *error = Why("cannot open", path, code);
    return ReadResult::kFailed;
  }
  // Folders (opened through the backup flag) and devices are no store.
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    CloseHandle(file);
    return ReadResult::kNotAFile;
  }
  // The text is emptied only once the file is known to be a regular file. A later read failure
  // leaves partial text in it.
  text->clear();
  char buf[8192];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file, buf, sizeof buf, &n, nullptr)) {
      *error = Why("cannot read", path, GetLastError());
      CloseHandle(file);
      return ReadResult::kFailed;
    }
    // A successful read of zero bytes marks the end of the file.
    if (n == 0) break;
    text->append(buf, n);
  }
  CloseHandle(file);
  return ReadResult::kRead;
}

}  // namespace emulator
