/*
 * Prints the rows in the order they were added, and works out means and percentiles.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>

namespace bench {

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v)
    sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Percentile99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The index stays below the size: 200 figures give index 198, and 100 give 99, the largest.
  return v[v.size() * 99 / 100];
}

void Report::Print() const {
  std::printf("%-52s %14s %14s  %s\n", "figure", "measured", "budget", "");
  for (auto& r : rows_) {
    if (r.breakdown) {
      std::printf("%-52s %10.3f %-3s\n", r.name.c_str(), r.measured, r.unit.c_str());
      continue;
    }
    // A figure equal to its budget counts as within, whichever direction is better.
    bool ok = r.lowerIsBetter ? r.measured <= r.budget : r.measured >= r.budget;
    std::printf("%-52s %10.3f %-3s %10.3f %-3s  %s\n", r.name.c_str(), r.measured, r.unit.c_str(), r.budget,
                r.unit.c_str(), ok ? "within" : "OVER");
  }
}

}  // namespace bench
