/*
 * Sets the application name and icon, and gives Vandrel the message-processing callback through
 * ChangeEnvironment. ShowCentred moves the window so its centre meets the centre of the primary
 * screen's available area, then shows it.
 */
#include "app/startup.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "app/program_icon.h"
#include "device/Vandrel.h"
#include "platform/qt/guard.h"

void SetUpApplication() {
  QApplication::setApplicationName("Pellmora");
  QApplication::setWindowIcon(ProgramIcon());
  Vandrel::ChangeEnvironment(
      [](Vandrel::Environment& e) { e.processMessages = platform::ProcessPendingMessages; });
}

void ShowCentred(QWidget& window) {
  if (QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
}
