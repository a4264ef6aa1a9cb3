#include "bench/support/SideBySide.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kalvo::bench {
namespace {

struct Spread {
  double median = 0, low = 0, high = 0;
};

Spread Of(std::vector<double> v) {
  Spread s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  s.low = v.front();
  s.high = v.back();
  return s;
}

}  // namespace

int EnvCount(const char* name, int fallback) {
  const char* v = std::getenv(name);
  int n = v && *v ? std::atoi(v) : 0;
  return n > 0 ? n : fallback;
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

Figures CompareSideBySide(const std::string& work, const std::string& floorName,
                          const std::string& unit, int rounds, const Round& ours,
                          const Round& floor) {
  std::vector<double> a, b, r;
  for (int i = 0; i < rounds; ++i) {
    const double x = ours();
    const double y = floor();
    if (x < 0 || y < 0) {
      std::printf("%-44s failed in round %d\n", work.c_str(), i + 1);
      std::fflush(stdout);
      return {};
    }
    a.push_back(x);
    b.push_back(y);
    r.push_back(y > 0 ? x / y : 0);
  }
  const Spread sa = Of(a), sb = Of(b), sr = Of(r);
  std::setlocale(LC_NUMERIC, "C");
  std::printf("%-44s %10.3f %s (%.3f..%.3f) | %-30s %10.3f %s (%.3f..%.3f) | ratio %.2f (%.2f..%.2f), %d rounds\n",
              work.c_str(), sa.median, unit.c_str(), sa.low, sa.high, floorName.c_str(), sb.median,
              unit.c_str(), sb.low, sb.high, sr.median, sr.low, sr.high, rounds);
  std::fflush(stdout);
  return {sa.median, sb.median, sr.median};
}

}  // namespace kalvo::bench
