#pragma once
// The store's journal as a file open for appending, each append flushed to
// disk before it counts. posix/ and windows/journal_file.cpp hold one
// implementation each.
#include <cstdint>
#include <string>
#include <string_view>

namespace emulator {

class JournalFile {
 public:
  JournalFile() = default;
  ~JournalFile() { Close(); }
  JournalFile(const JournalFile&) = delete;
  JournalFile& operator=(const JournalFile&) = delete;

  // Opens path for appending. A missing file is made for its owner only (it
  // holds passwords; where the system allows, given the owner of the store
  // beside it) and its folder flushed, so the file itself survives a power
  // loss; create false leaves a missing file missing (and returns false).
  bool Open(const std::string& path, const std::string& store, bool create, std::string* error);
  bool IsOpen() const { return handle_ != kClosed; }
  // Appends text at the end and flushes it to disk; false when it may not
  // all be there.
  bool Append(std::string_view text, std::string* error);
  // Cuts the file to size bytes; flush also makes that durable.
  bool Truncate(std::uint64_t size, bool flush, std::string* error);
  void Close();

 private:
  static constexpr std::intptr_t kClosed = -1;
  std::intptr_t handle_ = kClosed;  // an fd, or a HANDLE
};

}  // namespace emulator
