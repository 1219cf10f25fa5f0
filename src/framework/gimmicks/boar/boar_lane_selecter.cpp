/*
 * Picks a lane for a boar and works out its world positions. GetRandomLane walks the shuffled
 * lane-start marks and takes the first whose lane is free and whose footprint fits; failing that,
 * it draws a direction and a cell freely. Either way CreateLaneInfo turns the grid offset, axis
 * and direction into the run and its guide points. laneMap_ remembers taken lanes between calls
 * until it is cleared. SetUp has to come first, because the free draw reads mapInfo_ directly.
 */
#include "framework/gimmicks/boar/boar_lane_selecter.h"

#include <span>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/geometry/square_range.h"

namespace CorvatApp::Harvest {

using V = BoarPatternCellData::Vector;

// mapData_ points into the stage data, so it holds only as long as that does. Each call starts
// with a new record of taken lanes and a list that has yet to be shuffled.
void BoarLaneSelecter::SetUp(StageMapInfo& mapInfo) {
  mapInfo_ = &mapInfo;
  const StageData* stage = mapInfo.RawStageData();
  mapData_ = stage ? &stage->spawnableMapListData.boarPatternData.mapData : nullptr;
  spawnableMap_ = mapData_ ? mapData_->GetSpawnableList() : std::vector<engine::Vec2i>{};
  laneMap_ = mapData_ ? BoarLaneMap(mapData_->RowCount(), mapData_->ColumnCount()) : BoarLaneMap();
}

// The order decides the outcome, since GetSpawnableOffsetFromMap takes the first mark that fits.
// Lanes already taken stay taken.
void BoarLaneSelecter::ShuffleSpawnMap() {
  // Every order of the cells as likely as any other, which swapping each cell
  // with one drawn from the whole list (the extensions' destructive shuffle) is
  // not: some lanes would come up first more often than others.
  engine::Random::Rules().Shuffle(std::span<engine::Vec2i>(spawnableMap_));
}

const BoarLaneSelecter::BoarPatternData* BoarLaneSelecter::GetFootprint(int size) const {
  for (auto& p : patternDataArray) {
    if (p.size == size) return &p;
  }
  return nullptr;
}

const BlockPatternData* BoarLaneSelecter::GetPattern(int size, bool isRow) const {
  const BoarPatternData* f = GetFootprint(size);
  if (!f) return nullptr;
  return isRow ? f->rowPattern : f->columnPattern;
}

// Limits the draw to the axes still free for this size. When only one is, rowFree itself names it:
// true asks for a row direction, false for a column one.
std::optional<V> BoarLaneSelecter::GetRandomVector(engine::Vec2i p, int size) const {
  const bool rowFree = laneMap_.IsSpawnable(true, p.y, size);
  const bool columnFree = laneMap_.IsSpawnable(false, p.x, size);
  if (rowFree && columnFree) return BoarPatternCellData::GetRandomVector(engine::Random::Rules());
  if (rowFree || columnFree) return BoarPatternCellData::GetRandomVector(rowFree, engine::Random::Rules());
  return std::nullopt;
}

std::optional<BoarLaneSelecter::MapLane> BoarLaneSelecter::GetSpawnableOffsetFromMap(int size) {
  if (!mapData_ || !mapInfo_ || !mapInfo_->RawStageData()) return std::nullopt;
  const BoarPatternData* footprint = GetFootprint(size);
  if (!footprint) {
    // Every size the weights can draw needs a footprint: the layer's content says which.
    throw std::runtime_error("the boar lanes have no footprint for size " + std::to_string(size));
  }
  for (engine::Vec2i p : spawnableMap_) {
    V v = mapData_->Item(p).vector;
    // The draw goes into the local v only, so the mark stays random and may run another way on a
    // later call.
    if (v == V::Random) {
      auto chosen = GetRandomVector(p, size);
      if (!chosen) continue;
      v = *chosen;
    }
    const bool isRow = BoarPatternCellData::IsRow(v);
    const int laneIndex = isRow ? p.y : p.x;
    // A drawn direction has passed this test already; a mark with a fixed one meets it first here.
    if (!laneMap_.IsSpawnable(isRow, laneIndex, size)) continue;
    const BlockPatternData* pattern = isRow ? footprint->rowPattern : footprint->columnPattern;
    if (!pattern || !mapData_->IsPatternSpawnable(p, *pattern)) continue;
    // Recorded only after the footprint fits, so a rejected mark leaves its lane free for others.
    laneMap_.Check(isRow, laneIndex, size);
    return MapLane{mapData_->SpawnableToMapOffset(mapInfo_->RawStageData()->position, p.y, p.x), isRow,
                   BoarPatternCellData::IsInverse(v)};
  }
  return std::nullopt;
}

BoarLaneSelecter::LaneInfo BoarLaneSelecter::GetRandomLane(int size) {
  std::optional<MapLane> lane;
  if (mapData_ && !mapData_->IsEmpty()) lane = GetSpawnableOffsetFromMap(size);
  if (!lane) {
    // Picked freely; such lanes are not recorded.
    lane = MapLane{};
    lane->isRow = engine::Random::Rules().Range(0, 2) == 0;
    lane->isInverse = engine::Random::Rules().Range(0, 2) == 0;
    std::optional<engine::Vec2i> offset;
    if (const BlockPatternData* pattern = GetPattern(size, lane->isRow))
      offset = mapInfo_->FieldDataMap().GetRandomLocatableCellOffset(*pattern);
    // Reached without a pattern, or when it fits nowhere along the drawn axis. If this finds
    // nothing either, offset 0, 0 is used.
    if (!offset) offset = mapInfo_->FieldDataMap().GetRandomLocatableCellOffset(false);
    lane->offset = offset.value_or(engine::Vec2i{0, 0});
  }
  // Offset (3, 5) is lane 5 as a row and lane 3 as a column.
  const int laneNumber = lane->isRow ? lane->offset.y : lane->offset.x;
  return CreateLaneInfo(size, laneNumber, lane->isRow, lane->isInverse);
}

BoarLaneSelecter::LaneInfo BoarLaneSelecter::CreateLaneInfo(int size, int laneNumber, bool isRow,
                                                            bool isInverse) const {
  LaneInfo info;
  if (!mapInfo_ || !mapInfo_->RawStageData()) return info;
  const engine::Vec3 o = mapInfo_->OffsetToPos({0, 0}, 1);
  const engine::Vec3& c = StageData::CellSize;
  const float W = static_cast<float>(mapInfo_->RawStageData()->size.x);
  const float H = static_cast<float>(mapInfo_->RawStageData()->size.y);
  const float lane = static_cast<float>(laneNumber);
  // Shifts the line from the lane's first cell to the middle of the boar's width: size 3 on lane 4
  // covers 4 to 6 and gives 1, so it runs along 5; size 2 gives 0.5, between two cells.
  const float half = 0.5f * static_cast<float>(size - 1);
  if (isRow) {
    const float z0 = o.z + c.y * lane + c.y * half;
    const float nearX = o.x, farX = o.x + c.x * (W - 1);
    const float left = spawnCenter.x - spawnRange.x * 0.5f, right = spawnCenter.x + spawnRange.x * 0.5f;
    // The run's ends lie on the spawn box, the guide points on the field's first and last cell.
    // Inverse swaps both pairs, so guidePos stays on the side the boar starts from.
    info.from = {isInverse ? right : left, 0, z0};
    info.to = {isInverse ? left : right, 0, z0};
    info.guidePos = {isInverse ? farX : nearX, 0, z0};
    info.gridBorderPos = {isInverse ? nearX : farX, 0, z0};
  } else {
    const float x0 = o.x + c.x * lane + c.x * half;
    const float nearZ = o.z, farZ = o.z + c.y * (H - 1);
    const float bottom = spawnCenter.z - spawnRange.z * 0.5f, top = spawnCenter.z + spawnRange.z * 0.5f;
    info.from = {x0, 0, isInverse ? top : bottom};
    info.to = {x0, 0, isInverse ? bottom : top};
    info.guidePos = {x0, 0, isInverse ? farZ : nearZ};
    info.gridBorderPos = {x0, 0, isInverse ? nearZ : farZ};
  }
  info.cellPosList = CreateCellPositions(laneNumber, size, isRow);
  info.isRow = isRow;
  info.isInverse = isInverse;
  return info;
}

// Lists the tiles strip by strip across the boar's width, each from the low end whatever the
// running direction. mapInfo_ must be set, which CreateLaneInfo has checked.
std::vector<engine::Vec3> BoarLaneSelecter::CreateCellPositions(int laneNumber, int size, bool isRow) const {
  std::vector<engine::Vec3> out;
  const int n = isRow ? mapInfo_->FieldDataMap().Row() : mapInfo_->FieldDataMap().Column();
  const engine::Vec3 o = mapInfo_->OffsetToPos({0, 0}, 1);
  const engine::Vec3& c = StageData::CellSize;
  const float lane = static_cast<float>(laneNumber);
  const engine::Vec3 base = isRow ? o + engine::Vec3(0, 0, c.y * lane) : o + engine::Vec3(c.x * lane, 0, 0);
  const engine::Vec3 across = isRow ? engine::Vec3(0, 0, c.y) : engine::Vec3(c.x, 0, 0);
  const engine::Vec3 along = isRow ? engine::Vec3(c.x, 0, 0) : engine::Vec3(0, 0, c.y);
  // The border ring gets no guide tile.
  for (int i = 0; i < size; ++i) {
    // With n at 8, k runs from 1 to 6, so size 2 gives 12 tiles; n of 2 or less gives none.
    for (int k = 1; k <= n - 2; ++k)
      out.push_back(base + across * static_cast<float>(i) + along * static_cast<float>(k) + GuideOffset);
  }
  return out;
}

// ---- the development drawing ----

std::vector<std::pair<engine::Vec3, engine::Vec3>> BoarLaneSelecter::SpawnBoxEdges() const {
  return WireBoxEdges(spawnCenter, spawnRange);
}

void BoarLaneSelecter::DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) {
  if (IsActiveAndEnabled() && camera.Sees(Object().Layer()))
    DrawWireBox(lines_, SpawnBoxEdges(), kSpawnBoxColor, renderer, camera);
}

}  // namespace CorvatApp::Harvest
