#pragma once
// How a worker process hands one device's result to the program that started
// it: tab-separated lines on its standard output, fields escaped.
//   connected <0|1>
//   stopped                (only when a stop request cut the upload short)
//   check                  (only when the lines were read and compared, not written)
//   line <name> <value> <accepted 0|1, - when skipped, x when lost> <answered 0|1>
//        <read value> <read reply code> <read filled the buffer 0|1>
//        <written now 0|1> <held before 0|1, ? when its read failed> <value before>
//   end
#include <string>

#include "cli/device_session.h"

namespace cli {

std::string FormatWorkerResult(const DeviceResult& result);

// False when the output is incomplete (no "end" line) or malformed: the
// worker did not finish.
bool ParseWorkerResult(const std::string& output, DeviceResult* result);

}  // namespace cli
