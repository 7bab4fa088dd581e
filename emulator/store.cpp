#include "emulator/store.h"

#include <functional>
#include <string_view>
#include <vector>

#include "emulator/journal_format.h"
#include "emulator/system.h"
#include "platform/file_io.h"

namespace emulator {
namespace {

std::string NotAFile(const std::filesystem::path& path) {
  return path.string() + ": not a regular file";
}

// Something that is no regular file stands where the store should be.
bool TakenByOther(const std::filesystem::path& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

// With the size, tells whether the store file is still the text this
// process wrote, without keeping that text.
std::uint64_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text); }

std::optional<std::string> Lookup(const OptionMap& options, const std::string& name) {
  const auto it = options.find(name);
  if (it == options.end()) return std::nullopt;
  return it->second;
}

void Assign(OptionMap* options, const std::string& name, const std::optional<std::string>& value) {
  if (value)
    (*options)[name] = *value;
  else
    options->erase(name);
}

}  // namespace

Store::Store(std::filesystem::path file)
    : file_(std::move(file)), journalPath_(file_.string() + ".journal") {}

Store::~Store() {
  // Stopped in order: the store is left as one file again, for an editor
  // and for an older emulator. Best effort: the journal stays otherwise.
  if (lock_ != kNoLock && (journalKept_ > 0 || foldDue_)) {
    std::optional<OptionMap> edited;
    std::string error;
    if (Current(&edited, &error) && Fold(edited ? *edited : options_, edited || foldDue_, &error)) {
      journal_.Close();
      std::error_code ignored;
      std::filesystem::remove(journalPath_, ignored);
    }
  }
  journal_.Close();
  UnlockFile(lock_);
}

bool Store::Lock(std::string* error) {
  // Nothing is made beside a store that is no file.
  if (TakenByOther(file_)) {
    *error = NotAFile(file_);
    return false;
  }
  // Every write would fail there: most likely a mistyped path.
  std::error_code ignored;
  const auto folder = file_.parent_path();
  if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
    *error = file_.string() + ": its folder does not exist";
    return false;
  }
  return ClaimName(file_.string(), &lock_, error);
}

bool Store::ReadText(const std::filesystem::path& path, std::optional<std::string>* text,
                     std::string* error) const {
  std::string read;
  switch (ReadRegularFile(path.string(), &read, error)) {
    case ReadResult::kMissing:
      text->reset();
      return true;
    case ReadResult::kNotAFile:
      *error = NotAFile(path);
      return false;
    case ReadResult::kFailed:
      return false;
    case ReadResult::kRead:
      break;
  }
  *text = std::move(read);
  return true;
}

bool Store::Load(std::string* error) {
  // Stamps first: a change made while reading shows at the next look.
  const FileStamp stamp = StampOf(file_.string());
  std::optional<std::string> text;
  if (!ReadText(file_, &text, error)) return false;
  OptionMap file;
  std::string why;
  if (text && !ParseStore(*text, &file, &why)) {
    *error = file_.string() + ": " + why;
    return false;
  }
  FileStamp journalStamp = StampOf(journalPath_.string());
  std::optional<std::string> journal;
  if (!ReadText(journalPath_, &journal, error)) return false;
  std::vector<JournalRecord> records;
  std::size_t kept = 0;
  if (journal && !ParseJournal(*journal, &records, &kept, &why)) {
    *error = journalPath_.string() + ": " + why;
    return false;
  }
  // Records are applied in order, so one applied again over a store that
  // already holds it (a fold cut short) changes nothing.
  OptionMap loaded = file;
  Shadowed shadowed;
  for (auto& [name, value] : records) {
    shadowed.try_emplace(name, Lookup(file, name));
    loaded[name] = std::move(value);
  }
  // Reloaded after an edit by hand: an option written since the last fold
  // takes the edit's value when the edit changed its line.
  bool due = false;
  if (loaded_ && !SameText(text)) {
    for (const auto& [name, before] : shadowed_) {
      if (!shadowed.count(name) || Lookup(file, name) == before) continue;
      Assign(&loaded, name, Lookup(file, name));
      shadowed.erase(name);
      due = true;  // the journal says otherwise until the next fold
    }
  }
  options_ = std::move(loaded);
  shadowed_ = std::move(shadowed);
  Remember(text, stamp);
  if (!journalStamp.SameFile(journalStamp_)) journal_.Close();
  journalStamp.size = journal ? journal->size() : 0;
  journalStamp_ = journalStamp;
  journalKept_ = kept;
  foldDue_ = due;
  writableChecked_ = false;
  loaded_ = true;
  return true;
}

std::optional<std::string> Store::Get(const std::string& name) const {
  return Lookup(options_, name);
}

bool Store::SameText(const std::optional<std::string>& text) const {
  if (text.has_value() != snapshot_.exists) return false;
  return !text || (text->size() == snapshot_.size && Hash(*text) == snapshot_.hash);
}

void Store::Remember(const std::optional<std::string>& text, const FileStamp& stamp) {
  snapshot_.exists = text.has_value();
  snapshot_.size = text ? text->size() : 0;
  snapshot_.hash = text ? Hash(*text) : 0;
  snapshot_.stamp = stamp;
}

bool Store::Current(std::optional<OptionMap>* edited, std::string* error) {
  // The stamp is trusted only when it had settled when the text was last
  // seen: a same-size edit within the time resolution still shows in the
  // text.
  const FileStamp stamp = StampOf(file_.string());
  const bool trusted = snapshot_.stamp.settled && stamp == snapshot_.stamp;
  if (!trusted) {
    std::optional<std::string> text;
    if (!ReadText(file_, &text, error)) return false;
    if (SameText(text)) {
      snapshot_.stamp = stamp;
    } else {
      OptionMap file;
      std::string why;
      if (text && !ParseStore(*text, &file, &why)) {
        *error = file_.string() + " changed on disk and is damaged (" + why + "); not overwritten";
        return false;
      }
      // What was written since the last fold stays, unless the edit changed
      // that option's line.
      for (const auto& [name, before] : shadowed_)
        if (Lookup(file, name) == before) Assign(&file, name, Lookup(options_, name));
      *edited = std::move(file);
    }
  }
  // A store its owner may not write is not written, through the journal
  // either; its mode shows in its stamp.
  if (!trusted || !writableChecked_) {
    std::string reason;
    if (!platform::CanReplaceFile(file_.string(), &reason)) {
      *error = "cannot write " + file_.string() + ": " + reason;
      return false;
    }
    writableChecked_ = true;
  }
  return true;
}

bool Store::Set(const std::string& name, const std::string& value, std::string* error,
                std::string* note) {
  std::optional<OptionMap> edited;
  if (!Current(&edited, error)) return false;
  // Past the store's size the journal is folded in: each write's share of
  // the fold stays constant, and the files small.
  const std::string record = FormatRecord(name, value);
  if (!edited && !foldDue_ && JournalIntact() && journalKept_ + record.size() <= snapshot_.size)
    return Append(name, value, record, error);

  OptionMap& target = edited ? *edited : options_;
  const std::size_t taken = target.size();
  const std::optional<std::string> before = Lookup(target, name);
  target[name] = value;
  if (!Fold(target, edited || foldDue_, error)) {
    Assign(&target, name, before);
    return false;
  }
  if (edited) {
    options_ = std::move(*edited);
    if (note)
      *note = file_.string() + " changed on disk: took in its " + std::to_string(taken) +
              " options before the write";
  }
  return true;
}

bool Store::JournalIntact() const {
  // Removed or replaced by hand, or grown by another hand: it is rewritten
  // from the options in memory rather than appended to blindly.
  const FileStamp stamp = StampOf(journalPath_.string());
  return stamp.SameFile(journalStamp_) && stamp.size == journalStamp_.size;
}

bool Store::Append(const std::string& name, const std::string& value, const std::string& record,
                   std::string* error) {
  std::string why;
  if (!journal_.IsOpen()) {
    if (!journal_.Open(journalPath_.string(), file_.string(), true, &why)) {
      *error = "cannot write " + journalPath_.string() + ": " + why;
      return false;
    }
    journalStamp_ = StampOf(journalPath_.string());
    // A torn record left by a crash goes before another follows it.
    if (journalStamp_.size != journalKept_ && !journal_.Truncate(journalKept_, false, &why)) {
      journal_.Close();
      *error = "cannot write " + journalPath_.string() + ": " + why;
      return false;
    }
    journalStamp_.size = journalKept_;
  }
  if (!journal_.Append(record, &why)) {
    // The record may have got there in part or whole; the next write
    // rewrites both files from memory.
    journal_.Close();
    foldDue_ = true;
    *error = "cannot write " + journalPath_.string() + ": " + why;
    return false;
  }
  shadowed_.try_emplace(name, Lookup(options_, name));
  options_[name] = value;
  journalKept_ += record.size();
  journalStamp_.size = journalKept_;
  return true;
}

bool Store::Fold(const OptionMap& options, bool merged, std::string* error) {
  const std::string text = FormatStore(options);
  if (!Save(text, error)) return false;
  Remember(text, StampOf(file_.string()));
  shadowed_.clear();
  journalKept_ = 0;
  // The new store holds every record; should the journal not be emptied, or
  // the process die first, replaying them over it changes nothing (the next
  // append's flush makes the cut durable). After an edit by hand took the
  // place of some, the cut is flushed at once, so that they do not return.
  foldDue_ = false;
  std::string why;
  const FileStamp onDisk = StampOf(journalPath_.string());
  if (journal_.IsOpen() && !onDisk.SameFile(journalStamp_)) journal_.Close();  // not ours now
  if (!journal_.IsOpen() && onDisk.exists)
    journal_.Open(journalPath_.string(), file_.string(), false, &why);
  if (onDisk.exists && (!journal_.IsOpen() || !journal_.Truncate(0, merged, &why))) {
    journal_.Close();
    foldDue_ = true;  // tried again at the next write
  }
  journalStamp_ = StampOf(journalPath_.string());
  return true;
}

bool Store::Save(const std::string& text, std::string* error) const {
  // A new store holds passwords: its owner's only. A replaced one keeps its
  // permissions, and one its owner may not write is not replaced.
  std::error_code ec;
  const auto access = std::filesystem::exists(std::filesystem::symlink_status(file_, ec))
                          ? platform::FileAccess::kKeep
                          : platform::FileAccess::kOwnerOnly;
  std::string reason;
  if (!platform::ReplaceFileAtomically(file_.string(), text, access, &reason)) {
    *error = "cannot write " + file_.string() + ": " + reason;
    return false;
  }
  return true;
}

}  // namespace emulator
