// The fodder-roll layer on the shipped animal farm: the sounds of a put-down
// by what the rolls link into, respawn in fever's larger shape and against
// ice, and rolls that are eaten or frozen.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/layers/fodderroll/fodder_roll_fixture.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/fever/fever_mode_data.h"

namespace {

using namespace fodder_test;

class FodderRollLayerTest : public ShippedFodderRollTest {
 protected:
  // Rolls of the grid, and how many of them book a respawn when they go.
  std::vector<FieldCellPtr> Rolls() const {
    std::vector<FieldCellPtr> out;
    const FieldCellDataMap& map = mapInfo.FieldDataMap();
    for (int y = 0; y < map.Column(); ++y)
      for (int x = 0; x < map.Row(); ++x)
        if (dynamic_cast<FodderRollCellData*>(map.GetCell(y, x).get())) out.push_back(map.GetCell(y, x));
    return out;
  }
  // Runs the reserver's clock frame by frame until rolls come back; the frames it took.
  int UntilRespawn() {
    const std::size_t before = Rolls().size();
    for (int frame = 1; frame <= 600; ++frame) {
      Frames(1);
      Reserver().CheckRespawn();
      if (Rolls().size() != before) return frame;
    }
    return -1;
  }
};

TEST_F(FodderRollLayerTest, APutDownSoundsOnlyWhenTheRollsLinkLargeWhenTheyHoldABigBlock) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    engine::Vec2i from, to;
    std::vector<std::string> sounds;
    std::size_t groupSize;
  };
  const Case cases[] = {
      {"a roll beside a roll", {"f..f"}, {0, 0}, {2, 0}, {"SE_006"}, 2},
      {"a roll beside a square", {"ff....f", "ff....."}, {6, 0}, {2, 0}, {"SE_007"}, 5},
      {"a roll on its own", {"f......"}, {0, 0}, {4, 3}, {}, 1},
      {"a square on its own", {"ff.....", "ff....."}, {0, 0}, {4, 3}, {}, 4},
  };
  for (const Case& c : cases) {
    Play();
    Draw(c.rows);
    records.sounds.clear();
    Move(c.from, c.to);
    EXPECT_EQ(records.sounds, c.sounds) << c.what;
    const LinkedFieldCellPtr& group = mapInfo.FieldDataMap().GetLinkData(c.to);
    ASSERT_TRUE(group) << c.what;
    EXPECT_EQ(group->size(), c.groupSize) << c.what;
    // The field follows the put-down whether or not a sound plays.
    EXPECT_NE(RollObject(c.to), nullptr) << c.what;
    EXPECT_EQ(RollObject(c.from), nullptr) << c.what;
  }
}

TEST_F(FodderRollLayerTest, InFeverARollComesBackAsASquareOfWhichOnlyOneComesBackAgain) {
  Draw({"f"});
  const FieldCellPtr eaten = mapInfo.FieldDataMap().GetCell(0, 0);
  mapInfo.FieldDataMap().RemoveCellData(0, 0);
  gameData.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  layer->ReserveRespawn(std::span<const FieldCellPtr>(&eaten, 1));
  ASSERT_EQ(Reserver().ReserveList().size(), 1u);
  // Two seconds, give or take the frame that crosses them.
  const int frames = UntilRespawn();
  EXPECT_GE(frames, 119);
  EXPECT_LE(frames, 121);
  const std::vector<FieldCellPtr> square = Rolls();
  ASSERT_EQ(square.size(), 4u) << "the fever shape";
  EXPECT_EQ(std::count_if(square.begin(), square.end(), [](const FieldCellPtr& c) { return c->IsRespawnable(); }), 1);
  for (const FieldCellPtr& c : square)
    EXPECT_EQ(c->Rank(), 1);

  // The three extra rolls book nothing when they go; the one that stands for
  // the eaten roll comes back alone once fever is over.
  std::vector<FieldCellPtr> extras;
  std::copy_if(square.begin(), square.end(), std::back_inserter(extras),
               [](const FieldCellPtr& c) { return !c->IsRespawnable(); });
  for (const FieldCellPtr& c : square)
    mapInfo.FieldDataMap().RemoveCellData(c->Offset().y, c->Offset().x);
  layer->ReserveRespawn(extras);
  EXPECT_TRUE(Reserver().ReserveList().empty());
  gameData.FeverData().SetFeverMode(FeverModeData::Mode::Normal);
  layer->ReserveRespawn(square);
  ASSERT_EQ(Reserver().ReserveList().size(), 1u);
  ASSERT_GT(UntilRespawn(), 0);
  EXPECT_EQ(Rolls().size(), 1u);
}

TEST_F(FodderRollLayerTest, AnEatenRollHidesAndNeitherAnEatenNorAFrozenRollShakes) {
  Draw({"f"});
  FieldFodderRollObject* obj = RollObject({0, 0});
  ASSERT_NE(obj, nullptr);
  auto* shaker = obj->objectShaker.Get();
  ASSERT_NE(shaker, nullptr);
  auto shakes = [&] {
    shaker->SetUp();
    obj->Contract();
    return shaker->State() == ShakeState::Contract;
  };
  ASSERT_TRUE(shakes());

  obj->SetEatFlag(true);
  EXPECT_FALSE(obj->rollRenderer->Enabled());
  EXPECT_FALSE(shakes());
  // Ice ends the meal: the cell's eaters let go and the roll shows again, but still stands still.
  FodderRollCellData* cell = RollCell({0, 0});
  cell->CurrentEatCount = 2;
  cell->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
  EXPECT_EQ(cell->CurrentEatCount, 0);
  obj->Frost(FreezeCondition::State::Frozen_Crack);
  EXPECT_FALSE(obj->IsOnEaten());
  EXPECT_TRUE(obj->rollRenderer->Enabled());
  EXPECT_FALSE(shakes());
  obj->Frost(FreezeCondition::State::Default);
  EXPECT_TRUE(shakes());
}

// A sky stage's rules as far as a respawn asks them: only that they are there.
class SkyStageOn : public ISkyFreezeRules {
 public:
  SkyStageOn() { Install(this); }
  ~SkyStageOn() { Install(nullptr); }
  void ApplyPickUpDefrostGrow(FieldCellData&) override {}
  void CheckPickupDefrost(IPickUpStage&, engine::Vec2i) override {}
  bool LinkFrozen(FieldCellSpan, std::vector<FieldCellPtr>&) override { return false; }
};

TEST_F(FodderRollLayerTest, ARollComingBackBesideIceFreezesButLeavesACrackCracked) {
  SkyStageOn sky;
  // Rocks everywhere but one free cell, with a cracked roll on its right.
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  const FieldItemData* rock = db->Load<FieldItemData>("Game/Items/Obstacles/BigRock");
  ASSERT_NE(rock, nullptr);
  engine::Vec2i free{-1, -1};
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (!map.IsLocatable({x, y})) continue;
      if (free.x < 0 && map.IsLocatable({x + 1, y})) {
        free = {x, y};
        map.SetData(y, x + 1, std::make_shared<FodderRollCellData>(roll, 1, x + 1, y));
        ++x;
        continue;
      }
      map.SetData(y, x, std::make_shared<FieldCellData>(rock, 1, x, y));
    }
  }
  ASSERT_GE(free.x, 0);
  const engine::Vec2i cracked = free + engine::Vec2i{1, 0};
  map.GetCell(cracked.y, cracked.x)->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
  map.UpdateLink();
  map.UpdateRank();
  layer->CreateField(false);

  auto eaten = std::make_shared<FodderRollCellData>(roll, 1, 0, 0);
  const FieldCellPtr asCell = eaten;
  layer->ReserveRespawn(std::span<const FieldCellPtr>(&asCell, 1));
  ASSERT_GT(UntilRespawn(), 0);
  ASSERT_NE(RollCell(free), nullptr);
  EXPECT_EQ(RollCell(free)->FreezeState(), FreezeCondition::State::Frozen_Fully);
  EXPECT_EQ(RollCell(cracked)->FreezeState(), FreezeCondition::State::Frozen_Crack) << "the player's crack is kept";
  EXPECT_NE(map.GetLinkData(free), map.GetLinkData(cracked)) << "frozen rolls stand alone";
}

}  // namespace
