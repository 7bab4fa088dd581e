/*
 * Reads the window-frame system colour on each call as a QColor.
 */
#include <windows.h>

#include "platform/qt/system_colours.h"

namespace platform {

QColor WindowFrameColour() {
  const COLORREF colour = GetSysColor(COLOR_WINDOWFRAME);
  return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace platform
