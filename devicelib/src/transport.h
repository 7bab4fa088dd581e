#pragma once
// The transport modules a connection can be opened with, as one table: the
// module name the caller passes, how its link is opened, and how frames are
// addressed on it.
#include <cstdint>
#include <memory>

#include "deadline.h"
#include "link.h"

namespace devicelib {

struct Transport {
  const char* module;  // compared like a Windows file name: letter case does not count
  // Opens the link within the deadline; null on failure. number is the TCP
  // port or the device number, baud the serial rate.
  std::unique_ptr<Link> (*open)(const char* address, std::int32_t number, std::int32_t baud,
                                Clock::time_point deadline);
  // The device number goes into every frame and replies must carry it
  // (several devices on one serial line); otherwise frames carry 0, which
  // the one device at the far end takes as "you".
  bool addressesDevices;
};

// The transport for a module name; null for an unknown one.
const Transport* FindTransport(const char* module);

std::unique_ptr<Link> OpenTcp(const char* address, std::int32_t port, std::int32_t baud,
                              Clock::time_point deadline);
std::unique_ptr<Link> OpenSerial(const char* address, std::int32_t number, std::int32_t baud,
                                 Clock::time_point deadline);

}  // namespace devicelib
