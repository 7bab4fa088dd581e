// What the device's and the library's reply codes mean.
#include "device/Vandrel.h"

namespace Vandrel {

bool ConnectionLost(std::uint16_t code) {
  return code == TORVAK_FAIL_NO_CONNECTION || code == TORVAK_FAIL_SEND;
}

std::string ReplyMeaning(std::uint16_t code) {
  switch (code) {
    case TORVAK_REPLY_OK:
      return "success";
    case TORVAK_REPLY_UNKNOWN_COMMAND:
      return "unknown command";
    case TORVAK_REPLY_MALFORMED:
      return "malformed request";
    case TORVAK_REPLY_NO_SUCH_OPTION:
      return "no such option";
    case TORVAK_REPLY_REJECTED:
      return "write refused";
    case TORVAK_REPLY_READ_ONLY:
      return "option is read-only";
    case TORVAK_REPLY_STORE_FAILED:
      return "the device could not save its store";
    case TORVAK_FAIL_NO_CONNECTION:
      return "no connection";
    case TORVAK_FAIL_TIMEOUT:
      return "no reply within the time-out";
    case TORVAK_FAIL_CORRUPT:
      return "only damaged replies arrived";
    case TORVAK_FAIL_SEND:
      return "the request could not be sent";
    case TORVAK_FAIL_ARGUMENT:
      return "a size, length or time-out out of range";
    default:
      return "unknown reply code";
  }
}

}  // namespace Vandrel
