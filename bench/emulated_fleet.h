#pragma once
// The devices of the cli benchmarks: emulators on 127.0.0.100 and up, all on
// one free port, with a device list naming them.
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "emulator/harness/emulator_process.h"
#include "emulator/harness/local_socket.h"
#include "tests/support/temp_dir.h"

namespace bench {

class EmulatedFleet {
 public:
  // Starts count quiet emulators with stores in dir and writes dir/devices.txt;
  // placed runs with each emulator's process id (e.g. to pin it to CPUs).
  bool Start(int count, const test_support::TempDir& dir,
             const std::function<void(int pid)>& placed = {}) {
    int port = 0;
    {
      harness::LocalSocket probe(false);
      port = probe.port;
    }
    std::string list;
    for (int i = 0; i < count; ++i) {
      const std::string address = "127.0.0." + std::to_string(100 + i);
      auto emulator = std::make_unique<harness::EmulatorProcess>();
      std::string error;
      if (!emulator->Start({"--quiet", "--tcp", address + ":" + std::to_string(port), "--store",
                            dir.Path() + "/store" + std::to_string(i) + ".txt"},
                           &error)) {
        std::fprintf(stderr, "emulator %s: %s\n", address.c_str(), error.c_str());
        return false;
      }
      if (placed) placed(emulator->Pid());
      emulators_.push_back(std::move(emulator));
      list += address + ":" + std::to_string(port) + "\n";
    }
    devices_ = dir.Path() + "/devices.txt";
    std::ofstream(devices_) << list;
    return true;
  }

  const std::string& DeviceList() const { return devices_; }

 private:
  std::vector<std::unique_ptr<harness::EmulatorProcess>> emulators_;
  std::string devices_;
};

}  // namespace bench
