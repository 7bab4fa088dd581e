#pragma once
// What every benchmark shares: placing processes on CPUs, and a figure of
// ours measured against its floor (a plain program doing the same work).
// The two are measured alternately, one round each, so that a change of load
// on the machine falls on both; each run prints its medians and their ratio,
// and the end of the program the median of the runs.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

double MicrosecondsSince(Clock::time_point start);
double Median(std::vector<double> values);

// Places a process (0: this one, and what it starts later) on the CPUs of a
// list such as "0" or "0,1"; an empty list leaves it where it is.
bool PlaceOn(pid_t pid, const std::string& cpus);

// The machine's load average, as /proc/loadavg gives its first three figures.
std::string LoadAverage();

// One round returns the figure of that round (time per operation, a count).
using Round = std::function<double()>;

class Comparison {
 public:
  // unit names what a round returns, e.g. "us" or "syscalls".
  Comparison(std::string benchmark, int runs);
  // One run of a figure: rounds of ours and of the floor, alternately.
  void Measure(const std::string& figure, const std::string& unit, int rounds, const Round& ours,
               const Round& floor);
  // The median over the runs of each figure's ours, floor and ratio.
  void PrintMedians() const;

 private:
  struct Figure {
    std::string unit;
    std::vector<double> ours, floor, ratio;
  };
  std::string benchmark_;
  int runs_;
  std::vector<std::string> order_;
  std::map<std::string, Figure> figures_;
};

// "--runs N" (default 3) and "--cpus LIST" (default "0"), then the rest.
struct BenchArguments {
  int runs = 3;
  std::string cpus = "0";
  std::vector<std::string> rest;
};
BenchArguments ParseBenchArguments(int argc, char** argv);

}  // namespace bench
