/*
 * Turns a cell count into randomly chosen shapes in two steps: BlockDivPattern splits the number
 * into part sizes, and BlockPatternCreator draws a kept shape for each part. The shapes are
 * filtered once, at construction.
 */
#include "framework/field/respawn/block_pattern_creator.h"

#include "framework/extenstions.h"

namespace CorvatApp::Harvest {

const std::vector<int>& BlockDivPattern::GetDivPattern(int divCount) {
  switch (divCount) {
    case 2: return Extenstions::GetRandom(Pattern_02);
    case 3: return Extenstions::GetRandom(Pattern_03);
    case 4: return Extenstions::GetRandom(Pattern_04);
    default: return DivPattern_01_01;
  }
}

std::vector<std::vector<int>> BlockDivPattern::GetPattern(int blockCount) {
  std::vector<std::vector<int>> out;
  if (blockCount <= 0) return out;
  // A count of 10 gives two groups of four and a remainder of 2; a count of 8 gives two groups and
  // no remainder.
  for (int i = 0; i < blockCount / DivMax; ++i)
    out.push_back(GetDivPattern(DivMax));
  if (blockCount % DivMax != 0) out.push_back(GetDivPattern(blockCount % DivMax));
  return out;
}

// Without pattern data all four lists stay empty, and GetPattern then returns no shapes. Shapes of
// size n are kept at index n - 1.
BlockPatternCreator::BlockPatternCreator(const RespawnBlockPatternData* patternData) : patternData_(patternData) {
  if (!patternData) return;
  for (int size = 1; size <= BlockDivPattern::DivMax; ++size) {
    for (const auto& entry : *patternData->List(size)) {
      if (entry.isUse && entry.patternData) kept_[static_cast<std::size_t>(size - 1)].push_back(entry);
    }
  }
}

// The span looks into the creator's own lists, so it must not outlive the creator.
std::span<const RespawnBlockPatternData::BindData> BlockPatternCreator::GetArray(int blockCount) const {
  if (blockCount < 1 || blockCount > BlockDivPattern::DivMax) return {};
  return kept_[static_cast<std::size_t>(blockCount - 1)];
}

// For 6 cells the split may be [1, 3] and [2]. If no three-cell shape is kept, the 3 becomes three
// separately drawn one-cell shapes, and the total is still 6.
std::vector<const BlockPatternData*> BlockPatternCreator::GetPattern(int blockCount) const {
  std::vector<const BlockPatternData*> out;
  const auto ones = GetArray(1);
  for (const std::vector<int>& split : BlockDivPattern::GetPattern(blockCount)) {
    for (const int size : split) {
      const auto kept = GetArray(size);
      if (!kept.empty()) {
        out.push_back(Extenstions::GetRandom(kept).patternData);
        continue;
      }
      // The content compiler refuses a stage without a one-cell shape; without
      // one these cells simply do not come back.
      if (ones.empty()) continue;
      for (int i = 0; i < size; ++i)
        out.push_back(Extenstions::GetRandom(ones).patternData);
    }
  }
  return out;
}

}  // namespace CorvatApp::Harvest
