// What Vandrel.dll offers and needs, read from its image: exactly the three
// functions, and only DLLs every Windows has (the compiler's runtime is
// linked in).
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

// Uppercases each byte through unsigned char, because std::toupper is undefined for negative char
// values; the import check compares names in upper case so that spelling differences in case do
// not matter.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Maps Vandrel.dll and finds its NT headers at the DOS header's e_lfanew offset. Each test then
// reads a data directory, whose addresses are relative to base_.
class DllImage : public ::testing::Test {
 protected:
  void SetUp() override {
    // DONT_RESOLVE_DLL_REFERENCES maps the image without loading its imports or running its entry
    // point. The export and import tables can therefore be read even where a dependency could not
    // be loaded.
    module_ = LoadLibraryExA("Vandrel.dll", nullptr, DONT_RESOLVE_DLL_REFERENCES);
    ASSERT_NE(module_, nullptr) << "error " << GetLastError();
    // The module handle is the image's base address, so base_ plus a relative virtual address
    // points into the mapped image.
    base_ = reinterpret_cast<const unsigned char*>(module_);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base_);
    nt_ = reinterpret_cast<const IMAGE_NT_HEADERS*>(base_ + dos->e_lfanew);
  }
  void TearDown() override {
    if (module_) FreeLibrary(module_);
  }
  // which is an IMAGE_DIRECTORY_ENTRY_* index; a VirtualAddress of 0 means the image has no such
  // directory.
  const IMAGE_DATA_DIRECTORY& Directory(int which) const {
    return nt_->OptionalHeader.DataDirectory[which];
  }

  HMODULE module_ = nullptr;
  const unsigned char* base_ = nullptr;
  const IMAGE_NT_HEADERS* nt_ = nullptr;
};

TEST_F(DllImage, ExportsExactlyTheThreeFunctions) {
  const auto& dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
  ASSERT_NE(dir.VirtualAddress, 0u);
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base_ + dir.VirtualAddress);
  // AddressOfNames holds relative addresses of name strings, one per named export; exports by
  // ordinal only have no entry here.
  const auto* names = reinterpret_cast<const DWORD*>(base_ + exports->AddressOfNames);
  std::set<std::string> found;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    found.insert(reinterpret_cast<const char*>(base_ + names[i]));
  EXPECT_EQ(found, (std::set<std::string>{"TORVAK_CLOSE", "TORVAK_INIT", "TORVAK_SENDCMD"}));
  // NumberOfFunctions counts every slot of the export address table, named or not. Three slots
  // with three names therefore leave no export reachable only by number.
  EXPECT_EQ(exports->NumberOfFunctions, 3u) << "nothing exported by number only";
}

TEST_F(DllImage, ImportsOnlySystemLibraries) {
  const std::set<std::string> system = {"KERNEL32.DLL", "MSVCRT.DLL",   "WS2_32.DLL",
                                        "MSWSOCK.DLL",  "ADVAPI32.DLL", "USER32.DLL"};
  const auto& dir = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
  ASSERT_NE(dir.VirtualAddress, 0u);
  int count = 0;
  // The import descriptor array ends with an all-zero entry, so the loop stops at the first
  // descriptor whose Name is 0.
  for (const auto* entry =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base_ + dir.VirtualAddress);
       entry->Name != 0; ++entry, ++count) {
    const std::string name = Upper(reinterpret_cast<const char*>(base_ + entry->Name));
    EXPECT_TRUE(system.count(name)) << name << " is no system library";
  }
  // Without this check, an empty import table would pass the loop above trivially.
  EXPECT_GT(count, 0);
}

}  // namespace
