// The option lines of the wireless upload, built from the page, the recorded
// key types and the address choice of the IP settings dialog.
#include "app/KestruneMain.h"
#include "app/wireless_controls.h"
#include "dialogs/ip_config_file.h"
#include "platform/qt/ansi.h"

namespace {

// The words the device knows; a combo text matching none gives no line.
const QStringList kAuthModes{"OPEN", "SHARED", "WEPAUTO", "WPAPSK", "WPA2PSK", "WPANONE"};
const QStringList kEncryptions{"NONE", "WEP", "TKIP", "AES"};

// Fills the four key slots with type 0 and an empty string, for uploads that send no WEP key.
void AppendEmptyKeys(QStringList& lines) {
  for (int key = 1; key <= kWepKeyCount; ++key)
    lines << QString("Key%1Type=0").arg(key) << QString("Key%1Str=").arg(key);
}

}  // namespace

// Lines follow a fixed order: WIFI and network lines, then key or passphrase lines from whichever
// group is enabled, then address lines from the IP settings file. With neither radio checked, only
// the address lines remain.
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
          // An empty edit sends type 0. Any other key sends the type recorded when it was last
          // left at full length, so a key never left that way keeps its start-of-run type.
          const QString type = key.isEmpty() ? "0" : WepKeyTypes[k];
          lines << QString("Key%1Type=").arg(k + 1) + type
                << QString("Key%1Str=").arg(k + 1) + platform::TrimBlanks(key);
        }
      }
      // A WEP upload still sends the passphrase line, empty.
      lines << "WPAPSK=";
    }
    if (wpa) {
      lines << "WPAPSK=" + platform::TrimBlanks(WAPpasswordEdit->text());
      AppendEmptyKeys(lines);
    }
    // With both groups off, as after choosing NONE encryption, key 1 is named the default and
    // every key and the passphrase go empty.
    if (!wep && !wpa) {
      lines << "DefaultKeyID=1";
      AppendEmptyKeys(lines);
      lines << "WPAPSK=";
    }
  }
  if (DisableRadio->Checked()) lines << "WIFI=0";

  const IPConfigValues address = ReadIPConfig();
  // Choice "0" means DHCP and "1" a fixed address; any other choice sends no address line.
  if (address.choice == "0") lines << "wifidhcp=1";
  if (address.choice == "1")
    lines << "wifidhcp=0"
          << "wifiip=" + platform::FromAnsi(address.address)
          << "wifimask=" + platform::FromAnsi(address.mask)
          << "wifigateway=" + platform::FromAnsi(address.gateway);
  return lines;
}
