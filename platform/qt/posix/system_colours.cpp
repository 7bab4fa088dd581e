/*
 * Window frames are drawn in black on non-Windows systems.
 */
#include "platform/qt/system_colours.h"

namespace platform {

QColor WindowFrameColour() { return QColor(Qt::black); }

}  // namespace platform
