/*
 * Drives the wireless page's Set button against a running emulator through the real device
 * library, for the TCP and the serial tests alike. SetUp clears the recorded WEP key state and
 * writes an address file with IPRadio=1. Upload sends a WPAPSK network and expects a success box,
 * after which ExpectStoredAndRestarted reads back what the emulator stored.
 */
#pragma once
// The wireless page against an emulator, through the real device library.
#include <fstream>

#include "emulator_fixture.h"
#include "tests/support/timing.h"
#include "wireless_fixture.h"

namespace app_tests {

class WirelessAgainstEmulator : public AgainstEmulator {
 protected:
  void SetUp() override {
    AgainstEmulator::SetUp();
    ResetWepKeyState();
    // The address and gateway written here are the ones ExpectStoredAndRestarted later finds
    // stored as wifiip and wifigateway.
    std::ofstream(BesideExecutable("IPconfig.ini"))
        << "[Config]\nIPaddress=10.1.2.3\nsubMask=255.0.0.0\nGateWay=10.1.2.1\nIPRadio=1\n";
  }
  void Upload(TKestrune& w) {
    w.WirelessNetEdt->setText("office");
    Choose(w.AuthenticationTypeCob, 3);  // WPAPSK
    w.WAPpasswordEdit->setText("long passphrase");
    w.SetBitB->click();
    // The ASSERT returns from Upload only, so back() is never read from an empty list, while the
    // caller's later checks still run.
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(boxes.Boxes().back().text.startsWith("Set successfully"))
        << boxes.Boxes().back().text.toStdString();
  }
  void ExpectStoredAndRestarted() {
    // The restart is carried out once the client has gone.
    EXPECT_TRUE(emulator.WaitForOutput("restart: done", test_support::Latest()))
        << emulator.Output();
    EXPECT_EQ(Read("WIFI"), "1");
    EXPECT_EQ(Read("SSID"), "office");
    EXPECT_EQ(Read("AuthMode"), "WPAPSK");
    EXPECT_EQ(Read("EncrypType"), "TKIP");
    EXPECT_EQ(Read("WPAPSK"), "long passphrase");
    EXPECT_EQ(Read("wifiip"), "10.1.2.3");
    EXPECT_EQ(Read("wifigateway"), "10.1.2.1");
  }
};

}  // namespace app_tests
