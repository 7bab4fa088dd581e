/*
 * Computes CRC-16/CCITT-FALSE and the reflected CRC-32 with 256-entry tables built at compile
 * time, folding in one byte per step.
 */
#include "protocol/crc.h"

#include <array>

namespace protocol {
namespace {

constexpr std::array<std::uint32_t, 256> MakeCrc32Table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    // Low bit first: each set low bit shifts out and folds in the reflected polynomial.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}

// Most significant bit first, as CRC-16/CCITT-FALSE runs.
constexpr std::array<std::uint16_t, 256> MakeCrc16Table() {
  std::array<std::uint16_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i << 8;
    for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
    table[i] = static_cast<std::uint16_t>(c);
  }
  return table;
}

constexpr auto kCrc32Table = MakeCrc32Table();
constexpr auto kCrc16Table = MakeCrc16Table();

}  // namespace

std::uint16_t Crc16(const std::uint8_t* data, std::size_t size) {
  // No final inversion; empty input gives 0xFFFF, and "123456789" gives 0x29B1.
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < size; ++i)
    crc = static_cast<std::uint16_t>((crc << 8) ^ kCrc16Table[((crc >> 8) ^ data[i]) & 0xFF]);
  return crc;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = kCrc32Table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  // The final inversion makes empty input 0; "123456789" gives 0xCBF43926.
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace protocol
