#pragma once
// The wireless page ready for its Set button, against the recording library.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "wireless_fixture.h"

namespace app_tests {

inline std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class WirelessUpload : public WirelessTest {
 protected:
  void SetUp() override {
    WirelessTest::SetUp();
    std::ofstream(BesideExecutable("IPconfig.ini")) << "[Config]\nIPRadio=0\n";
  }
  // A page that passes every check: network name, address, port.
  TKestrune& Ready() {
    TKestrune& w = Window();
    w.WirelessNetEdt->setText("office");
    w.AddressIP->SetText("10.0.0.2");
    w.PortEdtWire->setText("4370");
    return w;
  }
  void UseSerial(TKestrune& w) {
    w.RS232Radio->click();
    w.DeviceIdEdt->setText("2");
    w.ComIDEdit->setText("3");
    w.BaudRateEdit->setText("9600");
  }
  bool OptionsFileExists() { return std::filesystem::exists(BesideExecutable("options.ini")); }
  void ExpectKeyModesForgotten() {
    for (int mode : WepKeyModes) EXPECT_EQ(mode, kNoRecordedMode);
  }
};

}  // namespace app_tests
