/*
 * Claims name by locking the file at name plus ".lock": true when it is locked or no lock is
 * needed; a lock held by another emulator sets *error and gives false.
 */
#include "emulator/system.h"

namespace emulator {

bool ClaimName(const std::string& name, LockHandle* held, std::string* error) {
  const std::string lock = name + ".lock";
  switch (LockFileFor(lock, held, error)) {
    case LockResult::kLocked:
    case LockResult::kNotNeeded:
      return true;
    case LockResult::kBusy:
      *error = name + ": in use by another emulator (" + lock + ")";
      return false;
    case LockResult::kFailed:
      break;
  }
  return false;
}

}  // namespace emulator
