// Windows: the emulator serves TCP only; serial lines and pseudo-terminals
// are refused with a message.
#include "emulator/server.h"

namespace emulator {
namespace {

bool Unavailable(const char* what, std::string* error) {
  *error = std::string(what) + " is not available on Windows; use --tcp";
  return false;
}

}  // namespace

Server::~Server() = default;

bool Server::ServeSerial(const std::string&, int, std::string* error) {
  return Unavailable("--serial", error);
}

bool Server::ServePty(const std::string&, std::string* error) {
  return Unavailable("--pty", error);
}

}  // namespace emulator
