#pragma once
// The links of POSIX: a non-blocking descriptor driven by plain calls in the
// thread of the call. An operation is tried first and waited for (poll, on
// the descriptor and on the link's wake-up descriptor, bounded by the
// deadline) only when it would block, so a round trip costs a write, a poll
// and a read, and a handle owns two descriptors and no event loop.
#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "link.h"

namespace devicelib {

class DescriptorLink final : public Link {
 public:
  // What differs between the kinds of descriptor.
  struct Kind {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    void (*discardInput)(int fd);
    void (*release)(int fd);  // closes it
  };

  explicit DescriptorLink(const Kind& kind) : kind_(kind) {}
  ~DescriptorLink() override;

  // Takes the non-blocking descriptor and makes the wake-up beside it; false
  // (fd released) when that cannot be made: a handle whose waits another
  // thread could not cut short is never handed out.
  bool Adopt(int fd);
  int Descriptor() const { return fd_; }

  IoResult WriteAll(const std::uint8_t* data, std::size_t size,
                    Clock::time_point deadline) override;
  IoResult ReadSome(std::uint8_t* buf, std::size_t size, std::size_t* got,
                    Clock::time_point deadline) override;
  void Wake() override;
  void DiscardInput() override;

  // Waits until the descriptor reports one of events (or an error or hang-up,
  // which the next call on it finds), the deadline passes or Wake().
  IoResult Wait(short events, Clock::time_point deadline);

 private:
  const Kind& kind_;
  int fd_ = -1;
  int wake_ = -1;
  std::atomic<bool> woken_{false};
  // The last read filled the buffer: more may be there without a wait.
  bool mayHaveMore_ = false;
};

}  // namespace devicelib
