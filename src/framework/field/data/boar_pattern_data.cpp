/*
 * Answers where boars may start, which way they run and which lanes a wave still has free. The map
 * data lists marked cells, tests block shapes against them and converts between its own
 * coordinates and the stage's. The pattern data builds weight tables of fixed length, and the lane
 * map keeps one flag per row and per column. Check does not report lanes already taken, so
 * IsSpawnable has to be asked before it.
 */
#include "framework/field/data/boar_pattern_data.h"

#include <algorithm>

#include "engine/core/random.h"

namespace CorvatApp::Harvest {

using V = BoarPatternCellData::Vector;

V BoarPatternCellData::GetRandomVector(bool isRow, engine::Random& random) {
  const bool first = random.Range(0, 2) == 0;
  if (isRow) return first ? V::Right : V::Left;
  return first ? V::Up : V::Down;
}

V BoarPatternCellData::GetRandomVector(engine::Random& random) {
  // The cast relies on Up to Left holding the values 0 to 3.
  return static_cast<V>(random.Range(0, 4));
}

std::vector<engine::Vec2i> BoarPatternMapData::GetSpawnableList() const {
  std::vector<engine::Vec2i> out;
  if (IsEmpty()) return out;
  // ColumnCount bounds y and RowCount bounds x. Item takes (y, x), while the result holds (x, y).
  for (int y = 0; y < ColumnCount(); ++y) {
    for (int x = 0; x < RowCount(); ++x) {
      if (Item(y, x).vector != V::None) out.push_back({x, y});
    }
  }
  return out;
}

// Each cell is tested for being on the map before it is read. A shape without offsets passes.
bool BoarPatternMapData::IsPatternSpawnable(engine::Vec2i offset_lb, const BlockPatternData& patternData) const {
  return std::all_of(patternData.Offsets.begin(), patternData.Offsets.end(), [&](engine::Vec2i o) {
    engine::Vec2i at = offset_lb + o;
    return IsOnMap(at) && Item(at).vector != V::None;
  });
}

// With position (3, 2) and stagePos (1, 1), cell x 4, y 0 becomes (6, 1). MapToSpawnableOffset
// subtracts the same shift and gives (4, 0) back.
engine::Vec2i BoarPatternMapData::SpawnableToMapOffset(engine::Vec3i stagePos, int y, int x) const {
  return {x + (position - stagePos).x, y + (position - stagePos).y};
}

engine::Vec2i BoarPatternMapData::MapToSpawnableOffset(engine::Vec3i stagePos, int y, int x) const {
  return {x + (stagePos - position).x, y + (stagePos - position).y};
}

BoarPatternData::BoarPatternData(Pattern pattern) : patternType(pattern) {
  for (int s = BoarSizeMin; s <= BoarSizeMax; ++s)
    spawnRate.push_back({s, 0});
  for (int c = FrequencyCountMin; c <= FrequencyCountMax; ++c)
    frequencyRate.push_back({c, 0});
}

BoarPatternData BoarPatternData::CopyFrom(const BoarPatternData& src) {
  BoarPatternData out(src.patternType);
  out.spawnIntervalMin = src.spawnIntervalMin;
  out.spawnIntervalMax = src.spawnIntervalMax;
  out.emptyCellCount = src.emptyCellCount;
  out.mapData = src.mapData;
  // Entries are copied by position, size and rate together. Surplus source entries are dropped,
  // and a short source leaves the tail at rate zero.
  std::copy_n(src.spawnRate.begin(), std::min(src.spawnRate.size(), out.spawnRate.size()), out.spawnRate.begin());
  std::copy_n(src.frequencyRate.begin(), std::min(src.frequencyRate.size(), out.frequencyRate.size()),
              out.frequencyRate.begin());
  return out;
}

BoarLaneMap::BoarLaneMap(int rowCount, int columnCount)
    : row(static_cast<std::size_t>(std::max(rowCount, 0)), false),
      column(static_cast<std::size_t>(std::max(columnCount, 0)), false) {}

void BoarLaneMap::Clear() {
  std::fill(row.begin(), row.end(), false);
  std::fill(column.begin(), column.end(), false);
}

// Clips the span to the map: lane -1 with size 3 marks lanes 0 and 1. IsSpawnable does not clip
// and refuses that same span.
void BoarLaneMap::Check(bool isRow, int laneIndex, int size) {
  auto& flags = isRow ? column : row;
  for (int i = std::max(laneIndex, 0); i < laneIndex + size && i < static_cast<int>(flags.size()); ++i)
    flags[static_cast<std::size_t>(i)] = true;
}

bool BoarLaneMap::IsSpawnable(bool isRow, int laneIndex, int size) const {
  if (size <= 0) return true;
  const auto& flags = isRow ? column : row;
  for (int i = laneIndex; i < laneIndex + size; ++i) {
    if (i < 0 || i >= static_cast<int>(flags.size()) || flags[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

}  // namespace CorvatApp::Harvest
