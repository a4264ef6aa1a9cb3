/*
 * Times two ways of doing the same work in alternating rounds and reports medians, spreads and
 * their ratio. CompareSideBySide collects the times, has Of reduce them to a Spread each, prints
 * one line and hands the same figures to AppendTableRow. The Figures it returns go to NoteGoal or
 * NoteTimeGoal, which print the verdict beneath that line. A ratio of 0 marks a failed comparison
 * and keeps both notes silent.
 */
#include "bench/support/SideBySide.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace kalvo::bench {
namespace {

struct Spread {
  double median = 0, low = 0, high = 0;
};

// Takes its own copy, because sorting would break the round order of the caller's list.
Spread Of(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  // An even count averages the middle two: 1, 2, 3, 4 gives 2.5, while 1, 2, 3, 4, 5 gives 3.
  s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  s.low = v.front();
  s.high = v.back();
  return s;
}

// The one-minute load average as the system reports it now.
std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one;
  in >> one;
  return one.empty() ? "?" : one;
}

void AppendTableRow(const std::string& work, const std::string& floorName, const std::string& unit,
                    const Spread& ours, const Spread& floor, const Spread& ratio,
                    const std::string& load) {
  const char* file = std::getenv("KALVO_BENCH_TABLE");
  if (!file || !*file) return;
  char figures[256];
  // The figures carry their own tabs, so a row reads: work, floor name, our median, floor median,
  // unit, ratio, its spread, load.
  std::snprintf(figures, sizeof figures, "%.3f\t%.3f\t%s\t%.2f\t%.2f..%.2f\t%s", ours.median,
                floor.median, unit.c_str(), ratio.median, ratio.low, ratio.high, load.c_str());
  std::ofstream(file, std::ios::app) << work << "\t" << floorName << "\t" << figures << "\n";
}

}  // namespace

int EnvCount(const char* name, int fallback) {
  const char* v = std::getenv(name);
  // A text that is no number makes atoi return 0, so "abc", "0" and "-3" all end in the fallback.
  int n = v && *v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

double Now() {
  // The steady clock is not moved by changes to the system time, so the difference of two calls is
  // a true duration.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Figures CompareSideBySide(const std::string& work, const std::string& floorName,
                          const std::string& unit, int rounds, const Round& ours,
                          const Round& floor) {
  std::vector<double> a, b, r;
  rounds = std::max(rounds, kLeastRounds);
  for (int i = 0; i < rounds; ++i) {
    const double x = ours();
    const double y = floor();
    // Both sides have run by now, even if ours failed. One bad round discards the whole
    // comparison, and no table row is written.
    if (x < 0 || y < 0) {
      std::printf("%-44s failed in round %d\n", work.c_str(), i + 1);
      std::fflush(stdout);
      return {};
    }
    a.push_back(x);
    b.push_back(y);
    // The ratio is taken within each round, where both sides saw a similar load. Its median can
    // differ from the ratio of the medians: 2, 4, 9 against 1, 4, 3 gives 2, 1, 3 and so 2, not 4
    // / 3. A floor time of 0 is recorded as 0 to avoid dividing by it.
    r.push_back(y > 0 ? x / y : 0);
  }
  const Spread sa = Of(a), sb = Of(b), sr = Of(r);
  // Set before any figure is formatted, so that the line and the table row use a decimal point
  // whatever locale the process had; it stays set afterwards.
  std::setlocale(LC_NUMERIC, "C");
  const std::string load = LoadAverage();
  std::printf("%-44s %10.3f %s (%.3f..%.3f) | %-30s %10.3f %s (%.3f..%.3f) | ratio %.2f (%.2f..%.2f), %d rounds, load %s\n",
              work.c_str(), sa.median, unit.c_str(), sa.low, sa.high, floorName.c_str(), sb.median,
              unit.c_str(), sb.low, sb.high, sr.median, sr.low, sr.high, rounds, load.c_str());
  AppendTableRow(work, floorName, unit, sa, sb, sr, load);
  std::fflush(stdout);
  return {sa.median, sb.median, sr.median};
}

void NoteGoal(const Figures& figures, double mostRatio, const std::string& bound) {
  if (figures.ratio <= 0) return;  // the comparison failed and said so
  // The unrounded ratio decides: 2.004 prints as 2.00 above but does not meet a goal of 2.00.
  if (figures.ratio <= mostRatio)
    std::printf("   goal %.2fx: met\n", mostRatio);
  else
    std::printf("   goal %.2fx: not met; bounded by %s\n", mostRatio, bound.c_str());
}

void NoteTimeGoal(const Figures& figures, double most, const std::string& unit,
                  const std::string& bound) {
  if (figures.ratio <= 0) return;
  // A time equal to the goal counts as met.
  if (figures.ours <= most)
    std::printf("   goal under %g %s: met\n", most, unit.c_str());
  else
    std::printf("   goal under %g %s: not met; bounded by %s\n", most, unit.c_str(), bound.c_str());
}

}  // namespace kalvo::bench
