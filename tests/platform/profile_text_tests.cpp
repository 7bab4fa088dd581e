// The settings-file layout on text: what reads as which value, and what a
// write changes.
#include <gtest/gtest.h>

#include "platform/profile_text.h"

namespace platform {
namespace {

// Each row gives text, a section and a key, and the value expected or nullopt for none. Example:
// "[Config]\nPort\nPort=3\n" gives nullopt, because the first line whose key matches is "Port",
// which has no "=", and the search stops there instead of going on to Port=3. "Port 1" is a whole
// key of its own, so it does not match Port, and Port=3 is found. Only the first [Config] is
// searched, so b=3 under the later [config] is never seen. "\"\"x\"\"" loses one pair of quotes,
// giving "\"x\"". A second byte-order mark is not skipped, so the header after it is not read as
// one.
TEST(LookupProfileValue, FollowsTheLayoutRules) {
  const struct {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    std::optional<std::string> value;
  } cases[] = {
      {"plain", "[Config]\nPort=4370\n", "Config", "Port", "4370"},
      {"key in other case", "[Config]\nbaudrate=9600\n", "Config", "BaudRate", "9600"},
      {"section in other case", "[CONFIG]\nPort=1\n", "config", "Port", "1"},
      {"CR LF lines", "[Config]\r\nPort=4370\r\nDeviceID=2\r\n", "Config", "Port", "4370"},
      {"last line without end", "[Config]\r\nPort=4370", "Config", "Port", "4370"},
      {"blanks trimmed", "  [ Config ]  \n\t Port \t=  4370 \t\n", "Config", "Port", "4370"},
      {"arguments trimmed", "[Config]\nPort=1\n", " Config ", " Port ", "1"},
      {"empty value", "[Config]\nPort=\n", "Config", "Port", ""},
      {"second = is part of the value", "[Config]\nk=a=b\n", "Config", "k", "a=b"},
      {"first match wins", "[Config]\nPort=1\nport=2\n", "Config", "Port", "1"},
      {"only the first section of a name counts",
       "[Config]\na=1\n[Other]\nb=2\n[config]\nb=3\na=4\n", "Config", "b", std::nullopt},
      {"first section of a name wins", "[Config]\na=1\n[config]\na=4\n", "Config", "a", "1"},
      {"double quotes stripped", "[Config]\nk=\" a \"\n", "Config", "k", " a "},
      {"single quotes stripped", "[Config]\nk='x'\n", "Config", "k", "x"},
      {"one pair only", "[Config]\nk=\"\"x\"\"\n", "Config", "k", "\"x\""},
      {"unmatched quotes kept", "[Config]\nk=\"x'\n", "Config", "k", "\"x'"},
      {"lone quote kept", "[Config]\nk=\"\n", "Config", "k", "\""},
      {"text after header ignored", "[Config] ; main\nPort=1\n", "Config", "Port", "1"},
      {"header without ] is no header", "[Config\nPort=1\n", "Config", "Port", std::nullopt},
      {"keys after a header without ] stay in the section before",
       "[Config]\nA=1\n[Other\nPort=1\n", "Config", "Port", "1"},
      {"lone CR ends a line", "[Config]\rPort=1\rBaud=2\r", "Config", "Baud", "2"},
      {"lone CR before CR LF", "[Config]\r\r\nPort=1", "Config", "Port", "1"},
      {"lines before first section ignored", "Port=9\nSSID=x\n[Config]\nSSID=y\n", "Config", "Port",
       std::nullopt},
      {"other section not read", "[Other]\nPort=9\n[Config]\n", "Config", "Port", std::nullopt},
      {"key of a later section not read", "[Config]\n[Other]\nPort=9\n", "Config", "Port",
       std::nullopt},
      {"missing section", "[Other]\nPort=9\n", "Config", "Port", std::nullopt},
      {"comment is no key", "[Config]\n;Port=9\n  ; Port=8\n", "Config", "Port", std::nullopt},
      {"key without = has no value", "[Config]\nPort\n", "Config", "Port", std::nullopt},
      {"key without = is the first match", "[Config]\nPort\nPort=3\n", "Config", "Port",
       std::nullopt},
      {"key without = trimmed, in other case", "[Config]\n \tport  \nPort=3\n", "Config", "Port",
       std::nullopt},
      {"key without = is the whole line", "[Config]\nPort 1\nPort=3\n", "Config", "Port", "3"},
      {"key without = of another name", "[Config]\nPortX\nPort=3\n", "Config", "Port", "3"},
      {"empty key never matches", "[Config]\n=x\n", "Config", "", std::nullopt},
      {"prefix of a key is another key", "[Config]\nPortX=1\n", "Config", "Port", std::nullopt},
      {"empty file", "", "Config", "Port", std::nullopt},
      {"UTF-8 byte-order mark skipped", "\xEF\xBB\xBF[Config]\r\nPort=1\r\n", "Config", "Port",
       "1"},
      {"byte-order mark only at the start", "\xEF\xBB\xBF\xEF\xBB\xBF[Config]\nPort=1\n", "Config",
       "Port", std::nullopt},
  };
  // The row name in the failure message tells which rule broke.
  for (const auto& c : cases)
    EXPECT_EQ(LookupProfileValue(c.content, c.section, c.key), c.value) << c.name;
}

// Values are cut to 2047 characters, the most the program's 2048-byte buffer holds.
TEST(LookupProfileValue, CutsValuesAt2047Characters) {
  const std::string longValue(5000, 'v');
  // 5000 characters read back as the first 2047.
  EXPECT_EQ(LookupProfileValue("[s]\nk=" + longValue + "\n", "s", "k"), longValue.substr(0, 2047));
  const std::string exact(2047, 'w');
  // The raw value is 2049 characters: a quote, 2047 w's and a quote. The full 2047 w's come back,
  // so the quotes are stripped before the cut. If the cut came first, only a quote and 2046 w's
  // would be left, and the quotes would not match.
  EXPECT_EQ(LookupProfileValue("[s]\nk=\"" + exact + "\"\n", "s", "k"), exact);
}

// Each row gives the file before a write and the exact bytes after it. Examples: in "a\r\nb\n" the
// first line ends in CR LF, so the new lines get CR LF while "b\n" stays. "[Config]" has no line
// end at all and gets CR LF as the default. A new key goes after the section's last line, ";
// note", ahead of the blank line. "B" matches "b" only in the second [CONFIG], which lookup
// ignores, so B=3 is added to the first section.
TEST(SetProfileValue, ChangesOnlyTheOneEntry) {
  const struct {
    const char* name;
    std::string before;
    std::string section;
    std::string key;
    std::string value;
    std::string after;
  } cases[] = {
      {"new file uses CR LF", "", "Config", "Port", "4370", "[Config]\r\nPort=4370\r\n"},
      {"replaced in place, CR LF kept",
       "; top\r\n[Config]\r\nlocatIP=1.2.3.4\r\nPort=1\r\nDeviceID=2\r\n", "Config", "Port", "4370",
       "; top\r\n[Config]\r\nlocatIP=1.2.3.4\r\nPort=4370\r\nDeviceID=2\r\n"},
      {"key spelling and indentation of the file kept", "[config]\n  BaudRate = 1 \n", "Config",
       "Baudrate", "57600", "[config]\n  BaudRate=57600\n"},
      {"LF file gets LF lines", "[Other]\nx=1\n", "Config", "Port", "1",
       "[Other]\nx=1\n[Config]\nPort=1\n"},
      {"line end of the first line decides", "a\r\nb\n", "Config", "Port", "1",
       "a\r\nb\n[Config]\r\nPort=1\r\n"},
      {"missing end of last line added", "[Other]\nx=1", "Config", "Port", "1",
       "[Other]\nx=1\n[Config]\nPort=1\n"},
      {"option lines before the section kept", "WIFI=1\r\nSSID=net\r\n", "Config", "Baudrate",
       "57600", "WIFI=1\r\nSSID=net\r\n[Config]\r\nBaudrate=57600\r\n"},
      {"added after last line of section, before blank lines",
       "[Config]\nlocatIP=1\n; note\n\n[Other]\nPort=9\n", "Config", "Port", "2",
       "[Config]\nlocatIP=1\n; note\nPort=2\n\n[Other]\nPort=9\n"},
      {"added to an empty section at its end", "[Config]", "Config", "Port", "2",
       "[Config]\r\nPort=2\r\n"},
      {"added to the first of two same sections", "[Config]\na=1\n[X]\n[CONFIG]\nb=2\n", "Config",
       "c", "3", "[Config]\na=1\nc=3\n[X]\n[CONFIG]\nb=2\n"},
      {"the second of two same sections is never changed", "[Config]\na=1\n[X]\n[CONFIG]\nb=2\n",
       "Config", "B", "3", "[Config]\na=1\nB=3\n[X]\n[CONFIG]\nb=2\n"},
      {"CR-only file gets CR lines", "[Config]\rA=1\r", "Config", "B", "2", "[Config]\rA=1\rB=2\r"},
      {"new section after a last line ending in a lone CR", "[Other]\rx=1\r", "Config", "Port", "1",
       "[Other]\rx=1\r[Config]\rPort=1\r"},
      {"a header without ] is no section", "[Config\nPort=1\n", "Config", "Port", "2",
       "[Config\nPort=1\n[Config]\nPort=2\n"},
      {"comment left alone, key without = takes the value", "[Config]\n;Port=1\nPort\n", "Config",
       "Port", "2", "[Config]\n;Port=1\nPort=2\n"},
      {"key without = rewritten in place, indentation kept", "[Config]\r\n  port \t\r\nPort=3\r\n",
       "Config", "Port", "1", "[Config]\r\n  port=1\r\nPort=3\r\n"},
      {"lines before first section are not the section", "Port=1\n", "Config", "Port", "2",
       "Port=1\n[Config]\nPort=2\n"},
      {"empty value", "[Config]\nPort=1\n", "Config", "Port", "", "[Config]\nPort=\n"},
      {"byte-order mark kept", "\xEF\xBB\xBF[Config]\r\nPort=1\r\n", "Config", "Port", "2",
       "\xEF\xBB\xBF[Config]\r\nPort=2\r\n"},
      {"byte-order mark kept before a new section", "\xEF\xBB\xBF", "Config", "Port", "2",
       "\xEF\xBB\xBF[Config]\r\nPort=2\r\n"},
      {"other line ends kept byte for byte", "[Config]\r\nPort=1\nx=2\r\n", "Config", "Port", "3",
       "[Config]\r\nPort=3\nx=2\r\n"},
  };
  // Each row is checked twice: once for its bytes, and once for whether the written value reads
  // back.
  for (const auto& c : cases) {
    const std::string after = SetProfileValue(c.before, c.section, c.key, c.value);
    EXPECT_EQ(after, c.after) << c.name;
    // The read-back holds only because a write changes the same entry that lookup finds: the first
    // section of that name, and there the first matching key.
    EXPECT_EQ(LookupProfileValue(after, c.section, c.key), c.value) << c.name;
  }
}

// ProfileEntryProblem returns "" for an entry it accepts and a non-empty text for one it refuses.
// Values may hold "=", ";" and brackets, because a value runs from the first "=" to the line end.
// Refused: line breaks in any part, "]" in a section, an empty or blank key, and a key with "=" or
// starting with "[" or ";".
TEST(ProfileEntryProblem, RefusesEntriesThatWouldNotReadBack) {
  EXPECT_EQ(ProfileEntryProblem("Config", "Port", "4370"), "");
  EXPECT_EQ(ProfileEntryProblem("Config", "Port", ""), "");
  EXPECT_EQ(ProfileEntryProblem("Config", "Port", "a=b;c[d]"), "");
  const struct {
    std::string section, key, value;
  } refused[] = {
      {"Config", "Port", "1\r\n[Other]"},
      {"Config", "Port", "1\n"},
      {"Con\nfig", "Port", "1"},
      {"Config", "Po\rrt", "1"},
      {"Con]fig", "Port", "1"},
      {"Config", "", "1"},
      {"Config", "  ", "1"},
      {"Config", "a=b", "1"},
      {"Config", "[a", "1"},
      {"Config", ";a", "1"},
  };
  // The message names section and key; the value is left out.
  for (const auto& r : refused)
    EXPECT_NE(ProfileEntryProblem(r.section, r.key, r.value), "") << r.section << "/" << r.key;
}

}  // namespace
}  // namespace platform
