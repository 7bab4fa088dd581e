#include "platform/qt/fixed_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

// Undoes a minimise or maximise the window manager did despite the hints.
class StayNormal : public QObject {
 public:
  explicit StayNormal(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        (window_.windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
      // After the window system has finished its own change.
      QTimer::singleShot(0, &window_, [this] {
        if (window_.isVisible()) {
          window_.setWindowState(Qt::WindowNoState);
          window_.showNormal();
          window_.activateWindow();
        }
      });
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void SetFixedFrame(QWidget& window, Qt::WindowType kind, QSize size) {
  window.setWindowFlags(kind | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  window.setFixedSize(size);
  new StayNormal(window);
}

}  // namespace platform
