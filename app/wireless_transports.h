#pragma once
// The wireless page's two transports, one row each: what the Set button and
// the connection test do differently over TCP/IP and over RS232.
#include <QString>
#include <array>

#include "app/KestruneMain.h"
#include "device/Vandrel.h"

// A field the upload refuses to go without, in the order it is checked.
struct RequiredField {
  QWidget* (*control)(const TKestrune&);  // focused after the box
  bool (*missing)(const TKestrune&);
  void (*box)(const QString&);
  const char* text;
};

struct WirelessTransport {
  platform::TRadioButton* Ui::TKestrune::*radio;  // chosen when checked
  std::array<RequiredField, 3> required;
  const char* confirmation;
  void (*resultBox)(const QString&);  // success and failure alike
  const char* success;
  Vandrel::ConnectionHandle (*connect)(TKestrune&);
  bool testBegins;  // the connection test sends the begin command
  void (*saveSettings)(const TKestrune&);
};

enum WirelessTransportIndex { kTcpIp, kRs232, kWirelessTransportCount };

// By index; the handlers run the checked rows in this order.
extern const std::array<WirelessTransport, kWirelessTransportCount> kWirelessTransports;
