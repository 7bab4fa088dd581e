/*
 * Takes a stat snapshot of a path into a FileStamp: device, inode, size, and write and change
 * times in nanoseconds, together with the wall-clock time it was taken.
 */
#include <sys/stat.h>

#include <ctime>

#include "emulator/file_stamp.h"

namespace emulator {
namespace {

// Seconds and nanoseconds combined into one count of nanoseconds since the epoch.
std::int64_t Ns(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  FileStamp stamp;
  struct stat st {};
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  if (::stat(path.c_str(), &st) != 0) {
    stamp.settled = true;  // a file that appears is another file
    return stamp;
  }
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.file = st.st_ino;
  stamp.size = static_cast<std::uint64_t>(st.st_size);
  stamp.written = Ns(st.st_mtim);
  stamp.changed = Ns(st.st_ctim);
  stamp.TakenAt(Ns(now));
  return stamp;
}

}  // namespace emulator
