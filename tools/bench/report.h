#pragma once
// The table that bench prints: each figure beside its budget.

#include <string>
#include <vector>

namespace bench {

struct Row {
  std::string name;
  double measured;
  double budget;
  std::string unit;
  bool lowerIsBetter = true;
  // A figure that explains another and has no budget of its own.
  bool breakdown = false;
};

// The mean of a run of figures, and the figure that 99 in 100 stay at or
// below; 0 for an empty run.
double Mean(const std::vector<double>& v);
double Percentile99(std::vector<double> v);

class Report {
 public:
  void Add(Row row) { rows_.push_back(std::move(row)); }
  void Print() const;

 private:
  std::vector<Row> rows_;
};

}  // namespace bench
