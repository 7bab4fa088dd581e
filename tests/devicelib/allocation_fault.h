#pragma once
// Makes the library's allocations fail on demand, each system its own way:
// on POSIX the program replaces operator new, which the shared library uses
// too; Vandrel.dll carries its own C++ runtime, so there the library's calls
// to malloc go through a counter instead.
#include <string>

namespace allocation_fault {

// Allocations of this thread left before one fails; negative: none fails.
extern thread_local long allocationsLeft;
// Set when an allocation was made to fail.
extern thread_local bool allocationFailed;

// Sets the failing up; false, with the reason, where this build cannot.
bool Install(std::string* reason);

// The descriptors or handles the process holds.
int OpenHandles();

}  // namespace allocation_fault
