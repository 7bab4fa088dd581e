/*
 * Checks protocol::Crc16 and protocol::Crc32 against fixed expected results, from one table of
 * inputs. Every row passes its bytes to both functions as a pointer and a length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/crc.h"

namespace {

// Takes each character of the text as one byte, with no terminating null.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// All 256 byte values, from 0 to 255 in order.
std::vector<std::uint8_t> Range() {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  return all;
}

// Known values: the algorithms' published check values ("123456789"), a
// real request header, and inputs that reach every table entry.
struct Case {
  const char* what;
  std::vector<std::uint8_t> data;
  std::uint16_t crc16;
  std::uint32_t crc32;
};

TEST(Crc, KnownValues) {
  const Case cases[] = {
      {"nothing", {}, 0xFFFF, 0x00000000},
      {"check string", Bytes("123456789"), 0x29B1, 0xCBF43926},
      {"one byte", Bytes("A"), 0xB915, 0xD3D99E8B},
      {"request header", {0xA5, 0x7E, 1, 1, 0, 0x0B, 0, 2, 0, 0, 0, 4}, 0x6DFF, 0xB0C7C06C},
      {"every byte value", Range(), 0x3FBD, 0x29058C73},
      {"zeros", std::vector<std::uint8_t>(12, 0), 0x84F9, 0x7BD5C66F},
      {"ones", std::vector<std::uint8_t>(4, 0xFF), 0x1D0F, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    // The "nothing" row passes a length of 0, with a pointer that may be null.
    EXPECT_EQ(protocol::Crc16(c.data.data(), c.data.size()), c.crc16) << c.what;
    EXPECT_EQ(protocol::Crc32(c.data.data(), c.data.size()), c.crc32) << c.what;
  }
}

}  // namespace
