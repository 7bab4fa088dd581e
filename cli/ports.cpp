// ports: the serial ports of this system, for --serial.
#include "cli/ports.h"

#include <cstdio>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/text.h"

namespace cli {

// Each name and alias passes through Escape. Aliases follow after "  # ", one space apart, and a
// port without aliases is just its name.
std::string PortsText(const std::vector<platform::SerialPort>& ports) {
  std::string text;
  for (const auto& port : ports) {
    text += Escape(port.name);
    for (std::size_t i = 0; i < port.aliases.size(); ++i)
      text += (i == 0 ? "  # " : " ") + Escape(port.aliases[i]);
    text += "\n";
  }
  return text;
}

Json PortsDocument(const std::vector<platform::SerialPort>& ports) {
  Json document = JsonDocument("ports");
  Json list = Json::array();
  for (const auto& port : ports) {
    Json entry = Json::object();
    PutText(entry, "name", port.name);
    Json aliases = Json::array(), hex = Json::array();
    bool anyHex = false;
    // PutText works on an object, so each alias goes through a throwaway object. Its two fields
    // are then split into the parallel arrays aliases and hex, with null marking an alias kept as
    // it was.
    for (const auto& alias : port.aliases) {
      Json one = Json::object();
      PutText(one, "alias", alias);
      aliases.push_back(one["alias"]);
      hex.push_back(one.contains("alias_hex") ? one["alias_hex"] : Json(nullptr));
      anyHex = anyHex || one.contains("alias_hex");
    }
    entry["aliases"] = aliases;
    if (anyHex) entry["aliases_hex"] = hex;
    list.push_back(entry);
  }
  document["ports"] = list;
  return document;
}

int RunPorts(const CommonOptions& common, bool json) {
  // This command only lists local ports, so a device option is refused as bad input.
  if (!common.tcp.empty() || !common.serial.empty())
    throw InputError("ports lists this computer's serial ports; it takes no --tcp or --serial");
  const auto ports = platform::SerialPorts();
  const std::string out = json ? DumpDocument(PortsDocument(ports)) : PortsText(ports);
  std::fputs(out.c_str(), stdout);
  // No port is an answer, not a failure: the list is empty.
  if (ports.empty()) std::fputs("pellmora-cli: ports: no serial port found\n", stderr);
  return kExitOk;
}

}  // namespace cli
