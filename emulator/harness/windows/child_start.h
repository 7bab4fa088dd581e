#pragma once
// Starting a test's child process on Windows.
#include <windows.h>

#include <string>

namespace harness {

// CreateProcess with the standard handles of startup inherited. Under Wine on
// a loaded machine a start has been seen to fail now and then, right after
// another child ended: a failed start is tried again, up to three times, and
// the last error kept in *error for the message.
inline bool StartChild(const char* application, std::string& command, const char* folder,
                       STARTUPINFOA& startup, PROCESS_INFORMATION* info, DWORD* error) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (CreateProcessA(application, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                       nullptr, folder, &startup, info))
      return true;
    *error = GetLastError();
  }
  return false;
}

}  // namespace harness
