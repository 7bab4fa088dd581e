#include "emulator/journal_format.h"

#include <cstdint>
#include <cstdio>

#include "emulator/store_format.h"
#include "protocol/crc.h"

namespace emulator {
namespace {

constexpr std::size_t kFieldsSize = 18;  // "LLLLLLLL CCCCCCCC "

std::uint32_t Checksum(std::string_view line) {
  return protocol::Crc32(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
}

// Exactly eight upper-case hex digits, so that no two texts read the same.
bool ReadHex(std::string_view digits, std::uint32_t* value) {
  *value = 0;
  for (char c : digits) {
    const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    *value = *value << 4 | static_cast<std::uint32_t>(d);
  }
  return digits.size() == 8;
}

// The line its fields describe, when they can be read and it is all there.
bool Described(std::string_view record, std::string_view* line) {
  if (record.size() < kFieldsSize || record[8] != ' ' || record[17] != ' ') return false;
  std::uint32_t length = 0, crc = 0;
  if (!ReadHex(record.substr(0, 8), &length) || !ReadHex(record.substr(9, 8), &crc) ||
      length > record.size() - kFieldsSize)
    return false;
  *line = record.substr(kFieldsSize, length);
  return crc == Checksum(*line);
}

bool ParseRecord(std::string_view record, JournalRecord* out) {
  std::string_view line;
  return Described(record, &line) && line.size() == record.size() - kFieldsSize &&
         ParseLine(line, &out->first, &out->second) == nullptr;
}

// A whole record with more behind it: records run together, a line end
// lost, which no interrupted append leaves.
bool RunsOn(std::string_view record) {
  std::string_view line;
  return Described(record, &line) && line.size() < record.size() - kFieldsSize;
}

}  // namespace

std::string FormatRecord(const std::string& name, const std::string& value) {
  const std::string line = FormatLine(name, value);
  char fields[kFieldsSize + 1];
  std::snprintf(fields, sizeof fields, "%08X %08X ", static_cast<unsigned>(line.size()),
                static_cast<unsigned>(Checksum(line)));
  std::string record(fields, kFieldsSize);
  record += line;
  record += '\n';
  return record;
}

bool ParseJournal(std::string_view text, std::vector<JournalRecord>* records, std::size_t* kept,
                  std::string* error) {
  std::vector<JournalRecord> result;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) break;  // cut short: the write in flight
    JournalRecord record;
    const std::string_view line = text.substr(at, end - at);
    if (!ParseRecord(line, &record)) {
      // The last one, garbled as it was written.
      if (end + 1 == text.size() && !RunsOn(line)) break;
      *error = "record " + std::to_string(result.size() + 1) + " (at byte " + std::to_string(at) +
               ") is damaged";
      return false;
    }
    result.push_back(std::move(record));
    at = end + 1;
  }
  *records = std::move(result);
  *kept = at;
  return true;
}

}  // namespace emulator
