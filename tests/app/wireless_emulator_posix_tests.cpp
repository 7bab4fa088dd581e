// The wireless upload over a serial line: the emulator on a pseudo-terminal.
#include "wireless_emulator_fixture.h"

namespace app_tests {
namespace {

TEST_F(WirelessAgainstEmulator, OverAPseudoTerminal) {
  Start({"--pty", dir.Path() + "/ttyWL7", "--tcp", "127.0.0.1:0", "--device-number", "4"});
  TKestrune w;
  w.RS232Radio->click();
  w.Edit5->setText(QString::fromStdString(dir.Path() + "/ttyWL"));  // read-only for the user
  w.ComIDEdit->setText("7");
  w.DeviceIdEdt->setText("4");
  w.BaudRateEdit->setText("115200");
  Upload(w);
  ExpectStoredAndRestarted();
}

}  // namespace
}  // namespace app_tests
