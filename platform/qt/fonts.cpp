/*
 * Builds pixel-sized fonts from ordered family lists, registering any bundled font files with Qt
 * once per process first, and widens labels whose captions outgrow them.
 */
#include "platform/qt/fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QStringList>

namespace platform {
namespace {

// Debian's fonts-wine ships a face named "MS Sans Serif" with the widths the
// window's labels were laid out for, outside fontconfig's folders.
constexpr const char* kApplicationFontFiles[] = {
    "/usr/share/wine/fonts/ms_sans_serif.ttf",
};

void LoadApplicationFonts() {
  // A function-local static runs its initialiser once; files that are absent are skipped.
  static const bool loaded = [] {
    for (const char* file : kApplicationFontFiles)
      if (QFile::exists(file)) QFontDatabase::addApplicationFont(file);
    return true;
  }();
  (void)loaded;
}

QFont PixelFont(const QStringList& families, int pixels) {
  LoadApplicationFonts();
  // The first family names the font; setFamilies supplies the fallback order.
  QFont font(families.front());
  font.setFamilies(families);
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

QFont WindowFont() {
  return PixelFont({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial"}, 11);
}

QFont SongFont() {
  return PixelFont(
      {QString::fromUtf8("宋体"), "SimSun", "NSimSun", "WenQuanYi Zen Hei", "Noto Sans CJK SC"},
      13);
}

void GrowLabelsToCaptions(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    // Wrapping labels reflow instead, and empty ones need no width.
    if (label->wordWrap() || label->text().isEmpty()) continue;
    const int needed = label->sizeHint().width();
    // Labels only grow; one wider than its caption keeps its width.
    if (needed > label->width()) label->resize(needed, label->height());
  }
}

}  // namespace platform
