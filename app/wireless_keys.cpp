// The WEP key state and the password-mode table.
#include "app/wireless_keys.h"

// Per-key state indexed 0 to 3 for keys 1 to 4, filled when a key edit is left and reset by
// ResetWepKeyState.
std::array<QString, kWepKeyCount> WepKeyTexts;
// A key keeps kNoRecordedMode until it is left non-blank while a password mode is selected.
std::array<int, kWepKeyCount> WepKeyModes{kNoRecordedMode, kNoRecordedMode, kNoRecordedMode,
                                          kNoRecordedMode};
// Type codes start at "0" and change only when a key reaches the full length of its mode.
std::array<QString, kWepKeyCount> WepKeyTypes{QStringLiteral("0"), QStringLiteral("0"),
                                              QStringLiteral("0"), QStringLiteral("0")};

namespace {

// One row per password mode: required key length, type code, and refusal text.
struct PasswordMode {
  int keyLength;
  const char* typeCode;
  // %1 is the key number; the hexadecimal 64-bit text has no blank after the
  // comma, the others have one, and every text ends with a blank.
  const char* refusal;
};

// Rows follow the PasswordModeCob index: 0 and 1 are hexadecimal (10 and 26 characters, code "0"),
// and 2 and 3 are ASCII (5 and 13 characters, code "1").
constexpr std::array<PasswordMode, 4> kPasswordModes{{
    {10, "0", "Password %1,please input 64-bit(104+24)-10 hexadecimal digits "},
    {26, "0", "Password %1, please input 128-bit(104+24)-26 hexadecimal digits "},
    {5, "1", "Password %1, please input 64-bit(40+24)-5 ASCII characters "},
    {13, "1", "Password %1, please input 128-bit(104+24)-13 ASCII characters "},
}};

// The short-key warnings of the upload by key (row) and recorded mode
// (column); worded unlike the refusals above.
const char* const kShortKeyTexts[4][4] = {
    {"Password 1, please input enter 64-bit(104+24)-10 hexadecimal digits",
     "Password 1, please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 1,please input 64-bit(40+24)-5 ASCII characters",
     "Password 1,please input 128-bit(104+24)-13 ASCII characters"},
    {"Password 2,please input enter 64-bit(104+24)-10 hexadecimal digits",
     "Password 2,please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 2,please input 64-bit(40+24)-5 ASCII characters",
     "Password 2,please input 128-bit(104+24)-13 ASCII characters"},
    {"Password 3,please input 64-bit(104+24)-10 hexadecimal digits",
     "Password 3,please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 3,please input 64-bit(40+24)-5 ASCII characters",
     "Password 3,please input 128-bit(104+24)-13 ASCII characters"},
    {"Password 4,please input 64-bit(104+24)-10 hexadecimal digits",
     "Password 4,please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 4,please input 64-bit(40+24)-5 ASCII characters",
     "Password 4,please input 128-bit(104+24)-13 ASCII characters"},
};

}  // namespace

// Returns every key to its start state: no text, no recorded mode, type "0".
void ResetWepKeyState() {
  for (int key = 0; key < kWepKeyCount; ++key) {
    WepKeyTexts[key].clear();
    WepKeyModes[key] = kNoRecordedMode;
    WepKeyTypes[key] = QStringLiteral("0");
  }
}

// Any index outside the four rows, including -1 for no selection, is not a password mode.
bool IsPasswordMode(int mode) { return mode >= 0 && mode < int(kPasswordModes.size()); }

// Non-password modes give length 0, so no text can fall short of them.
int WepKeyLength(int mode) { return IsPasswordMode(mode) ? kPasswordModes[mode].keyLength : 0; }

QString WepKeyTypeCode(int mode) {
  return IsPasswordMode(mode) ? QString::fromLatin1(kPasswordModes[mode].typeCode) : QString();
}

// For example, key 2 in mode 3 gives "Password 2, please input 128-bit(104+24)-13 ASCII characters
// ".
QString WepKeyRefusalText(int key, int mode) {
  if (!IsPasswordMode(mode)) return {};
  return QString::fromLatin1(kPasswordModes[mode].refusal).arg(key);
}

QString PassphraseRefusalText() {
  return QStringLiteral(
      "please input 8 and 64 characters long for ASCII or 8 and 64 "
      "characters(0-9,a-f,A-F) for hex ");
}

// Key is 1-based; an out-of-range key or mode gives an empty string instead of indexing the table.
QString ShortKeyWarningText(int key, int mode) {
  if (key < 1 || key > kWepKeyCount || !IsPasswordMode(mode)) return {};
  return QString::fromUtf8(kShortKeyTexts[key - 1][mode]);
}

// Reads the "p<key>=<mode>" marks written by CollectShortKeyMarks: "p3=1" gives key 3 and mode 1;
// other lengths, letters or separators are rejected.
bool ParseShortKeyMark(const QString& line, int* key, int* mode) {
  if (line.size() != 4 || line[0] != 'p' || line[2] != '=') return false;
  *key = line[1].digitValue();
  *mode = line[3].digitValue();
  // A non-digit gives -1 from digitValue, so it fails these ranges as well.
  return *key >= 1 && *key <= 4 && *mode >= 0 && *mode <= 3;
}
