/*
 * Finds a transport by scanning a fixed table of two module names, compared without regard to
 * letter case.
 */
#include "transport.h"

#include <cctype>

namespace devicelib {
namespace {

constexpr Transport kTransports[] = {
    {"brisel.dll", OpenTcp, false},
    {"camoret.dll", OpenSerial, true},
};

bool SameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) !=
        std::tolower(static_cast<unsigned char>(*b)))
      return false;
  // Equal only when both strings end together, so "brisel" does not match "brisel.dll".
  return *a == *b;
}

}  // namespace

const Transport* FindTransport(const char* module) {
  for (const Transport& t : kTransports)
    if (SameName(t.module, module)) return &t;
  return nullptr;
}

}  // namespace devicelib
