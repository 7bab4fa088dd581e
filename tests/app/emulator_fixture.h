#pragma once
// A page of the window against an emulator, through the real device
// library; the device link's pauses, ARP flush and process termination are
// stubbed out.
#include "emulator/harness/emulator_process.h"
#include "tests/support/temp_dir.h"
#include "window_fixture.h"

namespace app_tests {

class AgainstEmulator : public ::testing::Test {
 protected:
  void SetUp() override { RemoveSettingsFiles(); }
  void TearDown() override { RemoveSettingsFiles(); }
  void Start(std::vector<std::string> args) {
    args.insert(args.end(), {"--store", dir.Path() + "/store.txt"});
    std::string error;
    ASSERT_TRUE(emulator.Start(args, &error)) << error;
  }
  // Reads back through a fresh TCP connection of the library itself.
  std::string Read(const std::string& name) {
    const auto handle = Vandrel::TORVAK_INIT("brisel.dll", "127.0.0.1", emulator.Port(), 0, 0, 0);
    EXPECT_NE(handle, 0);
    const std::string value = Vandrel::ReadOption(handle, name);
    Vandrel::TORVAK_CLOSE(handle);
    return value;
  }

  Vandrel::ScopedEnvironment stubs{[](Vandrel::Environment& e) {
    e.sleeper = [](int) {};
    e.arpFlushLauncher = [](void*) {};
    e.processKiller = [](const std::string&) { return 0; };  // other tests' processes
  }};
  test_support::TempDir dir;
  harness::EmulatorProcess emulator;
  test_support::MessageRecorder boxes;
};

}  // namespace app_tests
