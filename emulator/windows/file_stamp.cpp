/*
 * Builds a FileStamp for a path on Windows from the volume serial number, the 64-bit file index,
 * the size and the last-write and change times, all read through a handle opened without access
 * rights. The current system time is read before the file is opened and handed to TakenAt.
 */
#include <windows.h>

#include "emulator/file_stamp.h"

namespace emulator {
namespace {

// FILETIME-style values count 100-nanosecond ticks, so multiplying by 100 gives nanoseconds from
// the same epoch.
std::int64_t Ns(LARGE_INTEGER t) { return static_cast<std::int64_t>(t.QuadPart) * 100; }

std::int64_t Ns(FILETIME t) {
  LARGE_INTEGER v;
  v.LowPart = t.dwLowDateTime;
  v.HighPart = static_cast<LONG>(t.dwHighDateTime);
  return Ns(v);
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  // Read before the file is opened, so the time given to TakenAt is no later than the attributes
  // read.
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  // No access asked for: only the file's attributes are read.
  const HANDLE file =
      CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    stamp.settled = true;  // a file that appears is another file
    return stamp;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  FILE_BASIC_INFO basic{};
  const bool ok = GetFileInformationByHandle(file, &info) &&
                  GetFileInformationByHandleEx(file, FileBasicInfo, &basic, sizeof basic);
  CloseHandle(file);
  if (!ok) return stamp;  // unsettled: the text is compared instead
  stamp.exists = true;
  stamp.device = info.dwVolumeSerialNumber;
  // The volume serial and the file index together name the file itself, so a different file put
  // under the same path gives a different stamp.
  stamp.file = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  stamp.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  stamp.written = Ns(basic.LastWriteTime);
  stamp.changed = Ns(basic.ChangeTime);
  stamp.TakenAt(Ns(now));
  return stamp;
}

}  // namespace emulator
