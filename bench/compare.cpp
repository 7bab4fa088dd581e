/*
 * Shared benchmark helpers and the Comparison that gathers them into figures. Measure runs both
 * sides alternately for the given rounds, reduces each side to a median, and appends that median
 * and the ours/floor ratio to the figure's per-run lists. PrintMedians then reduces each list to
 * its median across runs. order_ keeps figures in the order they were first measured, since the
 * map sorts them by name.
 */
#include "bench/compare.h"

#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {

double MicrosecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Takes the vector by value so sorting leaves the caller's data untouched; empty gives 0, and an
// even count averages the two middles, e.g. {4,1,3,2} sorts to 1,2,3,4 and gives (2+3)/2 = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

bool PlaceOn(pid_t pid, const std::string& cpus) {
  if (cpus.empty()) return true;
  cpu_set_t set;
  CPU_ZERO(&set);
  std::istringstream list(cpus);
  // Each comma-separated entry is read with atoi, e.g. "0,1" sets CPUs 0 and 1.
  for (std::string cpu; std::getline(list, cpu, ',');) CPU_SET(std::atoi(cpu.c_str()), &set);
  // False when the kernel refuses the mask.
  return sched_setaffinity(pid, sizeof set, &set) == 0;
}

std::string LoadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  file >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

Comparison::Comparison(std::string benchmark, int runs)
    : benchmark_(std::move(benchmark)), runs_(std::max(1, runs)) {}

void Comparison::Measure(const std::string& figure, const std::string& unit, int rounds,
                         const Round& ours, const Round& floor) {
  std::vector<double> a, b;
  // Alternating one round of each side lets a change of machine load fall on both.
  for (int i = 0; i < rounds; ++i) {
    a.push_back(ours());
    b.push_back(floor());
  }
  Figure& f = figures_[figure];
  // An empty unit marks a figure not seen before; later runs of the same figure append to its
  // lists.
  if (f.unit.empty()) order_.push_back(figure);
  f.unit = unit;
  const double ourMedian = Median(a), floorMedian = Median(b);
  // A floor median of zero or less gives a ratio of 0 rather than a division by zero.
  const double ratio = floorMedian > 0 ? ourMedian / floorMedian : 0;
  f.ours.push_back(ourMedian);
  f.floor.push_back(floorMedian);
  f.ratio.push_back(ratio);
  std::printf("%s: %-44s ours %10.1f %s  floor %10.1f %s  x%.2f  (load %s)\n", benchmark_.c_str(),
              figure.c_str(), ourMedian, unit.c_str(), floorMedian, unit.c_str(), ratio,
              LoadAverage().c_str());
  // Flushing shows each run as it ends, even when stdout is a pipe.
  std::fflush(stdout);
}

void Comparison::PrintMedians() const {
  std::printf("%s: medians of %d runs\n", benchmark_.c_str(), runs_);
  for (const auto& name : order_) {
    // at() finds every name, since order_ only holds keys that Measure created.
    const Figure& f = figures_.at(name);
    std::printf("%s: %-44s ours %10.1f %s  floor %10.1f %s  x%.2f\n", benchmark_.c_str(),
                name.c_str(), Median(f.ours), f.unit.c_str(), Median(f.floor), f.unit.c_str(),
                Median(f.ratio));
  }
  std::fflush(stdout);
}

// argv[0] is skipped; a flag with no value after it lands in rest, and "--runs 0" becomes 1.
BenchArguments ParseBenchArguments(int argc, char** argv) {
  BenchArguments args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--runs" && i + 1 < argc) {
      args.runs = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--cpus" && i + 1 < argc) {
      args.cpus = argv[++i];
    } else {
      args.rest.push_back(arg);
    }
  }
  return args;
}

}  // namespace bench
