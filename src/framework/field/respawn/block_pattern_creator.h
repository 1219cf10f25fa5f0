#pragma once
// Splitting a number of freed cells into small random respawn shapes: the
// count goes in groups of four and a remainder, each group is split one of
// its ways, and each part becomes one of the stage's shapes of that size.

#include <array>
#include <span>
#include <vector>

#include "framework/field/respawn/respawn_block_pattern_data.h"

namespace CorvatApp::Harvest {

class BlockDivPattern {
 public:
  static constexpr int DivMax = 4;

  static inline const std::vector<int> DivPattern_01_01{1};
  static inline const std::vector<int> DivPattern_02_01{1, 1};
  static inline const std::vector<int> DivPattern_02_02{2};
  static inline const std::vector<int> DivPattern_03_01{1, 2};
  static inline const std::vector<int> DivPattern_03_02{3};
  static inline const std::vector<int> DivPattern_04_01{1, 3};
  static inline const std::vector<int> DivPattern_04_02{2, 2};
  static inline const std::vector<int> DivPattern_04_03{4};

  static inline const std::vector<std::vector<int>> Pattern_02{DivPattern_02_01, DivPattern_02_02};
  static inline const std::vector<std::vector<int>> Pattern_03{DivPattern_03_01, DivPattern_03_02};
  static inline const std::vector<std::vector<int>> Pattern_04{DivPattern_04_01, DivPattern_04_02, DivPattern_04_03};

  // One way of splitting a group of 2 to 4, drawn evenly; [1] for any other size.
  static const std::vector<int>& GetDivPattern(int divCount);
  // Groups of four, then the remainder; nothing for 0 or less.
  static std::vector<std::vector<int>> GetPattern(int blockCount);
};

class BlockPatternCreator {
 public:
  // Keeps only the shapes the stage uses.
  explicit BlockPatternCreator(const RespawnBlockPatternData* patternData);

  // Shapes whose cell counts add up to `blockCount`. A size the stage does not
  // use becomes that many one-cell shapes.
  std::vector<const BlockPatternData*> GetPattern(int blockCount) const;
  // The kept shapes of 1 to 4 cells; empty for other counts.
  std::span<const RespawnBlockPatternData::BindData> GetArray(int blockCount) const;
  const RespawnBlockPatternData* PatternData() const { return patternData_; }

 private:
  const RespawnBlockPatternData* patternData_;
  std::array<std::vector<RespawnBlockPatternData::BindData>, BlockDivPattern::DivMax> kept_;
};

}  // namespace CorvatApp::Harvest
