// Settings files on disk: defaults, creation, in-place changes and refused
// writes.
#include <filesystem>

#include <gtest/gtest.h>

#include "ini_fixture.h"

namespace platform {
namespace {

TEST_F(IniFile, MissingFileOrFolderGivesDefaultAndCreatesNothing) {
  EXPECT_EQ(ReadProfileString(path, "Config", "Port", "4370"), "4370");
  // A folder that does not exist also gives the default, here the empty string.
  EXPECT_EQ(ReadProfileString(dir / "none/options.ini", "Config", "Port", ""), "");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(IniFile, FolderInPlaceOfTheFileGivesDefault) {
  std::filesystem::create_directory(path);
  EXPECT_EQ(ReadProfileString(path, "Config", "Port", "d"), "d");
}

// The first write creates the file and the section; later writes append keys in order with CRLF
// line ends. Reads match section and key names without case.
TEST_F(IniFile, WritesCreateFileAndSectionAndReadBackInAnyCase) {
  WriteProfileString(path, "Config", "locatIP", "192.168.1.201");
  WriteProfileString(path, "Config", "Port", "4370");
  WriteProfileString(path, "Config", "Baudrate", "57600");
  EXPECT_EQ(Slurp(path), "[Config]\r\nlocatIP=192.168.1.201\r\nPort=4370\r\nBaudrate=57600\r\n");
  EXPECT_EQ(ReadProfileString(path, "config", "BaudRate", ""), "57600");
  EXPECT_EQ(ReadProfileString(path, "CONFIG", "locatip", ""), "192.168.1.201");
}

// Lines before any section header belong to no section. The write appends [Config] after them, and
// Port=9 is not read as part of Config.
TEST_F(IniFile, WriteAfterOptionLinesKeepsThemAndTheyAreNeverRead) {
  Put(path, "WIFI=1\r\nPort=9\r\n");
  WriteProfileString(path, "Config", "DeviceID", "1");
  EXPECT_EQ(Slurp(path), "WIFI=1\r\nPort=9\r\n[Config]\r\nDeviceID=1\r\n");
  EXPECT_EQ(ReadProfileString(path, "Config", "Port", ""), "");
}

// The read stops at the first Port line, which has no '=', and gives the default instead of going
// on to Port=3. The write turns that same line into Port=1 and leaves Port=3 as it is.
TEST_F(IniFile, KeyWithoutValueReadsAsTheDefaultAndTakesTheWrite) {
  Put(path, "[Config]\r\nPort\r\nPort=3\r\n");
  EXPECT_EQ(ReadProfileString(path, "Config", "Port", "4370"), "4370");
  WriteProfileString(path, "Config", "Port", "1");
  EXPECT_EQ(Slurp(path), "[Config]\r\nPort=1\r\nPort=3\r\n");
}

TEST_F(IniFile, RefusedWriteNamesTheFullPath) {
  Put(dir / "plain", "x");
  // A file is no folder, even for root.
  const std::string inside = (std::filesystem::path(dir.Path()) / "plain" / "options.ini").string();
  EXPECT_EQ(WriteError(inside), "Unable to write to " + inside);
  EXPECT_EQ(Slurp(dir / "plain"), "x");

  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.Path());
  // A relative path is named in the error as the full path, resolved against the current folder at
  // the time of the write.
  const std::string relative = WriteError("plain/options.ini");
  std::filesystem::current_path(cwd);
  EXPECT_EQ(relative, "Unable to write to " + inside);
}

// A folder in place of the file cannot be read, so the write fails and the folder keeps its
// contents.
TEST_F(IniFile, ExistingFileThatCannotBeReadIsNotReplaced) {
  std::filesystem::create_directory(path);
  Put(dir / "options.ini/keep", "k");
  EXPECT_EQ(WriteError(path), "Unable to write to " + path);
  EXPECT_EQ(Slurp(dir / "options.ini/keep"), "k");
}

TEST_F(IniFile, EntryThatWouldBreakTheLayoutIsRefusedAndFileKept) {
  Put(path, "[Config]\r\nPort=1\r\n");
  // A newline in a key, or CR LF and a section header in a value, would add lines. Both writes are
  // refused, the error starts with the full path and ": ", and the file is kept.
  EXPECT_EQ(WriteError(path, "Po\nrt").rfind("Unable to write to " + path + ": ", 0), 0u);
  EXPECT_THROW(WriteProfileString(path, "Config", "Port", "1\r\n[Evil]\r\nx=1"), Error);
  EXPECT_EQ(Slurp(path), "[Config]\r\nPort=1\r\n");
}

}  // namespace
}  // namespace platform
