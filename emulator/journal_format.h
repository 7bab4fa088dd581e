#pragma once
// Text form of the store's journal: one record per acknowledged write,
// "LLLLLLLL CCCCCCCC name=value" and a line end, where the line is escaped as
// in the store, L is its length and C its CRC-32 (both 8 hex digits). A
// record cut anywhere lacks its line end or fails its length or checksum, so
// a torn last record is told from a whole one and never misread.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace emulator {

using JournalRecord = std::pair<std::string, std::string>;  // name, value

std::string FormatRecord(const std::string& name, const std::string& value);

// The records of a journal in order, and in *kept the length of the text
// they fill. A last record that is cut or garbled (a write that a kill or a
// power loss interrupted) is left out; any other damaged record is an error,
// with a message naming it, and so is a last line that holds a whole record
// with more behind it (a line end lost, not an interrupted write).
bool ParseJournal(std::string_view text, std::vector<JournalRecord>* records, std::size_t* kept,
                  std::string* error);

}  // namespace emulator
