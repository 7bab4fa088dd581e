#pragma once
// Exit statuses of pellmora-cli and the error raised for bad input.
#include <stdexcept>

namespace cli {

enum ExitCode : int {
  kExitOk = 0,            // everything asked for was accepted and verified
  kExitUsage = 2,         // bad command line or input file; no device was touched
  kExitConnection = 3,    // a device could not be connected, or its connection was lost
  kExitVerification = 4,  // a line was refused, read back different, or not read back whole
  kExitInterrupted = 5,   // stopped by Ctrl-C before every device was done
  kExitLibrary = 6,       // the device library could not be loaded
  kExitReport = 7,        // the report could not be written
};

// Bad input found before any device is touched; the message names the file,
// line or argument.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace cli
