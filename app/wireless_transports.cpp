/*
 * Each of the two transports is one row of a constant table, indexed by WirelessTransportIndex
 * with TCP/IP first. A row holds the radio that selects it, three required fields checked in
 * order, the confirmation and success texts with the box that shows results, how to connect,
 * whether the test sends the begin command, and how the settings are saved. The Control, Blank and
 * Edit templates turn a widget member pointer into plain functions, so a row can name its fields
 * without a hand-written function for each. Being constinit, the table is complete before any
 * handler reads it.
 */
#include "app/wireless_transports.h"

#include "app/connect.h"
#include "app/stored_settings.h"
#include "platform/qt/ansi.h"
#include "platform/qt/messages.h"

namespace {

void Information(const QString& text) { platform::ShowInformation(text); }
void Warning(const QString& text) { platform::ShowWarning(text); }
// Hint is a warning box with its own title; only the address field uses it.
void Hint(const QString& text) { platform::ShowWarning(text, QString::fromUtf8("提示")); }

// Each instantiation is an ordinary function returning the widget held in member `field`, so its
// address fits RequiredField.control.
template <auto field>
QWidget* Control(const TKestrune& w) {
  return w.*field;
}

// An edit is missing when it holds blanks only.
template <auto field>
bool Blank(const TKestrune& w) {
  return platform::TrimBlanks((w.*field)->text()).isEmpty();
}

template <auto field>
constexpr RequiredField Edit(void (*box)(const QString&), const char* text) {
  return {Control<field>, Blank<field>, box, text};
}

// A cleared address control reads as "0.0.0.0".
bool AddressUnset(const TKestrune& w) { return w.AddressIP->Text() == "0.0.0.0"; }

Vandrel::ConnectionHandle ConnectTcpIp(TKestrune& w) {
  return ConnectTcp(w.SystemHandle(), w.AddressIP->Text(), w.PortEdtWire->text());
}

Vandrel::ConnectionHandle ConnectRs232(TKestrune& w) {
  // The port name is Edit5's text followed by ComIDEdit's, and Edit5 is not one of this row's
  // required fields.
  return ConnectSerial(w.Edit5->text() + w.ComIDEdit->text(), w.DeviceIdEdt->text(),
                       w.BaudRateEdit->text());
}

void SaveTcpIp(const TKestrune& w) {
  SaveNetworkSettings(w.AddressIP->Text(), w.PortEdtWire->text());
}

// Edit5 is not saved, only the device id, port number and baud rate.
void SaveRs232(const TKestrune& w) {
  SaveSerialSettings(w.DeviceIdEdt->text(), w.ComIDEdit->text(), w.BaudRateEdit->text());
}

}  // namespace

// The rows differ in their checks: only TCP/IP requires the SSID and tests the address with
// AddressUnset, shows results with Information and sends the begin command in the test; RS232 uses
// Warning throughout.
constinit const std::array<WirelessTransport, kWirelessTransportCount> kWirelessTransports{{
    {&TKestrune::TC_IPRadio,
     {{Edit<&TKestrune::WirelessNetEdt>(Information,
                                        "ID(SSID) can not be null,you must input it,please!"),
       {Control<&TKestrune::AddressIP>, AddressUnset, Hint,
        "AddressIP can not be null,you must input it ,pls!"},
       Edit<&TKestrune::PortEdtWire>(Warning,
                                     "PortEdtWire can not be null,you must input it ,pls!")}},
     "Are you  sure to set ？",
     Information,
     "Set successfully! Device Will restart",
     ConnectTcpIp,
     true,
     SaveTcpIp},
    {&TKestrune::RS232Radio,
     {{Edit<&TKestrune::DeviceIdEdt>(Warning, "DeviceId can not be null,you must input it ,pls!"),
       Edit<&TKestrune::ComIDEdit>(Warning, "ComPort can not be null,you must input it ,pls!"),
       Edit<&TKestrune::BaudRateEdit>(Warning,
                                      "BaudRate can not be null,you must input it ,pls!")}},
     "Are you sure to set ？",
     Warning,
     "Set successfully! Device will restart",
     ConnectRs232,
     false,
     SaveRs232},
}};
