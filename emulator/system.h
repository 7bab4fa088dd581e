#pragma once
// What the emulator needs from the system beyond Asio: the local time, the
// store's lock and its reading. posix/ and windows/ hold one implementation
// each.
#include <cstdint>
#include <ctime>
#include <string>

namespace emulator {

std::tm LocalTime(std::time_t t);

// Writes to a vanished reader (the log's pipe) fail instead of ending the
// process.
void IgnoreBrokenPipe();

// A held lock file; kNoLock when none is held.
using LockHandle = std::intptr_t;
inline constexpr LockHandle kNoLock = -1;

enum class LockResult { kLocked, kNotNeeded, kBusy, kFailed };

// Opens and locks the file lock for this process (creating it when
// missing). kNotNeeded when the folder takes no new file and the lock is not
// there either; *error set for kFailed.
LockResult LockFileFor(const std::string& lock, LockHandle* held, std::string* error);
void UnlockFile(LockHandle held);

// Holds NAME.lock while this emulator uses NAME (its store, its pty link), so
// that a second emulator on the same name is refused with a message naming
// both. True also where no lock file can be made (see kNotNeeded).
bool ClaimName(const std::string& name, LockHandle* held, std::string* error);

enum class ReadResult { kRead, kMissing, kNotAFile, kFailed };

// Reads a regular file whole, never blocking on anything else put in its
// place (a pipe, a device); *error set for kFailed.
ReadResult ReadRegularFile(const std::string& path, std::string* text, std::string* error);

}  // namespace emulator
