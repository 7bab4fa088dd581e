#pragma once
// The system colours the original toolkit draws with, where Qt's palette has
// no role for them.
#include <QColor>

namespace platform {

// The colour of window frames, which a flat edit's single-line border takes:
// the user's setting on Windows; black (Windows' default) elsewhere, since
// no Linux desktop has such a setting and the palette's nearest roles
// (Shadow, WindowText) follow the style rather than a frame colour.
QColor WindowFrameColour();

}  // namespace platform
