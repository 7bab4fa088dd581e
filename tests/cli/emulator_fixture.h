/*
 * Starts an emulator process on the given host and port, passing the extra arguments, with its
 * store file kept in a temporary folder the object owns. Tests then read its address, output and
 * store path, and call Touched to see whether any handshake reached it.
 */
#pragma once
// An emulator on a chosen 127.0.0.x address with a store of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "emulator/harness/emulator_process.h"
#include "tests/support/temp_dir.h"

namespace cli_tests {

class Emulator {
 public:
  // Port 0 picks a free one.
  Emulator(const std::string& host, std::vector<std::string> extra, int port = 0) : host_(host) {
    std::vector<std::string> args{"--tcp", host + ":" + std::to_string(port), "--store",
                                  dir_.Path() + "/store.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    started_ = process_.Start(args, &error);
    EXPECT_TRUE(started_) << error;
  }
  bool Started() const { return started_; }
  std::string Tcp() const { return host_ + ":" + std::to_string(process_.Port()); }
  int Port() const { return process_.Port(); }
  const harness::EmulatorProcess& Process() const { return process_; }
  std::string Output() const { return process_.Output(); }
  bool Touched() const { return Output().find("handshake") != std::string::npos; }
  std::string StorePath() const { return dir_.Path() + "/store.txt"; }

 private:
  std::string host_;
  // This is declared before process_, so the folder exists when the constructor builds the store
  // path, and it is removed only after the process is destroyed.
  test_support::TempDir dir_;
  harness::EmulatorProcess process_;
  bool started_ = false;
};

}  // namespace cli_tests
