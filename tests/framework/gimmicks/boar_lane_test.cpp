/*
 * Checks how boar lanes are reserved, chosen and turned into world positions, on a small stage
 * built in memory. A lane map records which row and column spans a wave has taken; the selecter
 * draws lanes from the stage's boar mask and reserves them until the map is cleared. Lane geometry
 * then follows from the cell positions of the stage info and from the spawn range, so the fixture
 * fills the stage first, then the info, then the selecter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/field/data/boar_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/gimmicks/boar/boar_lane_selecter.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using V = BoarPatternCellData::Vector;

TEST(BoarLaneMap, SpansAreTakenAndRefusedPastTheEnd) {
  BoarLaneMap map(5, 4);  // five column lanes, four row lanes
  struct Case {
    bool isRow;
    int lane, size;
    bool free;
  };
  map.Check(true, 1, 2);  // row lanes 1 and 2
  // A span is free only if all its lanes are: rows 2 and 3 are refused because 2 is taken. Row 3
  // with size 2 would need a row 4, and column 4 with size 2 a column 5, which do not exist.
  // Columns 1 and 2 stay free because the axes are kept apart, and a span of size 0 is free even
  // on a taken lane.
  for (Case c : {Case{true, 0, 1, true}, Case{true, 1, 1, false}, Case{true, 2, 2, false}, Case{true, 3, 1, true},
                 Case{true, 3, 2, false}, Case{false, 1, 2, true}, Case{false, 4, 2, false}, Case{true, 1, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.isRow << " " << c.lane << " " << c.size);
    EXPECT_EQ(map.IsSpawnable(c.isRow, c.lane, c.size), c.free);
  }
  map.Check(false, 4, 3);  // stops at the end
  EXPECT_FALSE(map.IsSpawnable(false, 4, 1));
  map.Clear();
  EXPECT_TRUE(map.IsSpawnable(true, 1, 3));
}

TEST(BoarPatternData, TablesAreFullLengthAndFitAShorterSource) {
  BoarPatternData made(BoarPatternData::Pattern::Series);
  ASSERT_EQ(made.spawnRate.size(), 2u);
  ASSERT_EQ(made.frequencyRate.size(), 10u);
  EXPECT_EQ(made.frequencyRate[9].count, 10);
  BoarPatternData src;
  // The source has one spawn rate where two are needed and twelve frequencies where ten are. The
  // copy keeps the default second entry, of size 2, and drops the last two frequencies.
  src.emptyCellCount = 3;
  src.spawnRate = {{1, 0.5f}};
  src.frequencyRate.assign(12, {7, 1.0f});
  BoarPatternData copy = BoarPatternData::CopyFrom(src);
  EXPECT_EQ(copy.emptyCellCount, 3);
  ASSERT_EQ(copy.spawnRate.size(), 2u);
  EXPECT_FLOAT_EQ(copy.spawnRate[0].rate, 0.5f);
  EXPECT_EQ(copy.spawnRate[1].size, 2);
  ASSERT_EQ(copy.frequencyRate.size(), 10u);
  EXPECT_EQ(copy.frequencyRate[9].count, 7);
}

class BoarLaneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    testing_support::EngineTest::SetUp();
    stage_.position = StageData::FixedStagePosition;
    stage_.size = StageData::FixedStageSize;
    stage_.mapData.Create(16, 12);
    // A reference into the stage, so the mask built here is the one the selecter later reads
    // through the info.
    BoarPatternMapData& lanes = stage_.spawnableMapListData.boarPatternData.mapData;
    lanes = BoarPatternMapData({-8, -6, 0}, {16, 12, 1});
    lanes.Create(16, 12);
    // SetItem takes the row first: these mark rows 2 and 3 at column 0, running right.
    lanes.SetItem(2, 0, BoarPatternCellData(V::Right));
    lanes.SetItem(3, 0, BoarPatternCellData(V::Right));
    one_.Offsets = {{0, 0}};
    two_.Offsets = {{0, 0}, {0, 1}};
    info_.SetUp(engine::Vec3(0.0f), stage_);
    selecter_.patternDataArray = {{1, &one_, &one_}, {2, &two_, &two_}};
    selecter_.spawnRange = {20, 0, 14};
    selecter_.SetUp(info_);
  }
  StageData stage_;
  StageMapInfo info_;
  BlockPatternData one_, two_;
  BoarLaneSelecter selecter_;
};

// Cells are half a unit wide, so from the field corner at (-4, -3) a single cell's centre lies
// 0.25 in, and a two-cell block's centre 0.5 in.
TEST_F(BoarLaneTest, CellCentresFollowTheStagePosition) {
  EXPECT_EQ(info_.OffsetToPos({0, 0}, 1), engine::Vec3(-3.75f, 0, -2.75f));
  EXPECT_EQ(info_.OffsetToPos({0, 0}, 2), engine::Vec3(-3.5f, 0, -2.5f));
  EXPECT_EQ(info_.PosToOffset({-3.75f, 0, -2.75f}), engine::Vec2i(0, 0));
}

TEST_F(BoarLaneTest, MapLanesAreUniqueWithinAWave) {
  // With only rows 2 and 3 marked, a lane two rows wide can start only at row 2, so the draw has a
  // single possible result.
  auto first = selecter_.GetSpawnableOffsetFromMap(2);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->offset, engine::Vec2i(0, 2));
  EXPECT_TRUE(first->isRow);
  EXPECT_FALSE(first->isInverse);
  EXPECT_FALSE(selecter_.GetSpawnableOffsetFromMap(1));  // rows 2 and 3 are both taken
  selecter_.ClearCheckMap();
  EXPECT_TRUE(selecter_.GetSpawnableOffsetFromMap(1));
}

TEST_F(BoarLaneTest, LaneGeometryRunsBetweenTheSpawnBoxEdges) {
  const engine::Vec3 o = info_.OffsetToPos({0, 0}, 1);
  auto right = selecter_.CreateLaneInfo(2, 3, true, false);
  // The middle of rows 3 and 4: 1.5 up from row 0, plus half a cell, which gives -1 with o.z at
  // -2.75.
  const float z0 = o.z + 0.5f * 3 + 0.25f;
  EXPECT_EQ(right.from, engine::Vec3(-10, 0, z0));
  EXPECT_EQ(right.to, engine::Vec3(10, 0, z0));
  // The guide sits on the column where the boar enters, the border on the far one: 15 cells of 0.5
  // make 7.5.
  EXPECT_EQ(right.guidePos, engine::Vec3(o.x, 0, z0));
  EXPECT_EQ(right.gridBorderPos, engine::Vec3(o.x + 7.5f, 0, z0));
  // Rows 3 and 4, cells 1 to 14: the border ring has no guide.
  ASSERT_EQ(right.cellPosList.size(), 28u);
  EXPECT_EQ(right.cellPosList.front(), o + engine::Vec3(0.5f, 0.04f, 1.5f));
  EXPECT_EQ(right.cellPosList.back(), o + engine::Vec3(7.0f, 0.04f, 2.0f));

  // An inverse column lane runs from high z to low, so its guide is at row 11 (11 x 0.5 = 5.5) and
  // its border at row 0. Leaving out both border rows, 10 of 12 cells remain.
  auto down = selecter_.CreateLaneInfo(1, 4, false, true);
  EXPECT_EQ(down.from, engine::Vec3(o.x + 2, 0, 7));
  EXPECT_EQ(down.to, engine::Vec3(o.x + 2, 0, -7));
  EXPECT_EQ(down.guidePos, engine::Vec3(o.x + 2, 0, o.z + 5.5f));
  EXPECT_EQ(down.gridBorderPos, engine::Vec3(o.x + 2, 0, o.z));
  EXPECT_EQ(down.cellPosList.size(), 10u);

  // The box the development build draws is the one the lanes run between:
  // its floor's corners at the lanes' ends, and no top for a flat box.
  const auto edges = selecter_.SpawnBoxEdges();
  ASSERT_EQ(edges.size(), 4u);
  for (const auto& [a, b] : edges) {
    EXPECT_EQ(std::abs(a.x), 10.0f);
    EXPECT_EQ(std::abs(a.z), 7.0f);
    EXPECT_EQ(a.y, 0.0f);
    EXPECT_TRUE(a.x == b.x || a.z == b.z) << "an edge of the box, not a diagonal";
  }
}

}  // namespace
