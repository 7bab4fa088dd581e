#pragma once
// A fixed dialog frame: title bar with system menu and close box only, a size
// that cannot change, and no way to minimise or maximise.
#include <QSize>
#include <Qt>

class QWidget;

namespace platform {

// `kind` is Qt::Window for a main window (it keeps its task-bar entry) or
// Qt::Dialog. Window managers that offer minimise or maximise whatever the
// hints say (openbox offers minimise to every window) find the window
// restored at once.
void SetFixedFrame(QWidget& window, Qt::WindowType kind, QSize size);

}  // namespace platform
