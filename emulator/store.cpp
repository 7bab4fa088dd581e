#include "emulator/store.h"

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

}  // namespace

Store::~Store() { UnlockFile(lock_); }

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

bool Store::ReadText(std::optional<std::string>* text, std::string* error) const {
  std::string read;
  switch (ReadRegularFile(file_.string(), &read, error)) {
    case ReadResult::kMissing:
      text->reset();
      return true;
    case ReadResult::kNotAFile:
      *error = NotAFile(file_);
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
  std::optional<std::string> text;
  if (!ReadText(&text, error)) return false;
  OptionMap loaded;
  std::string why;
  if (text && !ParseStore(*text, &loaded, &why)) {
    *error = file_.string() + ": " + why;
    return false;
  }
  options_ = std::move(loaded);
  disk_ = std::move(text);
  return true;
}

std::optional<std::string> Store::Get(const std::string& name) const {
  const auto it = options_.find(name);
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

bool Store::Set(const std::string& name, const std::string& value, std::string* error,
                std::string* note) {
  // The text itself is compared, not a time stamp: an edit within the file
  // system's time resolution, or one that keeps the size, is still seen.
  std::optional<std::string> text;
  if (!ReadText(&text, error)) return false;
  OptionMap next = options_;
  const bool edited = text != disk_;
  if (edited) {
    next.clear();
    std::string why;
    if (text && !ParseStore(*text, &next, &why)) {
      *error = file_.string() + " changed on disk and is damaged (" + why + "); not overwritten";
      return false;
    }
  }
  const std::size_t taken = next.size();
  next[name] = value;
  std::string saved = FormatStore(next);
  if (!Save(saved, error)) return false;
  options_ = std::move(next);
  disk_ = std::move(saved);
  if (edited && note)
    *note = file_.string() + " changed on disk: took in its " + std::to_string(taken) +
            " options before the write";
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
