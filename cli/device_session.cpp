/*
 * Drives one device through the Vandrel layer. It connects by TCP/IP or serial and wraps each
 * batch of commands in a begin/end configuration exchange. It can write lines then read each back,
 * read only, compare for a check, or restart. Connection closes the handle and Exchange ends the
 * exchange on every way out. Because Begin/EndConfiguration and RestartDevice take no handle, each
 * path sets Vandrel::ActiveConnection first. The LineResult and DeviceResult records filled here
 * are judged by DeviceResult's methods for loss, change and success.
 */
#include "cli/device_session.h"

#include "cli/workers.h"
#include "device/Vandrel.h"

namespace cli {
namespace {

// An open connection inside a configuration exchange: the end commands and
// the close run on every way out.
class Exchange {
 public:
  explicit Exchange(int handle) : handle_(handle) {
    // Set here and again in the destructor so the exchange ends on this handle even if
    // ActiveConnection changed in between.
    Vandrel::ActiveConnection = handle_;
    Vandrel::BeginConfiguration();
  }
  ~Exchange() {
    Vandrel::ActiveConnection = handle_;
    Vandrel::EndConfiguration();
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

 private:
  int handle_;
};

class Connection {
 public:
  explicit Connection(int handle) : handle_(handle) {}
  ~Connection() { Vandrel::TORVAK_CLOSE(handle_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

 private:
  int handle_;
};

void ReadInto(int handle, LineResult* line) {
  const Vandrel::ReadReply reply = Vandrel::ReadOptionReply(handle, line->name);
  line->readBack = reply.value;
  line->readCode = reply.code;
  line->cut = reply.filled;
}

}  // namespace

bool DeviceResult::ConnectionLost() const {
  for (const auto& line : lines)
    if (line.lost || (line.attempted && line.ReadLost())) return true;
  return false;
}

// Gives the name of the line before the first lost one: lines a, b (lost) give "a". It is empty
// when the first line was lost and nullopt when none was.
std::optional<std::string> DeviceResult::LostAfter() const {
  std::string after;
  for (const auto& line : lines) {
    if (line.lost) return after;
    after = line.name;
  }
  return std::nullopt;
}

bool DeviceResult::Changed() const {
  for (const auto& line : lines)
    if (LineChanged(line)) return true;
  return false;
}

bool DeviceResult::Succeeded() const {
  if (!connected || stopped || ConnectionLost()) return false;
  for (const auto& line : lines)
    if (check ? !line.Unchanged() && !line.WouldChange() : !line.Verified()) return false;
  return true;
}

// Returns 0 when TORVAK_INIT fails. With prepare, a serial target first ends the helper process
// and a TCP/IP target first flushes the ARP cache.
int Connect(const Target& target, bool prepare) {
  if (target.serial) {
    if (prepare) Vandrel::KillProcessByName(Vandrel::kSerialHelperProcess);
    Vandrel::ActiveConnection = Vandrel::TORVAK_INIT(Vandrel::kSerialModule, target.address.c_str(),
                                                     target.deviceId, target.baud, 0, 0);
  } else {
    if (prepare) Vandrel::FlushArpCache(nullptr);
    Vandrel::ActiveConnection =
        Vandrel::TORVAK_INIT(Vandrel::kTcpModule, target.address.c_str(), target.port, 0, 0, 0);
  }
  return Vandrel::ActiveConnection;
}

DeviceResult WriteLines(const Target& target, const std::vector<OptionLine>& lines, bool prepare) {
  DeviceResult result;
  const int handle = Connect(target, prepare);
  // connected stays false and the result holds no lines.
  if (handle == 0) return result;
  result.connected = true;
  Connection connection(handle);
  // A stop request (Ctrl-C) ends the upload before its next line; the
  // exchange still ends and the lines written are still read back. After a
  // lost connection nothing more reaches the device.
  const int stopsAtStart = StopRequests();
  std::vector<Vandrel::WriteOutcome> replies;
  {
    Exchange exchange(handle);
    Vandrel::ReadOption(handle, "~OS");
    // Called with the replies so far. Returning true ends the upload before its next line, either
    // on a new stop request or when the last reply shows a lost connection.
    replies = Vandrel::UploadOptionOutcomes(Texts(lines), [&](const auto& done) {
      return StopRequests() != stopsAtStart ||
             (!done.empty() && Vandrel::ConnectionLost(done.back().code));
    });
  }
  // After a loss the upload's last reply is that of the line the loss cut.
  const bool lost = !replies.empty() && Vandrel::ConnectionLost(replies.back().code);
  const std::size_t lostFrom = lost ? replies.size() - 1 : lines.size();
  result.stopped = !lost && replies.size() < lines.size();
  // A second exchange for the read-back, opened after the upload's exchange has ended. Declared
  // after connection, it ends before the handle is closed.
  Exchange readBack(handle);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineResult line;
    line.name = lines[i].name;
    line.value = lines[i].value;
    line.lost = i >= lostFrom;
    line.attempted = line.lost || i < replies.size();
    // replies[i] is reached only for attempted, unlost lines, and those always have i below
    // replies.size().
    line.accepted = !line.lost && line.attempted && replies[i].code == Vandrel::REPLY_OK;
    if (i < replies.size()) {
      line.sent = replies[i].sent;
      line.before = replies[i].before;
      // The earlier value counts as known when one came back, or when the device said the option
      // did not exist.
      line.beforeKnown = line.before || replies[i].beforeCode == TORVAK_REPLY_NO_SUCH_OPTION;
    }
    if (line.attempted && !line.lost) ReadInto(handle, &line);
    result.lines.push_back(line);
  }
  return result;
}

DeviceResult ReadNames(const Target& target, const std::vector<std::string>& names, bool prepare) {
  DeviceResult result;
  const int handle = Connect(target, prepare);
  if (handle == 0) return result;
  result.connected = true;
  Connection connection(handle);
  Exchange exchange(handle);
  for (const auto& name : names) {
    LineResult line;
    line.name = name;
    line.accepted = true;
    ReadInto(handle, &line);
    // The value is whatever was read, or empty when no value came back.
    line.value = line.readBack.value_or("");
    result.lines.push_back(line);
  }
  return result;
}

DeviceResult CheckLines(const Target& target, const std::vector<OptionLine>& lines, bool prepare) {
  std::vector<std::string> names;
  for (const auto& line : lines) names.push_back(line.name);
  // Lines come back in name order, so index i matches lines[i]. After a failed connect the list is
  // empty and the loop below does nothing.
  DeviceResult result = ReadNames(target, names, prepare);
  result.check = true;
  for (std::size_t i = 0; i < result.lines.size(); ++i) {
    LineResult& line = result.lines[i];
    line.value = lines[i].value;
    line.accepted = false;  // nothing was written
    // Only a full read sets before; a cut reply leaves it unknown.
    if (line.readBack && !line.cut) line.before = line.readBack;
  }
  return result;
}

bool Restart(const Target& target, bool prepare) {
  const int handle = Connect(target, prepare);
  if (handle == 0) return false;
  Connection connection(handle);
  Exchange exchange(handle);
  // Acts on the ActiveConnection that Connect and the Exchange set.
  Vandrel::RestartDevice();
  return true;
}

}  // namespace cli
