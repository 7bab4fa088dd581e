#pragma once
// The fault peer at the master end of a pseudo-terminal (POSIX): the client
// opens the slave by its path as a serial port.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "tests/support/fault_peer.h"

namespace test_support::fault_peer {

class PtyEndpoint : public Endpoint {
 public:
  PtyEndpoint() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    path_ = ptsname(master_);
    // Holding the slave open keeps the master from hanging up between
    // clients; raw from the start so nothing is echoed back.
    slave_ = open(path_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    tcgetattr(slave_, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave_, TCSANOW, &tio);
  }
  ~PtyEndpoint() override {
    for (int fd : {master_, slave_})
      if (fd >= 0) close(fd);
  }
  PtyEndpoint(const PtyEndpoint&) = delete;
  PtyEndpoint& operator=(const PtyEndpoint&) = delete;

  const std::string& Path() const { return path_; }

  // One line, the master, for every client in turn; it never reports the
  // client gone, since the slave stays open here.
  std::unique_ptr<Line> Accept() override { return std::make_unique<MasterLine>(master_); }

 private:
  class MasterLine : public Line {
   public:
    explicit MasterLine(int fd) : fd_(fd) {}
    long Read(std::uint8_t* buf, std::size_t size) override {
      return std::max<long>(read(fd_, buf, size), 0);
    }
    long Write(const std::uint8_t* data, std::size_t size) override {
      return std::max<long>(write(fd_, data, size), 0);
    }

   private:
    int fd_;
  };

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
};

}  // namespace test_support::fault_peer
