// Start-up: the application, its title, the one main window, the message loop.
#include <QApplication>

#include "app/KestruneMain.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  SetUpApplication();
  TKestrune window;
  ShowCentred(window);
  return QApplication::exec();
}
