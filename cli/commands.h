#pragma once
// The commands of pellmora-cli; each returns the exit status.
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
};

struct ModemOptions {
  std::string apn, user, password, dial;
};

int RunRead(const CommonOptions& common, const std::vector<std::string>& names);
int RunWrite(const CommonOptions& common, const std::vector<std::string>& lines,
             const std::string& file);
int RunModem(const CommonOptions& common, const ModemOptions& modem);
int RunRestart(const CommonOptions& common);
int RunApply(const CommonOptions& common, const ApplyOptions& apply);
int RunScan(const CommonOptions& common, const ScanOptions& scan);

}  // namespace cli
