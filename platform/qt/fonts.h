#pragma once
// The window fonts by name, each with faces of similar width to fall back on
// where the named one is not installed.
#include <QFont>
#include <QWidget>

namespace platform {

// "MS Sans Serif", 11 pixels: the main window's font.
QFont WindowFont();
// "宋体" (the Song typeface), 13 pixels: the wireless page's and the IP
// settings dialog's font.
QFont SongFont();

// Widens every single-line label of the window whose caption does not fit
// its width in the font it really uses, to the right, the way a label sized
// to its caption grows; position and height stay. Call once the fonts are set.
void GrowLabelsToCaptions(QWidget& window);

}  // namespace platform
