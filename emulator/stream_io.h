#pragma once
// How a session writes a reply, in one of two ways:
//   ReadyIo, for streams whose readiness the system reports (POSIX sockets,
//   ttys and ptys): writes at once without blocking and leaves only what
//   would block to an asynchronous write. The reply then costs one system
//   call and no trip through the event loop.
//   AsyncIo, for completion-based streams (Windows sockets): everything goes
//   through an asynchronous write.
// Reads are Asio's in both: its reactor reads when the system reports input,
// and reads at once only when input may have come unannounced.
#include <cstddef>
#include <system_error>

#include <asio.hpp>

namespace emulator {

// True when a non-blocking operation found nothing to do yet.
inline bool WouldBlock(const std::error_code& ec) {
  return ec == asio::error::would_block || ec == asio::error::try_again;
}

struct ReadyIo {
  template <class Stream>
  static void Prepare(Stream& stream, std::error_code& ec) {
    stream.non_blocking(true, ec);
  }

  // How much was written at once (would_block when nothing could be).
  template <class Stream>
  static std::size_t WriteNow(Stream& stream, asio::const_buffer buffer, std::error_code& ec) {
    return stream.write_some(buffer, ec);
  }
};

struct AsyncIo {
  template <class Stream>
  static void Prepare(Stream&, std::error_code& ec) {
    ec.clear();
  }

  template <class Stream>
  static std::size_t WriteNow(Stream&, asio::const_buffer, std::error_code& ec) {
    ec = asio::error::would_block;
    return 0;
  }
};

}  // namespace emulator
