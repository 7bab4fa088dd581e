// The wireless upload end to end: the real device library against the emulator.
#include "wireless_emulator_fixture.h"

namespace app_tests {
namespace {

TEST_F(WirelessAgainstEmulator, OverTcp) {
  Start({"--tcp", "127.0.0.1:0"});
  TKestrune w;
  w.AddressIP->SetText("127.0.0.1");
  w.PortEdtWire->setText(QString::number(emulator.Port()));
  Upload(w);
  ExpectStoredAndRestarted();
}

}  // namespace
}  // namespace app_tests
