// The modem upload over a serial line: the emulator on a pseudo-terminal.
#include "modem_emulator_fixture.h"

namespace app_tests {
namespace {

TEST_F(ModemAgainstEmulator, OverAPseudoTerminal) {
  const std::string link = dir.Path() + "/ttyEMU0";
  Start({"--pty", link, "--tcp", "127.0.0.1:0", "--device-number", "2"});
  TKestrune w;
  w.RadioButton2->click();
  w.Edit1->setText(QString::fromStdString(dir.Path() + "/ttyEMU"));
  w.EDTCOMNum->setText("0");
  w.EDTDeviceID->setText("2");
  FillDialFields(w);
  w.Button2->click();
  EXPECT_EQ(boxes.Boxes(), std::vector{kSuccess});
  ExpectStored();
}

}  // namespace
}  // namespace app_tests
