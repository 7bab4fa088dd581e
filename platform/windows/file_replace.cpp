// Atomic replacement of a file on Windows: write a temporary file in the same
// folder, flush it, move it over the target.
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

#include "platform/file_io.h"

namespace platform {
namespace {

// The file a write should replace: the target of a symbolic link rather than
// the link itself, so the link survives the move. Empty, with the reason in
// GetLastError(), when that is anything but a regular file the user may
// write, or nothing at all for a link: a folder or device is never replaced,
// nor a file marked read-only.
std::string WritableTarget(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? path : std::string();  // a new file
  std::string target = path;
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    const HANDLE link =
        CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (link == INVALID_HANDLE_VALUE) return {};  // a dangling link
    char resolved[32768];
    const DWORD n =
        GetFinalPathNameByHandleA(link, resolved, sizeof resolved, FILE_NAME_NORMALIZED);
    CloseHandle(link);
    if (n == 0 || n >= sizeof resolved) return {};
    target.assign(resolved, n);
    attributes = GetFileAttributesA(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return {};
  }
  // The user's own right to write it, tested without changing anything.
  const HANDLE file = CreateFileA(target.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  CloseHandle(file);
  return target;
}

}  // namespace

// Files beside the program inherit its folder's access list; owner-only
// access is not set separately here.
bool ReplaceFileAtomically(const std::string& path, const std::string& content, FileAccess,
                           std::string* reason) {
  auto fail = [reason] {
    if (reason) *reason = "error " + std::to_string(GetLastError());
    return false;
  };
  const std::string target = WritableTarget(path);
  if (target.empty()) return fail();
  static std::atomic<unsigned> counter{0};
  std::string temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary =
        target + ".tmp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return fail();
  }
  if (file == INVALID_HANDLE_VALUE) return fail();

  bool ok = true;
  std::size_t done = 0;
  while (ok && done < content.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(content.size() - done, 1 << 20));
    DWORD written = 0;
    ok = WriteFile(file, content.data() + done, chunk, &written, nullptr) && written > 0;
    done += written;
  }
  ok = ok && FlushFileBuffers(file);
  ok = CloseHandle(file) && ok;
  ok = ok && MoveFileExA(temporary.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!ok) {
    fail();
    DeleteFileA(temporary.c_str());
  }
  return ok;
}

bool CanReplaceFile(const std::string& path, std::string* reason) {
  const std::string target = WritableTarget(path);
  bool ok = !target.empty();
  if (ok) {
    // The folder's access list is not read; only that it is there.
    const std::string folder = std::filesystem::path(target).parent_path().string();
    const DWORD attributes = GetFileAttributesA(folder.empty() ? "." : folder.c_str());
    ok = attributes != INVALID_FILE_ATTRIBUTES;
    if (ok && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      ok = false;
    }
  }
  if (!ok && reason) *reason = "error " + std::to_string(GetLastError());
  return ok;
}

bool FlushFolderOf(const std::string&) { return true; }

}  // namespace platform
