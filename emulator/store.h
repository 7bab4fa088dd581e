#pragma once
// The emulator's options, kept across restarts in a store file and a
// journal beside it (FILE.journal). A write appends one record to the
// journal and flushes it, so its cost does not grow with the store; once the
// journal has grown past the store, the options are written to a temporary
// file, flushed and moved over the store, and the journal emptied. Whenever
// the process dies, the store holds the old or the new set and the journal
// every acknowledged write (a torn last record is dropped on loading).
// An edit made to the store by hand is taken in by the next change.
// Both files hold passwords: a new one is for its owner only, a replaced
// store keeps its mode, and a store its owner may not write is not written.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "emulator/file_stamp.h"
#include "emulator/journal_file.h"
#include "emulator/store_format.h"

namespace emulator {

class Store {
 public:
  explicit Store(std::filesystem::path file);
  // A store this process locked is left as one file: the journal folded in.
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Claims the store (both files) for this process through FILE.lock, held
  // until the store goes; false with a message naming the store when another
  // process holds it. In a folder that takes no new files there is nothing
  // to protect (no write could succeed), so no lock is needed there.
  bool Lock(std::string* error);
  // The store file with the journal's records applied. A missing file is an
  // empty store; an unreadable or damaged one (or journal) is an error and
  // leaves the options in memory as they were.
  bool Load(std::string* error);
  // Whether the file was there when last loaded or written.
  bool OnDisk() const { return snapshot_.exists; }
  std::optional<std::string> Get(const std::string& name) const;
  // A store file changed on disk since it was last loaded or written
  // (edited by hand) is taken in first, so the edit is kept; *note then says
  // so. A damaged one is not overwritten: the write fails. Saves before
  // changing the options in memory; on failure nothing changes.
  bool Set(const std::string& name, const std::string& value, std::string* error,
           std::string* note = nullptr);
  const OptionMap& Options() const { return options_; }
  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& Journal() const { return journalPath_; }

 private:
  // What this process last loaded or wrote as the store file.
  struct Snapshot {
    bool exists = false;
    std::size_t size = 0;
    std::uint64_t hash = 0;
    FileStamp stamp;
  };
  // The value each option written since the last fold had in the store file,
  // none when it had none: an edit by hand changed an option when its line
  // no longer says that.
  using Shadowed = std::map<std::string, std::optional<std::string>>;

  // The file's text; none when there is no file.
  bool ReadText(const std::filesystem::path& path, std::optional<std::string>* text,
                std::string* error) const;
  // Whether text is the store file as last loaded or written.
  bool SameText(const std::optional<std::string>& text) const;
  void Remember(const std::optional<std::string>& text, const FileStamp& stamp);
  // Looks at the store file before a write, reading it only when its stamp
  // cannot tell: *edited receives the options to write over when it was
  // edited by hand. False when it is damaged or may not be written.
  bool Current(std::optional<OptionMap>* edited, std::string* error);
  // Whether the journal on disk is still the one this store appends to.
  bool JournalIntact() const;
  bool Append(const std::string& name, const std::string& value, const std::string& record,
              std::string* error);
  // Writes options as the new store file and empties the journal; merged:
  // they took in an edit by hand over journaled options.
  bool Fold(const OptionMap& options, bool merged, std::string* error);
  bool Save(const std::string& text, std::string* error) const;

  std::filesystem::path file_, journalPath_;
  OptionMap options_;
  Snapshot snapshot_;
  Shadowed shadowed_;
  JournalFile journal_;
  FileStamp journalStamp_;         // the journal as loaded, its size as appended since
  std::uint64_t journalKept_ = 0;  // the length of its whole records
  bool loaded_ = false;
  bool foldDue_ = false;          // options in memory differ from the files' sum
  bool writableChecked_ = false;  // since the store file's stamp last changed
  std::intptr_t lock_ = -1;       // the lock file's handle while held
};

}  // namespace emulator
