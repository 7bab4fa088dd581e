/*
 * Adds helpers for modem-page tests against the emulator. FillDialFields enters the dial settings,
 * and ExpectStored reads each option back through a fresh connection to confirm the upload.
 * kSuccess is the box a successful upload shows.
 */
#pragma once
// The modem page against an emulator, through the real device library.
#include "emulator_fixture.h"

namespace app_tests {

class ModemAgainstEmulator : public AgainstEmulator {
 protected:
  void FillDialFields(TKestrune& w) {
    w.APNEdit->setText("internet");
    w.EDTUserName->setText("user one");
    w.EDTpsw->setText("p=ss");
    w.EDTNum->setText("*99***1#");
  }
  void ExpectStored() {
    EXPECT_EQ(Read("~MODEM"), "2");
    EXPECT_EQ(Read("APN"), "internet");
    EXPECT_EQ(Read("ModemUserName"), "user one");
    EXPECT_EQ(Read("ModemPassword"), "p=ss");
    EXPECT_EQ(Read("ModemDialNumber"), "*99***1#");
  }
};

inline const test_support::RecordedBox kSuccess =
    Box(platform::BoxKind::Plain, "Pellmora", "Set successfully! please reboot the device");

}  // namespace app_tests
