// The main window with the IP settings dialog opened by its ConfigMachine
// button, as the program would show them: the real-display stage reads the
// dialog's frame, which the program itself never shows (its page is hidden).
#include <QApplication>
#include <QTimer>

#include "app/KestruneMain.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  SetUpApplication();
  TKestrune window;
  ShowCentred(window);
  QTimer::singleShot(0, &window, [&window] {
    window.IPoptionsBitB->click();
    window.close();
  });
  return QApplication::exec();
}
