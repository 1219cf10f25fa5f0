#pragma once
// Turns a boar size into a lane across the field: where the boar starts and
// stops, where its warning and guide go and which cells it covers. Lanes come
// from the stage's lane-start map when it has marks, unique within a wave;
// otherwise any cell where the boar's footprint fits is taken.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawing_component.h"
#include "engine/render/ground_lines.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/boar_pattern_data.h"

namespace CorvatApp::Harvest {

class StageMapInfo;

class BoarLaneSelecter : public engine::DrawingComponent {
 public:
  // The development build draws the box boars start and end on, a red wire
  // box on the ground, for whoever tunes the lanes.
  BoarLaneSelecter() : DrawingComponent(Builds::DevelopmentOnly) {}
  // The cells a boar of one size covers from its lane's start cell.
  struct BoarPatternData {
    std::int32_t size = 0;
    const BlockPatternData* rowPattern = nullptr;
    const BlockPatternData* columnPattern = nullptr;
    static void Describe(engine::Describer<BoarPatternData>& d) {
      d.Field("size", &BoarPatternData::size);
      d.Field("rowPattern", &BoarPatternData::rowPattern).Required();
      d.Field("columnPattern", &BoarPatternData::columnPattern).Required();
    }
  };

  struct LaneInfo {
    std::vector<engine::Vec3> cellPosList;
    engine::Vec3 gridBorderPos{0.0f};
    engine::Vec3 guidePos{0.0f};
    engine::Vec3 from{0.0f};
    engine::Vec3 to{0.0f};
    bool isRow = false;
    bool isInverse = false;
  };

  // The guide tiles' height above the field.
  static inline const engine::Vec3 GuideOffset{0.0f, 0.04f, 0.0f};

  std::vector<BoarPatternData> patternDataArray;
  engine::Vec3 spawnCenter{0.0f};
  engine::Vec3 spawnRange{0.0f};

  static void Describe(engine::Describer<BoarLaneSelecter>& d) {
    d.Field("patternDataArray", &BoarLaneSelecter::patternDataArray);
    d.Field("spawnCenter", &BoarLaneSelecter::spawnCenter);
    d.Field("spawnRange", &BoarLaneSelecter::spawnRange);
  }

  // `mapInfo` belongs to the stage scene and outlives the play.
  void SetUp(StageMapInfo& mapInfo);
  void ClearCheckMap() { laneMap_.Clear(); }
  void ShuffleSpawnMap();
  LaneInfo GetRandomLane(int size);
  struct MapLane {
    engine::Vec2i offset{0, 0};  // in stage-grid offsets
    bool isRow = false;
    bool isInverse = false;
  };
  // A free lane from the lane-start map, recorded as taken; none when every mark is used up.
  std::optional<MapLane> GetSpawnableOffsetFromMap(int size);
  LaneInfo CreateLaneInfo(int size, int laneNumber, bool isRow, bool isInverse) const;

  const BoarLaneMap& LaneMap() const { return laneMap_; }

  void DrawInCamera(engine::Renderer& renderer, const engine::Camera& camera) override;
  // The box's edges as the ground sees them: its floor's four, and its top's
  // when it has a height.
  std::vector<std::pair<engine::Vec3, engine::Vec3>> SpawnBoxEdges() const;
  static constexpr std::uint32_t kSpawnBoxColor = 0xff2020e0u;  // red

 private:
  std::vector<engine::Vec3> CreateCellPositions(int laneNumber, int size, bool isRow) const;
  std::optional<BoarPatternCellData::Vector> GetRandomVector(engine::Vec2i spawnableOffset, int size) const;
  const BoarPatternData* GetFootprint(int size) const;
  const BlockPatternData* GetPattern(int size, bool isRow) const;

  BoarLaneMap laneMap_;
  StageMapInfo* mapInfo_ = nullptr;
  const BoarPatternMapData* mapData_ = nullptr;
  std::vector<engine::Vec2i> spawnableMap_;
  engine::GroundLines lines_;
};

}  // namespace CorvatApp::Harvest
