/*
 * Opens serial ttys in raw mode and manages the pseudo-terminal behind --pty. CreatePty claims the
 * link name with a lock, opens a master and slave, sets the slave raw at 115200 baud and points
 * the link at the slave. On any failure, Abandon releases what was got so far and resets the Pty;
 * ClosePty undoes a successful setup.
 */
#include "emulator/tty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "protocol/serial_line.h"

namespace emulator {
namespace {

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Releases what a failed CreatePty got so far; false for its caller.
bool Abandon(Pty* pty) {
  if (pty->master >= 0) close(pty->master);
  if (pty->slave >= 0) close(pty->slave);
  UnlockFile(pty->lock);
  *pty = Pty{};
  return false;
}

}  // namespace

int OpenTty(const std::string& path, int baud, std::string* error) {
  const auto speed = protocol::BaudConstant(baud);
  if (!speed) {
    *error = "unsupported baud rate " + std::to_string(baud);
    return -1;
  }
  // O_NOCTTY keeps the tty from becoming the controlling terminal, and O_NONBLOCK keeps open from
  // waiting for a carrier.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = Reason("cannot open " + path);
    return -1;
  }
  if (!isatty(fd) || !protocol::SetRawLine(fd, *speed)) {
    *error = path + " is not a usable tty";
    close(fd);
    return -1;
  }
  return fd;
}

bool CreatePty(const std::string& link, Pty* pty, std::string* error) {
  struct stat st {};
  // Nothing is made beside a link name that some other file holds.
  if (lstat(link.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
    *error = link + " exists and is not a symlink; not replacing it";
    return false;
  }
  if (!ClaimName(link, &pty->lock, error)) return false;
  pty->master = posix_openpt(O_RDWR | O_NOCTTY);
  char name[128];
  if (pty->master < 0 || grantpt(pty->master) != 0 || unlockpt(pty->master) != 0 ||
      ptsname_r(pty->master, name, sizeof name) != 0) {
    *error = Reason("cannot create a pseudo-terminal");
    return Abandon(pty);
  }
  fcntl(pty->master, F_SETFD, FD_CLOEXEC);
  pty->slavePath = name;
  // The slave stays open in this process, so the master does not see a hang-up when a client
  // closes its end.
  pty->slave = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (pty->slave < 0 || !protocol::SetRawLine(pty->slave, B115200)) {
    *error = Reason("cannot set up " + pty->slavePath);
    return Abandon(pty);
  }
  // Any old symlink is removed first, since symlink fails on an existing name; lstat above already
  // refused anything but a link.
  unlink(link.c_str());
  if (symlink(name, link.c_str()) != 0) {
    *error = Reason("cannot create the symlink " + link);
    return Abandon(pty);
  }
  return true;
}

void ClosePty(const std::string& link, Pty* pty) {
  // Removed while the lock still keeps other emulators away from the name.
  char target[256];
  // The link is removed only while it still points at this pty's slave, so a link that someone
  // else has replaced is left alone.
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  if (n > 0) {
    target[n] = '\0';
    if (pty->slavePath == target) unlink(link.c_str());
  }
  if (pty->slave >= 0) close(pty->slave);
  UnlockFile(pty->lock);
  *pty = Pty{};
}

void ReleaseExclusive(int fd) {
  if (fd >= 0) ioctl(fd, TIOCNXCL);
}

}  // namespace emulator
