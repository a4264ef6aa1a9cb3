#pragma once
// Our way and its floor measured in turns in one run: the machine's load falls on both alike, so
// the ratio holds where the times alone would not. Each prints median and spread (lowest to
// highest round) of both and of their ratio, with the load average at its end. With
// KALVO_BENCH_TABLE naming a file, each comparison also appends one tab-separated row there
// (work, ours, floor, unit, ratio, its spread, load), which bench/run-all.sh prints as a table.
#include <functional>
#include <string>

namespace kalvo::bench {

// Fewer turns than this say nothing about the spread.
inline constexpr int kLeastRounds = 5;

// A count from the environment (a run takes minutes with the defaults), or the fallback.
int EnvCount(const char* name, int fallback);

// One round of either side: does its work and returns the time per unit in the unit printed.
using Round = std::function<double()>;

struct Figures {
  double ours = 0;   // medians
  double floor = 0;
  double ratio = 0;
};

// At least kLeastRounds turns, ours first then the floor in each; a round that fails returns a
// negative time and ends the comparison.
Figures CompareSideBySide(const std::string& work, const std::string& floorName,
                          const std::string& unit, int rounds, const Round& ours,
                          const Round& floor);

// The line under a comparison with a goal for its ratio: met, or what bounds it (found in a
// profile of both sides), printed as it stands.
void NoteGoal(const Figures& figures, double mostRatio, const std::string& bound);
// The same for a goal of our own time (its median) in the comparison's unit.
void NoteTimeGoal(const Figures& figures, double most, const std::string& unit,
                  const std::string& bound);

// Seconds since an arbitrary start, for the rounds' own clocks.
double Now();

}  // namespace kalvo::bench
