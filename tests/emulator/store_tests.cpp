/*
 * Tests the store's text format and the file-backed store. FormatStore and ParseStore must
 * round-trip any bytes through escaping, one line per option. ParseStore must reject damaged text
 * with an error naming the line and leave its output map as it was. The Store tests drive Load,
 * Set, Get and Options in a temporary folder: a missing file loads as empty, and writes survive a
 * reload with no temporary file left. A failed save changes nothing in memory. A file changed on
 * disk since the last load or write is taken in by the next Set, which reports it in its note.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "emulator/store.h"
#include "emulator/store_format.h"
#include "tests/support/temp_dir.h"

namespace {

using emulator::OptionMap;
namespace fs = std::filesystem;

// Every byte value from 1 through 255 once, in order, 255 characters in all; the loop starts at 1,
// so byte zero is left out.
std::string EveryByte() {
  std::string s;
  for (int c = 1; c < 256; ++c) s.push_back(static_cast<char>(c));
  return s;
}

TEST(StoreFormat, RoundTripsAnyBytesInNamesAndValues) {
  // The options hold an empty value, names starting with '#' and '~', backslashes, a raw newline,
  // '=' inside a value and text that looks like escapes. Each must be escaped to read back
  // unchanged.
  const OptionMap options = {{"APN", "internet"}, {"Empty", ""},
                             {"#Hash", "x"},      {"Odd name\\\n", "a=b=c\\x41\\\\"},
                             {"~MODEM", "2"},     {"All", EveryByte()}};
  const std::string text = emulator::FormatStore(options);
  OptionMap back;
  std::string error;
  ASSERT_TRUE(emulator::ParseStore(text, &back, &error)) << error;
  EXPECT_EQ(back, options);
  // One line per option plus the header: no raw newline survives escaping.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7);
}

TEST(StoreFormat, DamagedTextIsAnErrorNamingTheLine) {
  // In order: a line with no '=', an empty name, a \x escape with one hex digit, an unknown
  // escape, an escaped zero byte, and a name given twice.
  const char* cases[] = {
      "A=1\nno equals sign\n", "=value\n", "A=\\x4\n", "A=\\q\n", "A=\\x00\n", "A=1\nA=2\n"};
  for (const char* text : cases) {
    // The preset entry shows whether a failed parse wrote into the map.
    OptionMap out = {{"kept", "yes"}};
    std::string error;
    EXPECT_FALSE(emulator::ParseStore(text, &out, &error)) << text;
    EXPECT_NE(error.find("line"), std::string::npos) << text;
    EXPECT_EQ(out.count("kept"), 1u) << "output untouched on error";
  }
}

TEST(Store, KeepsOptionsAcrossReloadAndLeavesNoTemporaryFile) {
  test_support::TempDir dir;
  const std::string file = dir.Path() + "/s.txt";
  std::string error;
  {
    emulator::Store store(file);
    ASSERT_TRUE(store.Load(&error)) << "a missing file is an empty store";
    EXPECT_TRUE(store.Options().empty());
    ASSERT_TRUE(store.Set("APN", "web", &error)) << error;
    ASSERT_TRUE(store.Set("All", EveryByte(), &error)) << error;
  }
  // Nothing but the store itself: no temporary file is left behind.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"s.txt"});
  emulator::Store again(file);
  ASSERT_TRUE(again.Load(&error)) << error;
  EXPECT_EQ(again.Get("APN"), "web");
  EXPECT_EQ(again.Get("All"), EveryByte());
}

TEST(Store, FailedSaveChangesNothingAndDamagedFileIsNotLoaded) {
  test_support::TempDir dir;
  std::string error;
  // The parent folder does not exist, so the save fails; Get then shows that the option was not
  // kept in memory either.
  emulator::Store unwritable(dir.Path() + "/missing-dir/s.txt");
  EXPECT_FALSE(unwritable.Set("A", "1", &error));
  EXPECT_FALSE(unwritable.Get("A"));
  EXPECT_FALSE(error.empty());

  const std::string file = dir.Path() + "/bad.txt";
  std::ofstream(file) << "A=1\ngarbage\n";
  emulator::Store damaged(file);
  EXPECT_FALSE(damaged.Load(&error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

// A file edited or deleted since the store last loaded or wrote it is taken
// in by the next write, even an edit that keeps the size and time stamp.
TEST(Store, WriteTakesInTheFileAsChangedOnDisk) {
  // When edited, A=1 becomes A=2 at the same size and the old time stamp is put back, so only the
  // content differs; the next Set keeps A=2 and adds N. When deleted, A is gone and only N
  // remains.
  struct Case {
    bool deleted;  // else edited in place
    OptionMap expected;
  } cases[] = {{false, {{"A", "2"}, {"N", "new"}}}, {true, {{"N", "new"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    test_support::TempDir dir;
    const std::string file = dir.Path() + "/s.txt";
    emulator::Store store(file);
    std::string error, note;
    ASSERT_TRUE(store.Load(&error)) << error;
    ASSERT_TRUE(store.Set("A", "1", &error, &note)) << error;
    EXPECT_EQ(note, "") << "nothing changed on disk yet";
    if (c.deleted) {
      fs::remove(file);
    } else {
      const auto stamp = fs::last_write_time(file);
      std::string text;
      {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      text.replace(text.find("A=1"), 3, "A=2");
      std::ofstream(file, std::ios::binary) << text;
      // Restoring the time stamp leaves the content as the only sign of the edit.
      fs::last_write_time(file, stamp);
    }
    ASSERT_TRUE(store.Set("N", "new", &error, &note)) << error;
    EXPECT_EQ(store.Options(), c.expected);
    EXPECT_NE(note.find(file + " changed on disk"), std::string::npos) << note;
    emulator::Store reloaded(file);
    ASSERT_TRUE(reloaded.Load(&error)) << error;
    EXPECT_EQ(reloaded.Options(), c.expected);
  }
}

}  // namespace
