#pragma once
// What tells a file changed without reading it: its identity, size and
// change times. A stamp taken right after a change may equal one taken after
// a second change within the file system's time resolution, so a stamp is
// trusted only once settled. posix/ and windows/file_stamp.cpp hold one
// implementation each.
#include <cstdint>
#include <string>

namespace emulator {

struct FileStamp {
  bool exists = false;
  std::uint64_t device = 0, file = 0;  // identity: a file replaced is another one
  std::uint64_t size = 0;
  std::int64_t written = 0, changed = 0;  // content and metadata times, in ns
  // The times lie far enough in the past, when taken, that a later change
  // would show in them.
  bool settled = false;

  // Sets settled for a stamp taken at now (ns, the clock of the times).
  void TakenAt(std::int64_t now) {
    constexpr std::int64_t kSettleNs = 100'000'000;  // well beyond a file system's resolution
    settled = now - (written > changed ? written : changed) >= kSettleNs;
  }
  bool SameFile(const FileStamp& o) const {
    return exists == o.exists && device == o.device && file == o.file;
  }
  bool operator==(const FileStamp& o) const {
    return SameFile(o) && size == o.size && written == o.written && changed == o.changed;
  }
};

// The stamp of the file at path (through a symbolic link); exists false
// when nothing is there.
FileStamp StampOf(const std::string& path);

}  // namespace emulator
