// Our settings files against the system's own profile functions, on one table
// of files: what each reads, and the bytes each leaves after a write. Where
// the two differ on purpose, the row gives our expected result and the reason.
#include <windows.h>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ini_fixture.h"
#include "platform/profile_text.h"

namespace platform {
namespace {

// The default both readers are given: a missing key comes back as this text, so it can be told
// apart from a key whose value is empty, and the "comment" row expects it as our own result.
constexpr char kDefault[] = "(default)";

// Reads one entry with the system's own reader, so the result can be compared byte for byte with
// ours. The buffer is zeroed, and the string is built from the returned count, not from the
// terminating null.
std::string SystemRead(const std::string& path, const std::string& section,
                       const std::string& key) {
  // The program reads with a buffer of 2048, so at most 2047 characters.
  char buffer[kMaxProfileValue + 1] = {};
  // n counts the characters copied, without the null. A value too long for the buffer is cut by
  // the system, so the "long value" row checks that we cut at the same length.
  const DWORD n = GetPrivateProfileStringA(section.c_str(), key.c_str(), kDefault, buffer,
                                           sizeof buffer, path.c_str());
  return std::string(buffer, n);
}

// One row of the read table. Without a reason, our result must equal the system's. With a reason,
// it must equal ours instead, and the failure message quotes the reason.
struct ReadCase {
  const char* name;
  std::string content;
  const char* section;
  const char* key;
  // Set where we keep a different result: ours, and why.
  std::optional<std::string> ours = std::nullopt;
  // Set together with ours: the test dereferences ours whenever reason is set.
  const char* reason = nullptr;
};

// 3000 characters is more than SystemRead's buffer holds, so this value is always cut.
const std::string kLong(3000, 'v');

// Wine writes the whole file anew from what it parsed: blank lines, blanks
// around "=" and LF or lone CR line ends are lost. Windows changes the one
// line, as we do.
constexpr char kWineRewrites[] = "we keep every other byte of the file";

// Only the "comment" row keeps a result of its own. Every other row must read exactly as the
// system reads it, including defaults for keys that are not found.
const std::vector<ReadCase> kReads = {
    {"letter case", "[Config]\r\nPort=1\r\n", "CONFIG", "pORT"},
    {"blanks", "  [ Config ]  \r\n  Port  =  1 2  \r\n", "Config", "Port"},
    {"tabs", "[Config]\r\n\tPort\t=\t1\t\r\n", "Config", "Port"},
    {"double quotes", "[Config]\r\nA=\"x y\"\r\n", "Config", "A"},
    {"single quotes", "[Config]\r\nA='x y'\r\n", "Config", "A"},
    {"unmatched quotes", "[Config]\r\nA=\"x y'\r\n", "Config", "A"},
    {"one quote", "[Config]\r\nA=\"x\r\n", "Config", "A"},
    {"quotes inside", "[Config]\r\nA=x \"y\" z\r\n", "Config", "A"},
    {"key before any section", "Port=9\r\n[Config]\r\nPort=1\r\n", "Config", "Port"},
    {"only before any section", "Port=9\r\n[Config]\r\n", "Config", "Port"},
    {"duplicate sections", "[Config]\r\nA=1\r\n[Other]\r\nB=3\r\n[config]\r\nB=2\r\n", "Config",
     "B"},
    {"duplicate keys", "[Config]\r\nA=1\r\nA=2\r\n", "Config", "A"},
    {"key without =", "[Config]\r\nPort\r\n", "Config", "Port"},
    {"key without = before one with", "[Config]\r\nPort\r\nPort=3\r\n", "Config", "Port"},
    {"key without =, blanks and other case", "[Config]\r\n \tport  \r\nPort=3\r\n", "Config",
     "Port"},
    {"empty value", "[Config]\r\nPort=\r\n", "Config", "Port"},
    {"unclosed section header", "[Config\r\nPort=1\r\n", "Config", "Port"},
    {"unclosed header inside a section", "[Config]\r\nA=1\r\n[Other\r\nPort=1\r\n", "Config",
     "Port"},
    {"text after ]", "[Config] x\r\nPort=1\r\n", "Config", "Port"},
    {"comment", "[Config]\r\n;Port=1\r\n", "Config", ";Port", kDefault,
     "the system has no comments and reads \";Port\" as a key; no key the program uses starts "
     "with \";\" and writes refuse such keys, so the difference never shows"},
    {"CR-only line ends", "[Config]\rPort=1\rBaud=2\r", "Config", "Baud"},
    {"LF line ends", "[Config]\nPort=1\nBaud=2\n", "Config", "Baud"},
    {"UTF-8 byte-order mark", "\xEF\xBB\xBF[Config]\r\nPort=1\r\n", "Config", "Port"},
    {"long value", "[Config]\r\nA=" + kLong + "\r\n", "Config", "A"},
    {"missing section", "[Other]\r\nPort=1\r\n", "Config", "Port"},
    {"no line end at the end", "[Config]\r\nPort=1", "Config", "Port"},
};

// Uses dir, Put and Slurp from IniFile. Every file a test makes gets a number from next_, so no
// two cases share a file.
class ProfileAgainstSystem : public IniFile {
 protected:
  // A fresh file for each case: the system may cache what it read.
  std::string FileWith(const std::string& content) {
    // next_ goes 0, 1, 2, ... and each call gives a new name, case0.ini, case1.ini and so on.
    const std::string file = dir / ("case" + std::to_string(next_++) + ".ini");
    Put(file, content);
    return file;
  }
  // Each test gets a fixture of its own, so the count starts at 0 in both tests.
  int next_ = 0;
};

// Each row is written to its own file, which both readers then read with the same section, key and
// default.
TEST_F(ProfileAgainstSystem, ReadsAsTheSystemDoes) {
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.name);
    const std::string file = FileWith(c.content);
    const std::string ours = ReadProfileString(file, c.section, c.key, kDefault);
    const std::string system = SystemRead(file, c.section, c.key);
    // A row with a reason is one where the two are meant to differ.
    if (c.reason) {
      EXPECT_EQ(ours, *c.ours) << c.reason << "; the system gives " << system;
    } else {
      EXPECT_EQ(ours, system);
    }
  }
}

// One row of the write table. content gives both files' bytes before the write, and ours with
// reason is used as in ReadCase.
struct WriteCase {
  const char* name;
  std::optional<std::string> content;  // nothing: no file yet
  const char* section;
  const char* key;
  const char* value;
  std::optional<std::string> ours = std::nullopt;
  const char* reason = nullptr;
};

// Rows marked kWineRewrites give the exact bytes we expect. The other rows must leave the same
// bytes as the system's writer.
const std::vector<WriteCase> kWrites = {
    {"new file", std::nullopt, "Config", "Port", "4370"},
    {"new key in an existing section", "[Config]\r\nA=1\r\n\r\n[Other]\r\nB=2\r\n", "Config",
     "Port", "4370", "[Config]\r\nA=1\r\nPort=4370\r\n\r\n[Other]\r\nB=2\r\n", kWineRewrites},
    {"existing key in another case", "[Config]\r\nport=1\r\n", "CONFIG", "PORT", "2"},
    {"existing key with blanks", "[Config]\r\n  Port = 1\r\n", "Config", "Port", "2",
     "[Config]\r\n  Port=2\r\n", kWineRewrites},
    {"new section", "[Other]\r\nB=2\r\n", "Config", "Port", "1"},
    {"new section, no line end at the end", "[Other]\r\nB=2", "Config", "Port", "1"},
    {"LF line ends", "[Config]\nA=1\n", "Config", "B", "2", "[Config]\nA=1\nB=2\n", kWineRewrites},
    {"duplicate sections", "[Config]\r\nA=1\r\n[Other]\r\n[Config]\r\nB=2\r\n", "Config", "B", "3"},
    {"CR-only line ends", "[Config]\rA=1\r", "Config", "B", "2", "[Config]\rA=1\rB=2\r",
     kWineRewrites},
    {"unclosed section header", "[Config\r\nA=1\r\n", "Config", "A", "2"},
    {"key without =", "[Config]\r\nPort\r\n", "Config", "Port", "1"},
    {"key without = before one with", "[Config]\r\nPort\r\nPort=3\r\n", "Config", "Port", "1"},
    {"lines before any section", "x=1\r\n[Config]\r\nA=1\r\n", "Config", "A", "2"},
    {"other lines kept", "; note\r\n[Config]\r\n  A = 1 \r\nfree text\r\n", "Config", "B", "2",
     "; note\r\n[Config]\r\n  A = 1 \r\nfree text\r\nB=2\r\n", kWineRewrites},
};

// Each row applies the same write to two copies of the same file, ours and the system's, and then
// compares the whole files.
TEST_F(ProfileAgainstSystem, WritesAsTheSystemDoes) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    // Both names share one number, and next_ is bumped only once per row, so ours3.ini pairs with
    // system3.ini.
    const std::string mine = dir / ("ours" + std::to_string(next_) + ".ini");
    const std::string theirs = dir / ("system" + std::to_string(next_++) + ".ini");
    // With no content, neither file exists, and each writer must create it, as in the "new file"
    // row.
    if (c.content) {
      Put(mine, *c.content);
      Put(theirs, *c.content);
    }
    WriteProfileString(mine, c.section, c.key, c.value);
    // ASSERT ends the whole test when the system refuses a write, because the comparison would
    // mean nothing without its file.
    ASSERT_TRUE(WritePrivateProfileStringA(c.section, c.key, c.value, theirs.c_str()));
    if (c.reason) {
      // Slurp gives the file's full bytes, so line ends and blanks count too.
      EXPECT_EQ(Slurp(mine), *c.ours) << c.reason << "; the system writes " << Slurp(theirs);
    } else {
      EXPECT_EQ(Slurp(mine), Slurp(theirs));
    }
  }
}

}  // namespace
}  // namespace platform
