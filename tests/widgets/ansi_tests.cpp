// Device text: the one conversion, its byte counts and the blank trim.
#include <gtest/gtest.h>

#include "platform/qt/ansi.h"
#include "tests/support/device_text.h"

namespace platform {
namespace {

TEST(DeviceText, CountsAndCutsWholeCharactersByBytes) {
  SKIP_UNLESS_DEVICE_TEXT_IS_UTF8();
  struct Case {
    const char* text;  // UTF-8 source
    int bytes;         // AnsiLength
    int room;
    const char* left;  // AnsiLeft(text, room)
  };
  const Case cases[] = {
      {"abc", 3, 2, "ab"},
      {"\xc3\xa9\xc3\xa9", 4, 3, "\xc3\xa9"},           // "éé": no half character
      {"a\xe4\xb8\xad", 4, 3, "a"},                     // a three-byte character
      {"\xf0\x9f\x98\x80x", 5, 4, "\xf0\x9f\x98\x80"},  // a surrogate pair is one character
      {"\xf0\x9f\x98\x80x", 5, 3, ""},
      {"", 0, 5, ""},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AnsiLength(text), c.bytes);
    EXPECT_EQ(AnsiLeft(text, c.room), QString::fromUtf8(c.left));
    EXPECT_EQ(FromAnsi(Ansi(text)), text);
  }
}

TEST(DeviceText, TrimRemovesBlanksAndControlCharactersAtBothEnds) {
  SKIP_UNLESS_DEVICE_TEXT_IS_UTF8();
  EXPECT_EQ(TrimBlanks(QString::fromUtf8(" \t\xc3\xa9 x\r\n")), QString::fromUtf8("\xc3\xa9 x"));
  EXPECT_EQ(TrimBlanks(QString::fromUtf8("\xe3\x80\x80")), QString::fromUtf8("\xe3\x80\x80"))
      << "a full-width blank is no blank";
  EXPECT_TRUE(IsBlank(QString(" \t\x01 ")));
  EXPECT_TRUE(IsBlank(QString()));
  EXPECT_FALSE(IsBlank(QString(" a ")));
}

}  // namespace
}  // namespace platform
