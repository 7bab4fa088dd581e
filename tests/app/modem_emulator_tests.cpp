// The modem upload end to end: the real device library against the emulator.
#include "modem_emulator_fixture.h"

namespace app_tests {
namespace {

TEST_F(ModemAgainstEmulator, OverTcp) {
  Start({"--tcp", "127.0.0.1:0"});
  TKestrune w;
  w.EDTIP->setText("127.0.0.1");
  w.EDTPort->setText(QString::number(emulator.Port()));
  FillDialFields(w);
  w.Button2->click();
  EXPECT_EQ(boxes.Boxes(), std::vector{kSuccess});
  ExpectStored();
}

TEST_F(ModemAgainstEmulator, UnreachableAddress) {
  TKestrune w;
  w.EDTIP->setText("127.0.0.1");
  w.EDTPort->setText("1");  // nothing listens there
  w.Button2->click();
  EXPECT_EQ(boxes.Boxes(), std::vector{Box(platform::BoxKind::Information, "Information",
                                           "can not connect with device")});
}

}  // namespace
}  // namespace app_tests
