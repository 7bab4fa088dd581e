#pragma once
// The commands of pellmora-cli; each returns the exit status.
#include <set>
#include <string>
#include <vector>

#include "cli/showing.h"
#include "cli/target.h"

namespace cli {

// How read, write, modem, restart and apply run and report.
struct ChangeOptions {
  bool check = false;  // write, modem, apply: read and compare only, write nothing
  bool json = false;   // one JSON document on the standard output
  Showing showing;     // --diff, --show-secrets
};

struct CommonOptions {
  std::string tcp;     // ADDRESS[:PORT]
  std::string serial;  // port name
  long long deviceId = kDefaultDeviceId;
  long long baud = kDefaultBaud;
  int timeoutMs = 0;  // 0: each command's own time-out
  bool prepare = false;
  std::string library;
  bool worker = false;  // machine-readable result for the program that started it
  ChangeOptions change;
};

struct ApplyOptions {
  std::string profile;
  std::string devices;
  int jobs = 4;
  std::string report;  // with --json the document, else CSV
};

struct ScanOptions {
  std::string addresses;
  int port = kDefaultPort;
  int jobs = 16;
  bool force = false;
  bool json = false;  // one JSON document after the scan instead of the device list
};

struct ModemOptions {
  std::string apn, user, password, dial;
  std::string file;             // option lines for the values ("-": the standard input)
  std::set<std::string> given;  // the value options given on the command line ("--apn", ...)
};

struct ExportOptions {
  std::vector<std::string> names;
  std::string namesFrom;  // a profile whose option names are exported
  std::string output;     // empty: the standard output
  bool json = false;
};

// The one device named by --tcp or --serial.
Target CommandTarget(const CommonOptions& common);

int RunRead(const CommonOptions& common, const std::vector<std::string>& names);
int RunWrite(const CommonOptions& common, const std::vector<std::string>& lines,
             const std::string& file);
int RunModem(const CommonOptions& common, const ModemOptions& modem);
int RunRestart(const CommonOptions& common);
int RunApply(const CommonOptions& common, const ApplyOptions& apply);
int RunScan(const CommonOptions& common, const ScanOptions& scan);
int RunExport(const CommonOptions& common, const ExportOptions& options);
// The serial ports of this computer, as text lines or one JSON document.
int RunPorts(const CommonOptions& common, bool json);

}  // namespace cli
