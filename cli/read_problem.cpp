/*
 * Turns a line's read outcome into message text by checking in a fixed order. A value that filled
 * the read buffer comes first, then a lost connection, then the known reply codes. Any other code
 * is reported as the device's own answer, with its number and meaning. TellNotRead prints these to
 * the error output for each line that is not verified, after noting a failed connection.
 */
#include "cli/read_problem.h"

#include <cstdio>

#include "cli/text.h"
#include "device/secrets.h"

namespace cli {

std::string ReadProblem(const LineResult& line, const std::string& what, bool showSecret) {
  // A full buffer is told even when the connection was also lost, since the value read is still
  // worth showing; a secret option's value is masked unless showSecret is set.
  if (line.readBack)
    return what + " filled the " + std::to_string(Vandrel::kReadBufferSize) +
           "-byte read buffer, so the value may be cut: " +
           Quoted(showSecret || !Vandrel::IsSecretOption(line.name) ? *line.readBack
                                                                    : Vandrel::kMaskedValue);
  if (Vandrel::ConnectionLost(line.readCode))
    return "the connection was lost before " + what + " was answered";
  switch (line.readCode) {
    case TORVAK_FAIL_TIMEOUT:
      return what + " was not answered";
    case TORVAK_FAIL_CORRUPT:
      return what + " was not answered: " + Vandrel::ReplyMeaning(line.readCode);
    case TORVAK_FAIL_ARGUMENT:
      return what + " could not be sent: " + Vandrel::ReplyMeaning(line.readCode);
    default:
      return "the device answered " + what + " with " + std::to_string(line.readCode) + " (" +
             Vandrel::ReplyMeaning(line.readCode) + ")";
  }
}

void TellNotRead(const std::string& device, const DeviceResult& result) {
  if (!result.connected) std::fprintf(stderr, "%s: can not connect with device\n", device.c_str());
  for (const auto& line : result.lines)
    if (!line.Verified())
      std::fprintf(stderr, "%s: %s: %s\n", device.c_str(), line.name.c_str(),
                   ReadProblem(line, "the read").c_str());
}

}  // namespace cli
