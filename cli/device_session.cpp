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

}  // namespace

bool DeviceResult::Succeeded() const {
  if (!connected || stopped) return false;
  for (const auto& line : lines)
    if (!line.Verified()) return false;
  return true;
}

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
  if (handle == 0) return result;
  result.connected = true;
  Connection connection(handle);
  // A stop request (Ctrl-C) ends the upload before its next line; the
  // exchange still ends and the lines written are still read back.
  const int stopsAtStart = StopRequests();
  std::vector<bool> held;
  {
    Exchange exchange(handle);
    Vandrel::ReadOption(handle, "~OS");
    held = Vandrel::UploadOptionLines(Texts(lines), [&] { return StopRequests() != stopsAtStart; });
  }
  result.stopped = held.size() < lines.size();
  Exchange readBack(handle);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    LineResult line;
    line.name = lines[i].name;
    line.value = lines[i].value;
    line.attempted = i < held.size();
    line.accepted = line.attempted && held[i];
    if (line.attempted) line.readBack = Vandrel::ReadOptionAnswered(handle, lines[i].name);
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
    const auto value = Vandrel::ReadOptionAnswered(handle, name);
    result.lines.push_back({name, value.value_or(""), true, value});
  }
  return result;
}

bool Restart(const Target& target, bool prepare) {
  const int handle = Connect(target, prepare);
  if (handle == 0) return false;
  Connection connection(handle);
  Exchange exchange(handle);
  Vandrel::RestartDevice();
  return true;
}

}  // namespace cli
