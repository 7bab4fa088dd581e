#pragma once
// Which device library the program talks through, and the --timeout MS that
// replaces each command's own time-out.
#include <string>

namespace cli {

// Loads the library at path (empty: the one beside the executable) and makes
// it the one in use; with timeoutMs > 0 every command is sent with that
// time-out. Raises platform::Error when the library cannot be loaded.
void UseDeviceLibrary(const std::string& path, int timeoutMs);

}  // namespace cli
