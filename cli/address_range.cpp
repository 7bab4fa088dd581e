/*
 * Turns a scan's address text into an inclusive range of 32-bit addresses. A "/N" prefix is masked
 * to its subnet. A dash gives two ends, which are checked for order. A lone address becomes a
 * range of one. Every malformed part raises InputError quoting the whole text, so the user sees
 * what they typed.
 */
#include "cli/address_range.h"

#include "cli/exit_codes.h"
#include "cli/target.h"
#include "cli/text.h"

namespace cli {
namespace {

std::uint32_t Address(const std::string& text, const std::string& whole) {
  std::uint32_t address = 0;
  if (!ParseIPv4(text, &address))
    throw InputError("bad address range " + QuotedExcerpt(whole) +
                     ": expected A.B.C.D/N, A.B.C.D-E.F.G.H or one address");
  return address;
}

}  // namespace

AddressRange ParseAddressRange(const std::string& text) {
  AddressRange range;
  if (const std::size_t slash = text.find('/'); slash != std::string::npos) {
    const std::uint32_t base = Address(text.substr(0, slash), text);
    const auto bits = ParseNumber(text.substr(slash + 1), 0, 32, "prefix length");
    const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
    range.first = base & mask;
    range.last = range.first | ~mask;
    if (bits <= 30) {
      ++range.first;
      --range.last;
    }
  } else if (const std::size_t dash = text.find('-'); dash != std::string::npos) {
    range.first = Address(text.substr(0, dash), text);
    range.last = Address(text.substr(dash + 1), text);
    if (range.last < range.first)
      throw InputError("bad address range " + QuotedExcerpt(text) + ": it ends before it starts");
  } else {
    range.first = range.last = Address(text, text);
  }
  return range;
}

}  // namespace cli
