// Settings files can be edited by anyone: feed arbitrary files and arguments
// through the reader and the writer, on a real file, and check that a write
// changes exactly the one entry it is asked to.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/error.h"
#include "platform/ini.h"
#include "platform/profile_text.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text.h"

namespace {

using test_support::Slurp;

// Tells whether two names address the same entry: both are trimmed with platform::Trim, then ASCII
// letters compare without case and every other byte must match exactly. For example, " Port" and
// "PORT " match.
bool SameName(const std::string& a, const std::string& b) {
  const std::string x = platform::Trim(a), y = platform::Trim(b);
  if (x.size() != y.size()) return false;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    if (lower(x[i]) != lower(y[i])) return false;
  }
  return true;
}

// Aborting makes the fuzzer keep the input as a crash, with the failed check named on the error
// output.
void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "ini_fuzz: %s\n", what);
    abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;  // larger files add time, not new paths
  FuzzedDataProvider input(data, size);
  // Five strings of bounded length come from the front of the input; everything left over becomes
  // the file's content.
  const std::string section = input.ConsumeRandomLengthString(32);
  const std::string key = input.ConsumeRandomLengthString(32);
  const std::string value = input.ConsumeRandomLengthString(3000);
  const std::string otherSection = input.ConsumeRandomLengthString(32);
  const std::string otherKey = input.ConsumeRandomLengthString(32);
  const std::string content = input.ConsumeRemainingBytesAsString();

  // One folder for the whole run, removed when the fuzzer exits.
  static const test_support::TempDir folder;
  // An empty path means the shared folder could not be made, and no run can go on without it.
  if (folder.Path().empty()) abort();
  const std::string path = folder / "options.ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
  const std::string fallback = "\x01(default)";

  // The lookup on the raw text is the reference. Reading the file must give the same result, found
  // value or fallback alike.
  const auto before = platform::LookupProfileValue(content, section, key);
  Check(platform::ReadProfileString(path, section, key, fallback) == before.value_or(fallback),
        "file read differs from text read");
  Check(!before || before->size() <= platform::kMaxProfileValue, "value longer than 2047");

  // A nonempty ProfileEntryProblem predicts a refusal. The write must throw exactly then, and a
  // thrown write must leave the file byte for byte as it was.
  const bool refused = !platform::ProfileEntryProblem(section, key, value).empty();
  try {
    platform::WriteProfileString(path, section, key, value);
  } catch (const platform::Error&) {
    Check(refused, "sound write refused");
    Check(Slurp(path) == content, "refused write changed the file");
    return 0;
  }
  Check(!refused, "unsound write accepted");

  const std::string after = Slurp(path);
  Check(after == platform::SetProfileValue(content, section, key, value), "file differs from text");
  // The expected read-back is the value as it comes out of a one-entry file. Whatever the reader
  // does to values also applies to this reference.
  const auto expected = platform::LookupProfileValue("[s]\nk=" + value + "\n", "s", "k");
  Check(platform::LookupProfileValue(after, section, key) == expected, "written value lost");
  // Writing the same value again must leave the text unchanged.
  Check(platform::SetProfileValue(after, section, key, value) == after, "second write changed");
  // Only a key that addresses a different entry must keep its old value.
  if (!SameName(otherKey, key))
    Check(platform::LookupProfileValue(after, section, otherKey) ==
              platform::LookupProfileValue(content, section, otherKey),
          "other key changed");
  if (!SameName(otherSection, section))
    Check(platform::LookupProfileValue(after, otherSection, key) ==
              platform::LookupProfileValue(content, otherSection, key),
          "other section changed");
  return 0;
}
