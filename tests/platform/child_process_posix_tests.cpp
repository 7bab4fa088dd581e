// Child processes on POSIX: Interrupt is SIGINT; a process group of its own
// on request.
#include <signal.h>
#include <unistd.h>

#include <chrono>

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/exedir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

// For each setting the helper prints "ready" and then hangs. Its process group must be its own pid
// when ownGroup is set, and the test's group otherwise. Interrupt must end it by SIGINT, reported
// as not exited with the signal as the code.
TEST(PlatformChildProcess, InterruptIsCtrlCAndTheGroupIsItsOwnOnRequest) {
  for (const bool ownGroup : {false, true}) {
    SCOPED_TRACE(ownGroup);
    ChildStart start;
    start.argv = {ProgramBeside("child_helper"), "out", "ready", "hang"};
    start.ownGroup = ownGroup;
    std::string error;
    const auto child = ChildProcess::Start(start, &error);
    ASSERT_TRUE(child) << error;
    // Waiting for the line ensures the child is running before its group is read and it is
    // interrupted.
    ASSERT_TRUE(child->WaitForOutput("ready\n", 60s)) << child->Output();
    const pid_t id = static_cast<pid_t>(child->Id());
    EXPECT_EQ(getpgid(id), ownGroup ? id : getpgrp());
    child->Interrupt();
    const auto exit = child->Wait(60s);
    ASSERT_TRUE(exit.has_value());
    EXPECT_FALSE(exit->exited);
    EXPECT_EQ(exit->code, SIGINT);
  }
}

}  // namespace
}  // namespace platform
