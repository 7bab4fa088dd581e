// The modem page: the Set button and the connection-type buttons.
#include "app/KestruneMain.h"
#include "app/connect.h"
#include "app/connection_session.h"
#include "device/Vandrel.h"
#include "device/modem.h"
#include "platform/qt/ansi.h"
#include "platform/qt/messages.h"

namespace {

// The page's two transports: the button choosing each and its connect call.
struct ModemTransport {
  // Pointer to member of the Designer class, so the table names a radio button without a window
  // instance; Button1Click resolves it with this->*.
  platform::TRadioButton* Ui::TKestrune::*radio;
  Vandrel::ConnectionHandle (*connect)(TKestrune&);
};

// RadioButton1 connects over TCP from EDTIP and EDTPort; RadioButton2 connects over serial from
// the COM, device and baud fields.
const ModemTransport kModemTransports[] = {
    {&TKestrune::RadioButton1,
     [](TKestrune& w) { return ConnectTcp(w.SystemHandle(), w.EDTIP->text(), w.EDTPort->text()); }},
    {&TKestrune::RadioButton2,
     [](TKestrune& w) {
       // Edit1's text and EDTCOMNum's text are joined into a single port name.
       return ConnectSerial(w.Edit1->text() + w.EDTCOMNum->text(), w.EDTDeviceID->text(),
                            w.EDTBaudRate->text());
     }},
};

}  // namespace

void TKestrune::Button1Click() {
  exchange_.Run([this] {
    // Checked before any connection is opened, so a missing dial number stops the click without
    // touching the device.
    if (Vandrel::DialNumberMissing(platform::Ansi(EDTNum->text()), CMBModem->ItemIndex())) {
      platform::ShowInformation(Vandrel::kDialNumberMissingText);
      return;
    }
    // Every transport whose button is checked is tried, in table order.
    for (const ModemTransport& transport : kModemTransports) {
      if (!(this->*transport.radio)->Checked()) continue;
      // A handle of 0 means the connect failed; otherwise ActiveConnection now holds the new
      // handle that RunModemExchange uses.
      if (transport.connect(*this) == 0)
        platform::ShowInformation("can not connect with device");
      else
        RunModemExchange();
    }
  });
}

void TKestrune::RunModemExchange() {
  ConnectionSession session(Vandrel::ActiveConnection);
  Vandrel::BeginConfiguration();
  // The read's result is not used here; it only precedes the upload.
  Vandrel::ReadOption(Vandrel::ActiveConnection, "~OS");
  const std::vector<std::string> lines = Vandrel::ModemOptionLines(
      platform::Ansi(APNEdit->text()), platform::Ansi(EDTUserName->text()),
      platform::Ansi(EDTpsw->text()), platform::Ansi(EDTNum->text()));
  const int accepted = Vandrel::UploadOptions(lines);
  // Success only when every line was accepted: with 4 lines and 3 accepted, the failure text is
  // shown.
  if (accepted == static_cast<int>(lines.size()))
    platform::ShowPlain("Set successfully! please reboot the device");
  else
    platform::ShowPlain("Set fali!");
  // Called explicitly on both result paths, after the message box has been shown.
  session.Finish();
}

void TKestrune::RadioButton1Click() {
  // A click that leaves the button unchecked changes nothing.
  if (!RadioButton1->Checked()) return;
  EDTIP->setEnabled(true);
  EDTPort->setEnabled(true);
  Edit1->setEnabled(false);
  EDTCOMNum->setEnabled(false);
  EDTBaudRate->setEnabled(false);
}

void TKestrune::RadioButton2Click() {
  if (!RadioButton2->Checked()) return;
  Edit1->setEnabled(true);
  EDTCOMNum->setEnabled(true);
  EDTBaudRate->setEnabled(true);
  EDTIP->setEnabled(false);
  EDTPort->setEnabled(false);
}

void TKestrune::CMBModemChange() {
  const int index = CMBModem->ItemIndex();
  // Index 1 disables the listed controls and every other index enables them again.
  const bool serialModem = index == 1;
  for (QWidget* control : std::initializer_list<QWidget*>{
           CMBConnect, GroupBox1, CMBKeep, EDTAutoUPT, CMDChcekM, Edit2, Edit3, Edit4})
    control->setEnabled(!serialModem);
  // Tracing the rules: index 1 leaves Label21 as it was and shows APNEdit; index 3 ends with both
  // hidden; any other index shows both.
  if (!serialModem) Label21->show();
  APNEdit->show();
  if (index == 3) {
    Label21->hide();
    APNEdit->hide();
  }
}

void TKestrune::RadioButton4Click() {
  if (!RadioButton4->Checked()) return;
  Label19->hide();
  Edit4->hide();
  Label23->show();
  Label22->show();
  DNSIPEdit->show();
  URLEdit->show();
  // The hidden field is reset, so a value typed before the switch is not kept.
  Edit4->SetText("0.0.0.0");
}

void TKestrune::RadioButton3Click() {
  if (!RadioButton3->Checked()) return;
  Label19->show();
  Edit4->show();
  Label22->hide();
  Label23->hide();
  URLEdit->hide();
  DNSIPEdit->hide();
  // Both hidden fields are reset, so no DNS address or URL survives the switch.
  DNSIPEdit->SetText("0.0.0.0");
  URLEdit->clear();
}
