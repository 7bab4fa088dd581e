// apply's report and output where only POSIX shows the fault: a reader that
// went away (SIGPIPE), a run caught in the middle, device files and links.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/cli/cli_process.h"
#include "tests/cli/emulator_fixture.h"
#include "tests/cli/text_files.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;
using cli_tests::CliProcess;
using cli_tests::Count;
using cli_tests::Emulator;
using cli_tests::Has;
using cli_tests::RunCli;
using cli_tests::Slurp;
using cli_tests::WriteFile;

// Runs pellmora-cli with its standard output a pipe nobody reads any more,
// as under "| head -1" once head has gone; the error output goes to errPath.
// Returns the exit status, or 128 + the signal that ended it.
int RunIntoClosedPipe(const std::vector<std::string>& args, const std::string& errPath) {
  // posix_spawn, not posix_spawnp, so the binary is started from its full path with no PATH
  // search.
  std::vector<std::string> all{cli_tests::CliBinaryPath()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return -1;
  // The read end is closed before the spawn, so the child's pipe has no reader from the start and
  // a write to it raises SIGPIPE or fails with EPIPE.
  close(out[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // The error output goes to a file created with mode 0600 and emptied first, for the test to read
  // after the run.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // Closing the parent's copy leaves the child's descriptor as the only write end.
  close(out[1]);
  if (spawned != 0) return -1;
  int status = 0;
  // waitpid is tried again while a signal interrupts it; the loop has no body.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by SIGPIPE (13) gives 141 here, which fails the tests that expect 0.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(Apply, AClosedStandardOutputStopsOnlyThePrinting) {
  Emulator first("127.0.0.52", {});
  Emulator second("127.0.0.53", {});
  ASSERT_TRUE(first.Started() && second.Started());
  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "APN=cmnet\n");
  const auto devices = WriteFile(dir, "devices.txt", first.Tcp() + "\n" + second.Tcp() + "\n");
  const std::string report = dir.Path() + "/report.csv";
  const std::string err = dir.Path() + "/err.txt";
  EXPECT_EQ(RunIntoClosedPipe({"apply", profile, "--devices", devices, "--report", report}, err), 0)
      << Slurp(err);
  const std::string csv = Slurp(report);
  // Three line ends: the header and one row for each of the two devices.
  EXPECT_EQ(Count(csv, "\n"), 3) << csv;
  // Each row ends ",ok,1,1,1,0,,": one line sent, accepted and verified, no mismatch, and an empty
  // error.
  EXPECT_TRUE(Has(csv, first.Tcp() + ",ok,1,1,1,0,,")) << csv;
  EXPECT_TRUE(Has(csv, second.Tcp() + ",ok,1,1,1,0,,")) << csv;
}

// apply against one device whose emulator the test holds stopped in the
// middle of the upload, so the run is known to be under way. The report
// folder holds a report of an earlier run.
class RunUnderWay : public ::testing::Test {
 protected:
  // The order matters: apply starts, the emulator's output shows "write A", and only then is the
  // emulator stopped, so every test starts with the upload held part way.
  void SetUp() override {
    ASSERT_TRUE(device_.Started());
    std::filesystem::create_directory(folder_);
    WriteFile(dir_, "out/report.csv", kPrevious);
    const auto profile = WriteFile(dir_, "profile.txt", "A=1\nB=2\n");
    const auto devices = WriteFile(dir_, "devices.txt", device_.Tcp() + "\n");
    apply_ = std::make_unique<CliProcess>(std::vector<std::string>{
        "--timeout", "60000", "apply", profile, "--devices", devices, "--report", report_});
    ASSERT_TRUE(device_.Process().WaitForOutput("write A", 20s)) << device_.Output();
    ASSERT_EQ(kill(device_.Process().Pid(), SIGSTOP), 0);
    stopped_ = true;
  }
  // Resumes the emulator even when a test fails before calling Continue, so the processes can
  // still be ended.
  void TearDown() override { Continue(); }

  // stopped_ keeps Continue from sending SIGCONT twice.
  void Continue() {
    if (stopped_) kill(device_.Process().Pid(), SIGCONT);
    stopped_ = false;
  }

  static constexpr char kPrevious[] = "device,result\nearlier run,ok\n";
  // Members are built in declaration order: folder_ needs dir_, and report_ needs folder_.
  Emulator device_{"127.0.0.54", {"--delay", "300", "--delay-code", "12"}};
  test_support::TempDir dir_;
  const std::string folder_ = dir_.Path() + "/out";
  const std::string report_ = folder_ + "/report.csv";
  // Declared last, so destroyed first: the running CLI is killed before the emulator and the
  // folder go.
  std::unique_ptr<CliProcess> apply_;
  bool stopped_ = false;
};

TEST_F(RunUnderWay, LeavesThePreviousReportUntilTheNewOneIsWhole) {
  // While the run is held, the earlier report is still there unchanged.
  EXPECT_EQ(Slurp(report_), kPrevious);
  Continue();
  EXPECT_EQ(apply_->Wait(), 0) << apply_->Out() << apply_->Err();
  const std::string csv = Slurp(report_);
  // rfind from position 0 returning 0 checks that the report begins with the header and this
  // device's row.
  EXPECT_EQ(
      csv.rfind(
          "device,result,lines,accepted,verified,mismatches,error,seconds,attempts,changed\n" +
              device_.Tcp() + ",ok,2,2,2,0,,",
          0),
      0u)
      << csv;
  EXPECT_EQ(Count(csv, "\n"), 2) << csv;
  EXPECT_TRUE(Has(apply_->Out(), "1 device: 1 ok, 0 failed; 1 changed; report in " + report_))
      << apply_->Out();
  // Exactly one entry in the folder: the new report, with no leftover file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1)
      << "a temporary file was left behind";
}

// The report folder is removed while the run is held, so the report cannot be written once the
// upload ends; the summary still prints but the exit status is 7.
TEST_F(RunUnderWay, AReportThatCannotBeWrittenHasItsOwnStatus) {
  std::filesystem::remove_all(folder_);
  Continue();
  EXPECT_EQ(apply_->Wait(), 7) << apply_->Out() << apply_->Err();
  EXPECT_TRUE(Has(apply_->Err(), "cannot write the report " + report_)) << apply_->Err();
  EXPECT_TRUE(Has(apply_->Out(), "1 device: 1 ok, 0 failed; 1 changed; report not written\n"))
      << apply_->Out();
  EXPECT_FALSE(Has(apply_->Out(), "report in")) << apply_->Out();
}

// Paths that name a device, or an input through a link, are refused before
// any device is touched.
TEST(Apply, RefusesReportsOnDevicesAndLinkedInputs) {
  // A report path on a device file, on a symbolic link to the device list, or on a hard link to
  // the profile each gives status 2.
  Emulator device("127.0.0.55", {});
  ASSERT_TRUE(device.Started());
  test_support::TempDir dir;
  const auto profile = WriteFile(dir, "profile.txt", "APN=x\n");
  const auto devices = WriteFile(dir, "devices.txt", device.Tcp() + "\n");
  const std::string link = dir.Path() + "/link.txt", hard = dir.Path() + "/hard.txt";
  std::filesystem::create_symlink(devices, link);
  std::filesystem::create_hard_link(profile, hard);
  const struct {
    std::string report;
    const char* says;
  } cases[] = {{"/dev/full", "cannot write the report /dev/full: it is not a regular file"},
               {link, "link.txt is the device list"},
               {hard, "hard.txt is the profile"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    const auto run = RunCli({"apply", profile, "--devices", devices, "--report", c.report});
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_TRUE(Has(run.err, c.says)) << run.err;
  }
  // No device was contacted and neither input file was changed.
  EXPECT_FALSE(device.Touched()) << device.Output();
  EXPECT_EQ(Slurp(profile), "APN=x\n");
  EXPECT_EQ(Slurp(devices), device.Tcp() + "\n");
}

}  // namespace
