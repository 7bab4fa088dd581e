#include "platform/qt/ansi.h"

#include "platform/text.h"

namespace platform {

std::string Ansi(const QString& text) { return text.toLocal8Bit().toStdString(); }

QString FromAnsi(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

int AnsiLength(const QString& text) { return static_cast<int>(text.toLocal8Bit().size()); }

QString AnsiLeft(const QString& text, int bytes) {
  qsizetype end = 0;
  int used = 0;
  while (end < text.size()) {
    // A surrogate pair is one character.
    const qsizetype step =
        text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate()
            ? 2
            : 1;
    const int size = AnsiLength(text.mid(end, step));
    if (used + size > bytes) break;
    used += size;
    end += step;
  }
  return text.left(end);
}

// Blanks are single bytes in every code page, and no byte of a longer
// character is one, so the device text's trim is the text's trim.
QString TrimBlanks(const QString& text) { return FromAnsi(Trim(Ansi(text))); }

bool IsBlank(const QString& text) { return Trim(Ansi(text)).empty(); }

}  // namespace platform
