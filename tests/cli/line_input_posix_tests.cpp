// Option lines from a file or the standard input under an address-space
// limit (prlimit): a huge line is judged by its start, never held whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "tests/cli/cli_process.h"
#include "tests/cli/text_files.h"

namespace {

using cli_tests::CliProcess;
using cli_tests::Has;

TEST(OptionInput, AHugeLineIsRefusedInBoundedMemory) {
#ifdef PELLMORA_SANITIZED_PROGRAMS
  GTEST_SKIP() << "the sanitizer runtime reserves terabytes of address space at start, so no "
                  "address-space limit can hold the program";
#endif
  test_support::TempDir dir;
  // 300 MB of NUL bytes without a line end, stored sparse: more than the
  // program may hold under the limit.
  const std::string huge = dir.Path() + "/huge.txt";
  cli_tests::WriteFile(dir, "huge.txt", "");
  std::filesystem::resize_file(huge, 300'000'000);
  for (const auto& [file, input, name] :
       std::vector<std::tuple<std::string, std::string, std::string>>{
           {huge, "", huge}, {"-", huge, "standard input"}}) {
    CliProcess run({"--tcp", "127.0.0.1", "write", "--file", file}, {},
                   {"prlimit", "--as=200000000"}, input);
    EXPECT_EQ(run.Wait(), 2) << run.Err().substr(0, 400);
    EXPECT_TRUE(Has(run.Err(), "pellmora-cli: " + name + ":1: not an option line NAME=VALUE: "))
        << run.Err().substr(0, 400);
    EXPECT_TRUE(Has(run.Err(), "(cut: the first 60 of 300000000 bytes)"))
        << run.Err().substr(0, 400);
  }
}

}  // namespace
