/*
 * Implements JournalFile on Windows as a write-only handle to a regular disk file, kept in handle_
 * as an integer. Append writes at the file's end and flushes, Truncate cuts the file to a size,
 * and Close releases the handle. Open must succeed before Append or Truncate use the handle. When
 * a system call fails, *error receives the system's message for GetLastError.
 */
#include <windows.h>

#include <system_error>

#include "emulator/journal_file.h"

namespace emulator {
namespace {

// Always returns false, so a caller can return its result directly.
bool Fail(const std::string& what, std::string* error) {
  *error = what + ": " + std::system_category().message(static_cast<int>(GetLastError()));
  return false;
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

}  // namespace

bool JournalFile::Open(const std::string& path, const std::string&, bool create,
                       std::string* error) {
  // Any handle already held is closed first, so reopening never leaks one.
  Close();
  // Others may read it, and rename or delete it as they may the store; a
  // file made here inherits its folder's access, as the store does.
  const HANDLE file = CreateFileA(
      path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Fail("cannot open " + path, error);
  // Rejects pipes, consoles and devices reached through the path, closing the handle so that
  // nothing stays open on failure.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    *error = path + ": not a regular file";
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  return true;
}

bool JournalFile::Append(std::string_view text, std::string* error) {
  LARGE_INTEGER zero{};
  // Moves to the end on each call, so text always lands after whatever the file holds now, even
  // after a Truncate.
  if (!SetFilePointerEx(Handle(handle_), zero, nullptr, FILE_END))
    return Fail("cannot append to the journal", error);
  while (!text.empty()) {
    DWORD n = 0;
    // WriteFile takes a DWORD count, so text goes in pieces of at most 1 GiB. For example, 3 GiB
    // becomes at least three writes, and more when a write is short.
    const DWORD chunk = text.size() > 1u << 30 ? 1u << 30 : static_cast<DWORD>(text.size());
    // A write that reports zero bytes also counts as a failure, since otherwise the loop would
    // never end.
    if (!WriteFile(Handle(handle_), text.data(), chunk, &n, nullptr) || n == 0)
      return Fail("cannot append to the journal", error);
    text.remove_prefix(n);
  }
  // Once Append returns true, the appended text has been flushed to disk.
  if (!FlushFileBuffers(Handle(handle_))) return Fail("cannot flush the journal", error);
  return true;
}

bool JournalFile::Truncate(std::uint64_t size, bool flush, std::string* error) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  if (!SetFilePointerEx(Handle(handle_), at, nullptr, FILE_BEGIN) || !SetEndOfFile(Handle(handle_)))
    return Fail("cannot cut the journal", error);
  // A cut is flushed only when asked for.
  if (flush && !FlushFileBuffers(Handle(handle_))) return Fail("cannot flush the journal", error);
  return true;
}

void JournalFile::Close() {
  // Resetting handle_ even when it is already closed makes repeated Close calls harmless.
  if (handle_ != kClosed) CloseHandle(Handle(handle_));
  handle_ = kClosed;
}

}  // namespace emulator
