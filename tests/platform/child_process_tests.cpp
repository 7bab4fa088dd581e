// Child processes: started with their arguments, folder and input, their
// output read to its end, waited for and ended.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/child_process.h"
#include "platform/exedir.h"
#include "tests/support/temp_dir.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using test_support::TempDir;

// A start for child_helper in this test program's folder, with args after the program path.
ChildStart Helper(std::vector<std::string> args) {
  ChildStart start;
  start.argv = {ProgramBeside("child_helper")};
  start.argv.insert(start.argv.end(), args.begin(), args.end());
  return start;
}

TEST(PlatformChildProcess, RunsAProgramToItsEndWithItsOutputComplete) {
  // More than a pipe holds, on the error output first: read one stream only
  // at a time and the child never gets to the other.
  const std::string lots(300000, 'x');
  // The first case checks that spaces, quotes, an empty string, a trailing backslash and a tab
  // each arrive as one argument. With separateErrors false the error output lands in Output and
  // Errors stays empty.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool separateErrors;
    std::string output, errors;
    ChildExit exit;
  } cases[] = {
      {"arguments as given",
       {"args", "a b", "say \"hi\"", "", "back\\slash\\", "tab\there"},
       false,
       "[a b]\n[say \"hi\"]\n[]\n[back\\slash\\]\n[tab\there]\n",
       "",
       {true, 0}},
      {"exit code", {"out", "bye", "exit", "3"}, false, "bye\n", "", {true, 3}},
      {"errors together", {"out", "o", "err", "e"}, false, "o\ne\n", "", {true, 0}},
      {"errors apart", {"out", "o", "err", "e", "exit", "1"}, true, "o\n", "e\n", {true, 1}},
      {"more than a pipe holds",
       {"bigerr", "300000", "big", "300000"},
       true,
       lots + "\n",
       lots + "\n",
       {true, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChildStart start = Helper(c.args);
    start.separateErrors = c.separateErrors;
    std::string error;
    const auto child = ChildProcess::Start(start, &error);
    ASSERT_TRUE(child) << error;
    EXPECT_GT(child->Id(), 0);
    const auto exit = child->Wait(60s);
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->exited, c.exit.exited);
    EXPECT_EQ(exit->code, c.exit.code);
    // Sizes are compared first so the 300000-byte case fails with a short message; the full
    // comparisons print only the first 200 characters.
    EXPECT_EQ(child->Output().size(), c.output.size());
    EXPECT_TRUE(child->Output() == c.output) << child->Output().substr(0, 200);
    EXPECT_TRUE(child->Errors() == c.errors) << child->Errors().substr(0, 200);
  }
}

TEST(PlatformChildProcess, RunsInTheFolderGivenWithTheInputGiven) {
  TempDir dir;
  const std::string input = dir / "input.txt";
  std::ofstream(input) << "first\nsecond\n";
  ChildStart start = Helper({"cwd", "input"});
  start.folder = dir.Path();
  start.input = input;
  std::string error;
  const auto child = ChildProcess::Start(start, &error);
  ASSERT_TRUE(child) << error;
  ASSERT_TRUE(child->Wait(60s).has_value());
  const std::string output = child->Output();
  const std::size_t eol = output.find('\n');
  ASSERT_NE(eol, std::string::npos) << output;
  // equivalent accepts the folder however the child spells it, as long as it is the same folder.
  EXPECT_TRUE(std::filesystem::equivalent(output.substr(0, eol), dir.Path())) << output;
  EXPECT_EQ(output.substr(eol + 1), "first\nsecond\n");
}

TEST(PlatformChildProcess, WaitsForALineThenEndsTheProgram) {
  // Counts calls of onEnd, which may run on another thread.
  std::atomic<int> ends{0};
  ChildStart start = Helper({"out", "ready", "hang"});
  start.onEnd = [&] { ++ends; };
  std::string error;
  auto child = ChildProcess::Start(start, &error);
  ASSERT_TRUE(child) << error;
  ASSERT_TRUE(child->WaitForOutput("ready\n", 60s)) << child->Output();
  // A zero wait only polls: no value while the child still runs.
  EXPECT_FALSE(child->Wait(0ms).has_value()) << "it still runs";
  child->Kill();
  const auto exit = child->Wait(60s);
  ASSERT_TRUE(exit.has_value());
  EXPECT_FALSE(exit->exited);
  // A killed child reports exited false, with kKillSignal as the code.
  EXPECT_EQ(exit->code, kKillSignal);
  // Ending the object after a second Kill must have run onEnd exactly once.
  child->Kill();  // once it has ended: nothing
  child.reset();
  EXPECT_EQ(ends, 1);
}

// Waiting for text that never comes must return false once the child ends. The 300s bound shows
// that the 600s limit was not waited out.
TEST(PlatformChildProcess, AWaitForALineEndsWithTheOutput) {
  std::string error;
  const auto child = ChildProcess::Start(Helper({"out", "only"}), &error);
  ASSERT_TRUE(child) << error;
  const auto started = std::chrono::steady_clock::now();
  EXPECT_FALSE(child->WaitForOutput("never", 600s));
  EXPECT_LT(std::chrono::steady_clock::now() - started, 300s) << "not cut short by the end";
  EXPECT_EQ(child->Output(), "only\n");
}

TEST(PlatformChildProcess, AProgramThatDoesNotExistIsNotStarted) {
  for (const std::string& program :
       {ProgramBeside("no-such-program"), std::string("pellmora-no-such-program")}) {
    ChildStart start;
    start.argv = {program, "x"};
    std::string error;
    EXPECT_FALSE(ChildProcess::Start(start, &error));
    // rfind with position 0 tests that the error starts with the prefix.
    EXPECT_EQ(error.rfind("cannot start " + program + ": ", 0), 0u) << error;
  }
  std::string error;
  // An empty argv is refused with some error text.
  EXPECT_FALSE(ChildProcess::Start(ChildStart{}, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
