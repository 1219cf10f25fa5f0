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

class Report {
 public:
  void Add(Row row) { rows_.push_back(std::move(row)); }
  void Print() const;

 private:
  std::vector<Row> rows_;
};

}  // namespace bench
