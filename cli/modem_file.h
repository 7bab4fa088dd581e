#pragma once
// The modem command's values from a file of option lines named as the
// device's options, so a password need not stand on a command line.
#include "cli/commands.h"

namespace cli {

// The value options of modem and the device option each sets, in order.
struct ModemValue {
  const char* option;  // "--apn"
  const char* name;    // "APN"
  std::string ModemOptions::*value;
};
extern const ModemValue kModemValues[4];

// modem with the values of modem.file filled in. Each value comes from one
// place: raises InputError (naming file and line) for a line of another name
// or a value also given on the command line, and for a value given nowhere.
ModemOptions WithModemFile(ModemOptions modem);

}  // namespace cli
