#pragma once
// The addresses a scan tries: "A.B.C.D/N", "A.B.C.D-E.F.G.H" or one address.
#include <cstdint>
#include <string>

namespace cli {

struct AddressRange {
  std::uint32_t first = 0;
  std::uint32_t last = 0;  // inclusive
  std::uint64_t Count() const { return std::uint64_t{last} - first + 1; }
};

// A scan covers at most a /22 unless forced.
constexpr std::uint64_t kMaxScanAddresses = 1024;

// A subnet leaves out its network and broadcast addresses (not for /31 and
// /32). Raises InputError for malformed text or a range that runs backwards.
AddressRange ParseAddressRange(const std::string& text);

}  // namespace cli
