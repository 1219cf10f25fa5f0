#pragma once
// The farm stages' boar rule and lane-start map. A lane runs along a row or a
// column of cells; the map marks the cells where a lane may start and the way
// a boar runs from there. `BoarLaneMap` records the lanes one wave has taken.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/grid/array2d.h"

namespace engine {
class Random;
}

namespace CorvatApp::Harvest {

class BoarPatternCellData {
 public:
  // Up runs towards growing y, Right towards growing x.
  enum class Vector : std::int32_t { None = -1, Up = 0, Right = 1, Down = 2, Left = 3, Random = 4 };

  Vector vector = Vector::None;

  BoarPatternCellData() = default;
  explicit BoarPatternCellData(Vector v) : vector(v) {}

  static bool IsRow(Vector v) { return v == Vector::Right || v == Vector::Left; }
  static bool IsInverse(Vector v) { return v == Vector::Down || v == Vector::Left; }
  // A random sense of one orientation, or any of the four directions.
  static Vector GetRandomVector(bool isRow, engine::Random& random);
  static Vector GetRandomVector(engine::Random& random);

  static void Describe(engine::Describer<BoarPatternCellData>& d) { d.Field("vector", &BoarPatternCellData::vector); }
};

constexpr auto EnumNames(BoarPatternCellData::Vector) {
  using V = BoarPatternCellData::Vector;
  using E = engine::EnumName<V>;
  return std::array{E{"None", V::None}, E{"Up", V::Up},     E{"Right", V::Right},
                    E{"Down", V::Down}, E{"Left", V::Left}, E{"Random", V::Random}};
}

// Lane starts over tile-map cells from `position`, `size` as authored.
class BoarPatternMapData : public Array2D<BoarPatternCellData> {
 public:
  engine::Vec3i position{0, 0, 0};
  engine::Vec3i size{0, 0, 0};

  BoarPatternMapData() = default;
  BoarPatternMapData(engine::Vec3i position, engine::Vec3i size) : position(position), size(size) {}

  static void Describe(engine::Describer<BoarPatternMapData>& d) {
    Array2D<BoarPatternCellData>::Describe(d);
    d.Field("position", &BoarPatternMapData::position);
    d.Field("size", &BoarPatternMapData::size);
  }

  // Every cell with a lane mark as (x, y), in scan order.
  std::vector<engine::Vec2i> GetSpawnableList() const;
  bool IsPatternSpawnable(engine::Vec2i offset_lb, const BlockPatternData& patternData) const;
  engine::Vec2i SpawnableToMapOffset(engine::Vec3i stagePos, int y, int x) const;
  engine::Vec2i MapToSpawnableOffset(engine::Vec3i stagePos, int y, int x) const;
};

class BoarPatternData {
 public:
  enum class Pattern : std::int32_t { Unidentified = -1, Normal = 0, Multiple = 1, Series = 2, Parallel = 3 };
  static constexpr int FrequencyCountMin = 1;
  static constexpr int FrequencyCountMax = 10;
  // The boar sizes that the weights can draw.
  static constexpr int BoarSizeMin = 1;
  static constexpr int BoarSizeMax = 2;

  // Stored as the hazards' size weights are.
  struct SpawnRate {
    std::int32_t size = 0;
    float rate = 0;
    static void Describe(engine::Describer<SpawnRate>& d) {
      d.Field("size", &SpawnRate::size);
      d.Field("rate", &SpawnRate::rate);
    }
  };
  struct BoarFrequency {
    std::int32_t count = 0;
    float rate = 0;
    static void Describe(engine::Describer<BoarFrequency>& d) {
      d.Field("count", &BoarFrequency::count);
      d.Field("rate", &BoarFrequency::rate);
    }
  };

  Pattern patternType = Pattern::Unidentified;
  float spawnIntervalMin = 10;
  float spawnIntervalMax = 15;
  BoarPatternMapData mapData;
  std::int32_t emptyCellCount = 1;
  std::vector<SpawnRate> spawnRate;
  std::vector<BoarFrequency> frequencyRate;

  BoarPatternData() = default;
  // Both weight tables full length, every weight zero.
  explicit BoarPatternData(Pattern pattern);
  // The source's settings, its weights fitted into full-length tables.
  static BoarPatternData CopyFrom(const BoarPatternData& src);

  Pattern PatternType() const { return patternType; }
  void SetPatternType(Pattern p) { patternType = p; }
  float SpawnIntervalMin() const { return spawnIntervalMin; }
  void SetSpawnIntervalMin(float v) { spawnIntervalMin = v; }
  float SpawnIntervalMax() const { return spawnIntervalMax; }
  void SetSpawnIntervalMax(float v) { spawnIntervalMax = v; }
  const BoarPatternMapData& MapData() const { return mapData; }
  void SetMapData(BoarPatternMapData m) { mapData = std::move(m); }
  int EmptyCellCount() const { return emptyCellCount; }
  void SetEmptyCellCount(int v) { emptyCellCount = v; }

  static void Describe(engine::Describer<BoarPatternData>& d) {
    d.Field("patternType", &BoarPatternData::patternType);
    d.Field("spawnIntervalMin", &BoarPatternData::spawnIntervalMin);
    d.Field("spawnIntervalMax", &BoarPatternData::spawnIntervalMax);
    d.Field("mapData", &BoarPatternData::mapData);
    d.Field("emptyCellCount", &BoarPatternData::emptyCellCount);
    d.Field("spawnRate", &BoarPatternData::spawnRate);
    d.Field("frequencyRate", &BoarPatternData::frequencyRate);
  }
};

constexpr auto EnumNames(BoarPatternData::Pattern) {
  using P = BoarPatternData::Pattern;
  using E = engine::EnumName<P>;
  return std::array{E{"Unidentified", P::Unidentified}, E{"Normal", P::Normal}, E{"Multiple", P::Multiple},
                    E{"Series", P::Series}, E{"Parallel", P::Parallel}};
}

// The lanes taken in one wave. A row lane is kept by its y in `column`, a
// column lane by its x in `row`.
class BoarLaneMap {
 public:
  std::vector<bool> row;
  std::vector<bool> column;

  BoarLaneMap() = default;
  BoarLaneMap(int rowCount, int columnCount);

  void Clear();
  void Check(bool isRow, int laneIndex, int size);
  // False when any lane of the span is taken or lies past the end.
  bool IsSpawnable(bool isRow, int laneIndex, int size) const;
};

}  // namespace CorvatApp::Harvest
