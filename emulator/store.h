#pragma once
// The emulator's options, kept in a file across restarts. Every change is
// written to a temporary file, flushed to disk and moved over the store, so
// the file always holds either the old or the new set, whenever the process
// dies; an edit made to the file by hand is taken in by the next change.
// The store holds passwords: a new one is for its owner only, a replaced one
// keeps its mode, and one its owner may not write is not written.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "emulator/store_format.h"

namespace emulator {

class Store {
 public:
  explicit Store(std::filesystem::path file) : file_(std::move(file)) {}
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Claims the store for this process through FILE.lock, held until the
  // store goes; false with a message naming the store when another process
  // holds it. In a folder that takes no new files there is nothing to
  // protect (no write could succeed), so no lock is needed there.
  bool Lock(std::string* error);
  // A missing file is an empty store; an unreadable or damaged one is an
  // error and leaves the options in memory as they were.
  bool Load(std::string* error);
  // Whether the file was there when last loaded or written.
  bool OnDisk() const { return disk_.has_value(); }
  std::optional<std::string> Get(const std::string& name) const;
  // A file changed on disk since it was last loaded or written (edited by
  // hand) is taken in first, so the edit is kept; *note then says so. A
  // damaged one is not overwritten: the write fails. Saves before changing
  // the options in memory; on failure nothing changes.
  bool Set(const std::string& name, const std::string& value, std::string* error,
           std::string* note = nullptr);
  const OptionMap& Options() const { return options_; }
  const std::filesystem::path& File() const { return file_; }

 private:
  // The file's text; none when there is no file.
  bool ReadText(std::optional<std::string>* text, std::string* error) const;
  bool Save(const std::string& text, std::string* error) const;

  std::filesystem::path file_;
  OptionMap options_;
  std::optional<std::string> disk_;  // the file's text as last loaded or written
  std::intptr_t lock_ = -1;          // the lock file's handle while held
};

}  // namespace emulator
