#pragma once
// Cases that count multi-byte characters need a code page in which "é" takes
// two bytes (UTF-8, as on Linux). On a system whose code page has one byte
// per character those cases are skipped; the others still run.
#include <QString>

#include "platform/qt/ansi.h"

namespace test_support {

inline bool DeviceTextIsUtf8() { return platform::AnsiLength(QString::fromUtf8("\xc3\xa9")) == 2; }

inline bool IsAscii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() > 127) return false;
  return true;
}

}  // namespace test_support

#define SKIP_UNLESS_DEVICE_TEXT_IS_UTF8()                                           \
  if (!test_support::DeviceTextIsUtf8())                                            \
  GTEST_SKIP() << "the system's code page has one byte per character; these cases " \
                  "count multi-byte characters"
