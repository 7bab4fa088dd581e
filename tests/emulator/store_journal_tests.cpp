// The store's journal: torn and damaged records, folding, hand edits of the
// store file over options written since the last fold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "emulator/store.h"
#include "emulator/store_format.h"
#include "tests/support/temp_dir.h"

namespace {

using emulator::OptionMap;
namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A store file in the single-file format, large enough that the writes of a
// test go to the journal.
OptionMap Filled(int count) {
  OptionMap options;
  for (int i = 0; i < count; ++i) options["Filler" + std::to_string(i)] = std::string(40, 'f');
  return options;
}

OptionMap Loaded(const std::string& file) {
  emulator::Store store(file);
  std::string error;
  EXPECT_TRUE(store.Load(&error)) << error;
  return store.Options();
}

struct Writes {
  test_support::TempDir dir;
  std::string file = dir / "s.txt";
  std::string journal = file + ".journal";
  OptionMap expected = Filled(20);

  Writes() { Put(file, emulator::FormatStore(expected)); }
  void Set(emulator::Store& store, const std::string& name, const std::string& value) {
    std::string error;
    ASSERT_TRUE(store.Set(name, value, &error)) << error;
    expected[name] = value;
  }
};

// A write cut short anywhere in its record loads as if never made, and the
// next write follows the whole records; a whole record is never misread.
TEST(StoreJournal, RecordCutAtAnyByteLoadsTheStateBeforeIt) {
  Writes w;
  {
    emulator::Store store(w.file);
    std::string error;
    ASSERT_TRUE(store.Load(&error)) << error;
    w.Set(store, "APN", "first");
    w.Set(store, "Key", "a\nb=c\\");
  }
  const OptionMap before = w.expected;
  {
    emulator::Store store(w.file);
    std::string error;
    ASSERT_TRUE(store.Load(&error)) << error;
    w.Set(store, "APN", "second\x7F");
  }
  const std::string whole = Slurp(w.journal);
  ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 3) << "one record per write";
  const std::size_t last = whole.rfind('\n', whole.size() - 2) + 1;
  ASSERT_EQ(Loaded(w.file), w.expected);
  for (std::size_t cut = last; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    Put(w.journal, whole.substr(0, cut));
    EXPECT_EQ(Loaded(w.file), before);
  }
  // Appended after a torn record, a write is read back whole.
  Put(w.journal, whole.substr(0, last + 5));
  emulator::Store store(w.file);
  std::string error;
  ASSERT_TRUE(store.Load(&error)) << error;
  OptionMap after = before;
  after["SSID"] = "net";
  ASSERT_TRUE(store.Set("SSID", "net", &error)) << error;
  EXPECT_EQ(Loaded(w.file), after);
  EXPECT_EQ(Slurp(w.journal).substr(0, last), whole.substr(0, last));
}

// A record damaged before the last one is a damaged store, not dropped; the
// last one garbled is taken for a torn write.
TEST(StoreJournal, DamagedRecordBeforeTheLastIsAnError) {
  Writes w;
  {
    emulator::Store store(w.file);
    std::string error;
    ASSERT_TRUE(store.Load(&error)) << error;
    for (const char* value : {"one", "two", "three"}) w.Set(store, "APN", value);
  }
  const std::string whole = Slurp(w.journal);
  ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 3) << "one record per write";
  const std::size_t second = whole.find('\n') + 1;
  const std::size_t third = whole.find('\n', second) + 1;
  struct Case {
    std::size_t at;  // the byte changed
    char to;
    bool loads;
  } cases[] = {
      {second - 2, 'X', false},  // the first record's value
      {third - 1, ' ', false},   // the second's line end: two records run together
      {second + 7, 'F', false},  // the second's length
      {third + 12, '0', true},   // the last's checksum: a torn write
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    std::string damaged = whole;
    damaged[c.at] = damaged[c.at] == c.to ? c.to + 1 : c.to;
    Put(w.journal, damaged);
    emulator::Store store(w.file);
    std::string error;
    EXPECT_EQ(store.Load(&error), c.loads) << error;
    if (c.loads) {
      EXPECT_EQ(store.Get("APN"), "two");
    } else {
      EXPECT_NE(error.find(w.journal + ": record "), std::string::npos) << error;
      EXPECT_TRUE(store.Options().empty()) << "nothing taken in";
    }
  }
}

// Many writes over a store of the single-file format: every option kept, the
// journal never past the store, the store no larger than its options.
TEST(StoreJournal, FoldingKeepsEveryOptionAndTheFilesSmall) {
  Writes w;
  emulator::Store store(w.file);
  std::string error;
  ASSERT_TRUE(store.Load(&error)) << error;
  EXPECT_EQ(store.Options(), w.expected) << "an old store loads as it is";
  bool journaled = false, folded = false;
  for (int i = 0; i < 400; ++i) {
    const auto size = fs::file_size(w.file);
    w.Set(store, "Name" + std::to_string(i % 30), "value " + std::to_string(i));
    journaled = journaled || (fs::exists(w.journal) && fs::file_size(w.journal) > 0);
    folded = folded || fs::file_size(w.file) != size;
    ASSERT_LE(fs::file_size(w.journal), fs::file_size(w.file)) << i;
  }
  EXPECT_TRUE(journaled && folded);
  EXPECT_EQ(store.Options(), w.expected);
  EXPECT_EQ(Loaded(w.file), w.expected);
  // The store file is never more than its options, whatever the writes.
  OptionMap inFile;
  ASSERT_TRUE(emulator::ParseStore(Slurp(w.file), &inFile, &error)) << error;
  EXPECT_EQ(Slurp(w.file), emulator::FormatStore(inFile));
}

// An option written since the last fold keeps its value through an edit of
// the store file by hand, unless the edit changed its line.
TEST(StoreJournal, HandEditKeepsJournaledOptionsItLeftAlone) {
  struct Case {
    const char* edit;  // replaces "Mode=a\n"; nullptr: the file deleted
    OptionMap expected;
  } cases[] = {
      {"Mode=a\nHand=b\n", {{"APN", "1"}, {"Mode", "2"}, {"New", "3"}, {"Hand", "b"}}},
      {"Mode=hand\n", {{"APN", "1"}, {"Mode", "hand"}, {"New", "3"}}},
      {"", {{"APN", "1"}, {"New", "3"}}},
      {nullptr, {{"APN", "1"}, {"New", "3"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edit ? c.edit : "deleted");
    Writes w;
    OptionMap start = Filled(20);
    start["Mode"] = "a";
    Put(w.file, emulator::FormatStore(start));
    emulator::Store store(w.file);
    std::string error, note;
    ASSERT_TRUE(store.Load(&error)) << error;
    ASSERT_TRUE(store.Set("APN", "1", &error)) << error;
    ASSERT_TRUE(store.Set("Mode", "2", &error)) << error;
    ASSERT_TRUE(fs::file_size(w.journal) > 0) << "the writes are in the journal";
    OptionMap expected = c.expected;
    if (c.edit) {
      std::string text = Slurp(w.file);
      text.replace(text.find("Mode=a\n"), 7, c.edit);
      Put(w.file, text);
      for (const auto& [name, value] : Filled(20)) expected[name] = value;
    } else {
      fs::remove(w.file);
    }
    ASSERT_TRUE(store.Set("New", "3", &error, &note)) << error;
    EXPECT_NE(note.find("changed on disk"), std::string::npos);
    EXPECT_EQ(store.Options(), expected);
    EXPECT_EQ(Loaded(w.file), expected);
  }
}

// The emulator's own store, locked, is left as a single file when it stops.
TEST(StoreJournal, LockedStoreIsFoldedWhenItGoes) {
  Writes w;
  {
    emulator::Store store(w.file);
    std::string error;
    ASSERT_TRUE(store.Lock(&error) && store.Load(&error)) << error;
    w.Set(store, "APN", "web");
    ASSERT_TRUE(fs::exists(w.journal));
  }
  EXPECT_FALSE(fs::exists(w.journal));
  EXPECT_EQ(Slurp(w.file), emulator::FormatStore(w.expected));
}

}  // namespace
