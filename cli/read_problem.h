#pragma once
// Why a read gave no whole value, in the words of the messages.
#include <string>

#include "cli/device_session.h"

namespace cli {

// For a line without a whole value read. what names the read: "the read" or
// "the read-back". Tells a value that filled the read buffer (quoted), a
// lost connection, a read nobody answered and what the device answered
// (its reply code and what it means) apart. A secret option's cut value is
// masked unless showSecret.
std::string ReadProblem(const LineResult& line, const std::string& what, bool showSecret = true);

// On the error output: a device that could not be connected, and each
// option not read whole with why, as the read command says it.
void TellNotRead(const std::string& device, const DeviceResult& result);

}  // namespace cli
