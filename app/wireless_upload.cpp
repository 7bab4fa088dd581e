// The wireless page's buttons: Set (checks, confirmation, option list,
// upload, local record), the connection test and the IP settings dialog.
#include <QIcon>

#include "app/KestruneMain.h"
#include "app/connection_session.h"
#include "app/local_record.h"
#include "app/result_picture.h"
#include "app/stored_settings.h"
#include "app/wireless_controls.h"
#include "app/wireless_transports.h"
#include "device/Vandrel.h"
#include "dialogs/IPConfig.h"
#include "dialogs/ip_config_file.h"
#include "platform/qt/ansi.h"
#include "platform/qt/messages.h"

namespace {

// The words the device knows; a combo text matching none gives no line.
const QStringList kAuthModes{"OPEN", "SHARED", "WEPAUTO", "WPAPSK", "WPA2PSK", "WPANONE"};
const QStringList kEncryptions{"NONE", "WEP", "TKIP", "AES"};

void AppendEmptyKeys(QStringList& lines) {
  for (int key = 1; key <= kWepKeyCount; ++key)
    lines << QString("Key%1Type=0").arg(key) << QString("Key%1Str=").arg(key);
}

}  // namespace

void TKestrune::SetBitBClick() {
  exchange_.Run([this] {
    // Whatever way the click ends, the marks go and the recorded modes are
    // forgotten.
    struct Cleanup {
      TKestrune& window;
      ~Cleanup() {
        window.ShortKeyMarks.reset();
        WepKeyModes.fill(kNoRecordedMode);
      }
    } cleanup{*this};

    for (const WirelessTransport& transport : kWirelessTransports)
      if ((this->*transport.radio)->Checked()) RunWirelessUpload(transport);
  });
}

bool TKestrune::WirelessInputRefused(const WirelessTransport& transport) {
  for (const RequiredField& field : transport.required) {
    if (!field.missing(*this)) continue;
    field.box(QString::fromUtf8(field.text));
    field.control(*this)->setFocus();
    return true;
  }
  return false;
}

void TKestrune::RunWirelessUpload(const WirelessTransport& transport) {
  if (ActiveRadio->Checked() && (WirelessInputRefused(transport) || ShortKeyRefused())) return;
  ApplyWepKeyLengths();
  if (CheckWirelessKeys()) return;
  if (!platform::ShowConfirmation(QString::fromUtf8(transport.confirmation))) return;

  const Vandrel::ConnectionHandle handle = transport.connect(*this);
  if (handle == 0) {
    platform::ShowInformation("can not connect with device");
    return;
  }

  // From here on the exchange is ended and the connection closed on every
  // way out, a refused write of the local record included.
  ConnectionSession session(handle);
  Vandrel::BeginConfiguration();
  Vandrel::ReadOption(handle, "~OS");
  const QStringList options = BuildWirelessOptionList();

  WriteOptionRecord(StoredSettingsPath(), options);
  transport.saveSettings(*this);

  std::vector<std::string> lines;
  for (const QString& option : options) lines.push_back(platform::Ansi(option));
  if (Vandrel::UploadOptions(lines) == static_cast<int>(lines.size())) {
    transport.resultBox(QString::fromUtf8(transport.success));
    Vandrel::RestartDevice();
  } else {
    transport.resultBox("Set fali!");
  }
  session.Finish();
}

// The option lines of the upload, built from the page, the recorded key types
// and the address choice of the IP settings dialog.
QStringList TKestrune::BuildWirelessOptionList() {
  QStringList lines;
  if (ActiveRadio->Checked()) {
    lines << "WIFI=1";
    lines << "SSID=" + platform::TrimBlanks(WirelessNetEdt->text());
    if (WirelessModelCob->ItemIndex() == 0) lines << "NetworkType=Infra";
    if (WirelessModelCob->ItemIndex() == 1) lines << "NetworkType=Adhoc";
    if (kAuthModes.contains(AuthenticationTypeCob->Text()))
      lines << "AuthMode=" + AuthenticationTypeCob->Text();
    if (kEncryptions.contains(WepEncryptCob->Text()))
      lines << "EncrypType=" + WepEncryptCob->Text();

    const bool wep = OwnEnabled(WEPGroup);
    const bool wpa = OwnEnabled(WPAGroup);
    if (wep) {
      const auto radios = WepKeyRadios(*this);
      for (int k = 0; k < kWepKeyCount; ++k)
        if (radios[k]->Checked()) lines << QString("DefaultKeyID=%1").arg(k + 1);
      if (IsPasswordMode(PasswordModeCob->ItemIndex())) {
        const auto edits = WepKeyEdits(*this);
        for (int k = 0; k < kWepKeyCount; ++k) {
          const QString key = edits[k]->text();
          const QString type = key.isEmpty() ? "0" : WepKeyTypes[k];
          lines << QString("Key%1Type=").arg(k + 1) + type
                << QString("Key%1Str=").arg(k + 1) + platform::TrimBlanks(key);
        }
      }
      lines << "WPAPSK=";
    }
    if (wpa) {
      lines << "WPAPSK=" + platform::TrimBlanks(WAPpasswordEdit->text());
      AppendEmptyKeys(lines);
    }
    if (!wep && !wpa) {
      lines << "DefaultKeyID=1";
      AppendEmptyKeys(lines);
      lines << "WPAPSK=";
    }
  }
  if (DisableRadio->Checked()) lines << "WIFI=0";

  const IPConfigValues address = ReadIPConfig();
  if (address.choice == "0") lines << "wifidhcp=1";
  if (address.choice == "1")
    lines << "wifidhcp=0"
          << "wifiip=" + platform::FromAnsi(address.address)
          << "wifimask=" + platform::FromAnsi(address.mask)
          << "wifigateway=" + platform::FromAnsi(address.gateway);
  return lines;
}

void TKestrune::ShowTestResult(bool connected) {
  TestConnectBtn->setIcon(QIcon(ResultPicture(connected)));
}

void TKestrune::TestConnectBtnClick() {
  exchange_.Run([this] {
    for (const WirelessTransport& transport : kWirelessTransports)
      if ((this->*transport.radio)->Checked()) RunConnectionTest(transport);
  });
}

// Over TCP/IP a connection is followed by the begin command, over RS232 it
// is not; both end the exchange and close after the box and picture.
void TKestrune::RunConnectionTest(const WirelessTransport& transport) {
  const Vandrel::ConnectionHandle handle = transport.connect(*this);
  if (handle == 0) {
    platform::ShowInformation("can not connect with device");
    ShowTestResult(false);
    return;
  }
  // A picture that cannot be read still ends the exchange and closes.
  ConnectionSession session(handle);
  if (transport.testBegins) Vandrel::BeginConfiguration();
  platform::ShowInformation("connect succeed");
  ShowTestResult(true);
  session.Finish();
}

// The "ConfigMachine" button.
void TKestrune::IPoptionsBitBClick() { ShowIPConfigDialog(); }
