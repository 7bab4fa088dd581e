// The wireless page's Set button: checks, confirmation, upload, local record.
#include "app/KestruneMain.h"
#include "app/connection_session.h"
#include "app/local_record.h"
#include "app/stored_settings.h"
#include "app/wireless_controls.h"
#include "app/wireless_transports.h"
#include "device/Vandrel.h"
#include "platform/qt/ansi.h"
#include "platform/qt/messages.h"

namespace {

// The short-key warnings by key (row) and recorded mode (column).
const char* const kShortKeyTexts[4][4] = {
    {"Password 1, please input enter 64-bit(104+24)-10 hexadecimal digits",
     "Password 1, please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 1,please input 64-bit(40+24)-5 ASCII characters",
     "Password 1,please input 128-bit(104+24)-13 ASCII characters"},
    {"Password 2,please input enter 64-bit(104+24)-10 hexadecimal digits",
     "Password 2,please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 2,please input 64-bit(40+24)-5 ASCII characters",
     "Password 2,please input 128-bit(104+24)-13 ASCII characters"},
    {"Password 3,please input 64-bit(104+24)-10 hexadecimal digits",
     "Password 3,please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 3,please input 64-bit(40+24)-5 ASCII characters",
     "Password 3,please input 128-bit(104+24)-13 ASCII characters"},
    {"Password 4,please input 64-bit(104+24)-10 hexadecimal digits",
     "Password 4,please input 128-bit(104+24)-26 hexadecimal digits",
     "Password 4,please input 64-bit(40+24)-5 ASCII characters",
     "Password 4,please input 128-bit(104+24)-13 ASCII characters"},
};

// Key and mode of a line "p<K>=<M>" with K 1..4 and M 0..3; false otherwise.
bool ParseShortKeyMark(const QString& line, int* key, int* mode) {
  if (line.size() != 4 || line[0] != 'p' || line[2] != '=') return false;
  *key = line[1].digitValue();
  *mode = line[3].digitValue();
  return *key >= 1 && *key <= 4 && *mode >= 0 && *mode <= 3;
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

bool TKestrune::ShortKeyRefused() {
  CollectShortKeyMarks();
  for (const QString& line : *ShortKeyMarks) {
    int key = 0, mode = 0;
    if (!ParseShortKeyMark(line, &key, &mode)) continue;
    platform::ShowWarning(QString::fromUtf8(kShortKeyTexts[key - 1][mode]));
    PasswordModeCob->SetItemIndex(mode);
    WepKeyEdits(*this)[key - 1]->setFocus();
    return true;
  }
  TrimWepKeysToMode();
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
