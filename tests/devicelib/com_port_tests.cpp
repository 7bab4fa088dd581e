// A serial port reached by its Windows name. The test script links a Linux
// emulator's pseudo-terminal into Wine's devices and names the port in
// PELLMORA_TEST_COM ("COM15"), and the pseudo-terminals of Linux fault peers
// in PELLMORA_TEST_FAULT_COMS; without them the cases are skipped.
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>

#include "tests/devicelib/abi_client.h"
#include "tests/devicelib/deadline_check.h"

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
  if (port.empty()) GTEST_SKIP() << "PELLMORA_TEST_COM names no port";
  const std::int32_t h = TORVAK_INIT("camoret.dll", port.c_str(), 1, 115200, 0, 0);
  ASSERT_NE(h, 0);
  const auto start = deadline_check::Clock::now();
  std::jthread closer([h] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    TORVAK_CLOSE(h);
  });
  EXPECT_EQ(torvak_client::Command(h, 999, 5000), TORVAK_FAIL_NO_CONNECTION);
  const long long took = deadline_check::MsSince(start);
  EXPECT_GE(took, 250) << "the command was waiting when the close came";
  EXPECT_LT(took, deadline_check::LatestMs(300));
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
