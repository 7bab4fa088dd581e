// A serial port reached by its Windows name. The test script links a Linux
// emulator's pseudo-terminal into Wine's devices and names the port in
// PELLMORA_TEST_COM ("COM15") and the emulator's log in PELLMORA_TEST_COM_LOG,
// and the pseudo-terminals of Linux fault peers in PELLMORA_TEST_FAULT_COMS;
// without them the cases are skipped.
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "tests/devicelib/abi_client.h"
#include "tests/devicelib/deadline_check.h"
#include "tests/support/text.h"

namespace {

// Wine lets a second handle open a serial device that the first opened with
// share mode 0; Windows refuses it.
bool UnderWine() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::string TestPort() {
  const char* port = std::getenv("PELLMORA_TEST_COM");
  return port ? port : "";
}

// How often the emulator's log holds text.
int LogCount(const std::string& path, const std::string& text) {
  return test_support::Count(test_support::Slurp(path), text);
}

// Waits (bounded) until the emulator's log holds text more than `before`
// times. The log is a file another system's process writes, with no change
// event that Wine passes on reliably, so it is read again every 10 ms.
bool AwaitLog(const std::string& path, const std::string& text, int before) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (LogCount(path, text) <= before) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(ComPort, BareAndDeviceNamespaceNamesReachThePortAndOpenItExclusively) {
  const std::string port = TestPort();
  if (port.empty()) GTEST_SKIP() << "PELLMORA_TEST_COM names no port";
  for (const std::string& name : {port, "\\\\.\\" + port}) {
    SCOPED_TRACE(name);
    const std::int32_t h = TORVAK_INIT("camoret.dll", name.c_str(), 1, 115200, 0, 0);
    ASSERT_NE(h, 0);
    if (!UnderWine()) {
      EXPECT_EQ(TORVAK_INIT("camoret.dll", name.c_str(), 1, 115200, 0, 0), 0)
          << "a second open of the same port";
    }
    EXPECT_EQ(torvak_client::Write(h, "APN=" + name), TORVAK_REPLY_OK);
    const auto read = torvak_client::Read(h, "APN");
    EXPECT_EQ(read.code, TORVAK_REPLY_OK);
    EXPECT_EQ(read.value, name);
    EXPECT_EQ(TORVAK_CLOSE(h), 1);
  }
}

TEST(ComPort, RateOutsideTheTableOrAnotherDeviceNumberGivesNoHandle) {
  const std::string port = TestPort();
  if (port.empty()) GTEST_SKIP() << "PELLMORA_TEST_COM names no port";
  EXPECT_EQ(TORVAK_INIT("camoret.dll", port.c_str(), 1, 12345, 0, 0), 0);
  EXPECT_EQ(TORVAK_INIT("camoret.dll", port.c_str(), 2, 115200, 0, 0), 0);
  const std::int32_t h = TORVAK_INIT("camoret.dll", port.c_str(), 1, 9600, 0, 0);
  EXPECT_NE(h, 0) << "the port is free again after the failures";
  TORVAK_CLOSE(h);
}

// The script's emulator never answers command 999 (--no-reply 999).
TEST(ComPort, CloseFromAnotherThreadCutsAWaitShort) {
  const std::string port = TestPort();
  const char* log = std::getenv("PELLMORA_TEST_COM_LOG");
  if (port.empty() || !log) GTEST_SKIP() << "PELLMORA_TEST_COM names no port, or no log";
  const std::int32_t h = TORVAK_INIT("camoret.dll", port.c_str(), 1, 115200, 0, 0);
  ASSERT_NE(h, 0);
  const std::string unanswered = "command 999 -> no reply";
  const int before = LogCount(log, unanswered);
  bool waiting = false;
  const auto start = deadline_check::Clock::now();
  std::jthread closer([&] {
    // The command is on its way once the emulator logged it: the library waits.
    waiting = AwaitLog(log, unanswered, before);
    TORVAK_CLOSE(h);
  });
  EXPECT_EQ(torvak_client::Command(h, 999, 5000), TORVAK_FAIL_NO_CONNECTION);
  closer.join();
  EXPECT_TRUE(waiting) << "the command was waiting when the close came";
  // The close comes once the log shows the command, which is read every few ms.
  EXPECT_LT(deadline_check::MsSince(start), deadline_check::LatestMs(300));
}

// Ports as "COMn=MODE", or "COMn=MODE,no-hello" for a peer that leaves the
// handshake unanswered.
TEST(ComPort, DeadlineHoldsWhateverAPeerOnTheLineSends) {
  const char* ports = std::getenv("PELLMORA_TEST_FAULT_COMS");
  if (!ports) GTEST_SKIP() << "PELLMORA_TEST_FAULT_COMS names no ports";
  std::istringstream items(ports);
  for (std::string item; items >> item;) {
    SCOPED_TRACE(item);
    const std::string port = item.substr(0, item.find('='));
    const auto open = [&] { return TORVAK_INIT("camoret.dll", port.c_str(), 1, 115200, 0, 0); };
    if (item.ends_with(",no-hello"))
      deadline_check::ExpectHandshakeEndsAtItsTimeOut(open);
    else
      deadline_check::ExpectCommandsEndAtTheirTimeOut(open);
  }
}

}  // namespace
