// Vandrel.dll's calls to malloc, its C++ runtime's operator new among them,
// are sent through a counter by rewriting the DLL's import of malloc.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "tests/devicelib/allocation_fault.h"

namespace allocation_fault {

thread_local long allocationsLeft = -1;
thread_local bool allocationFailed = false;

namespace {

void* __cdecl CountedMalloc(std::size_t size) {
  if (allocationsLeft == 0) {
    allocationsLeft = -1;
    allocationFailed = true;
    return nullptr;
  }
  if (allocationsLeft > 0) --allocationsLeft;
  return std::malloc(size);
}

// The slot of the DLL's import address table that holds malloc of msvcrt.
void** MallocSlot(HMODULE module) {
  const auto* base = reinterpret_cast<unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
       dir.VirtualAddress != 0 && entry->Name != 0; ++entry) {
    if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), "msvcrt.dll") != 0) continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* slots =
        reinterpret_cast<IMAGE_THUNK_DATA*>(const_cast<unsigned char*>(base) + entry->FirstThunk);
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "malloc") == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

}  // namespace

bool Install(std::string* reason) {
  const HMODULE module = GetModuleHandleA("Vandrel.dll");
  void** slot = module ? MallocSlot(module) : nullptr;
  if (!slot) {
    *reason = "Vandrel.dll imports no malloc from msvcrt.dll";
    return false;
  }
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) {
    *reason = "the import table stays read-only";
    return false;
  }
  *slot = reinterpret_cast<void*>(&CountedMalloc);
  VirtualProtect(slot, sizeof *slot, old, &old);
  return true;
}

// Wine keeps no such count and reports 0, so there the comparison is empty.
int OpenHandles() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return static_cast<int>(count);
}

}  // namespace allocation_fault
