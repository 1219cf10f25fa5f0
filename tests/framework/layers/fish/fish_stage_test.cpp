// The fish beach in the real game: its tanks stand on the field as objects,
// filled groups that wait too long escape and come back, a carried filled
// group thrown to the orders scores, and retries and fever in each phase of
// the tanks' waiting leave no tank object, warning or splash behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/layers/fish/field_fish_object.h"
#include "framework/layers/fish/fish_cell_data.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/score/game_score.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class FishStageTest : public testing_support::BootedStageTest {
 protected:
  void EnterStage() {
    OpenDisplay(1920, 1080);
    BootedStageTest::EnterStage("Stages/BeachField02", 6, false);
  }
  StageMapInfo& Map() { return World().FindObjectOfType<Stage>()->MapInfo(); }

  // Every tank block has its one object on its cells, and every tank object
  // out on the field belongs to a block; parked ones show no effect and no shadow.
  void ExpectTanksConsistent(const char* when) {
    StageMapInfo& map = Map();
    int blocks = 0;
    for (const RankBindCellPtr& block : map.FieldDataMap().RankList()) {
      if (!block->Item() || block->Item()->GetItemType() != ItemType::FishTank) continue;
      ++blocks;
      const FieldGameObjectDataPtr& obj = map.FieldObjMap().GetCell(block->Offset().y, block->Offset().x);
      ASSERT_TRUE(obj && obj->IsObjExsists()) << when;
      EXPECT_EQ(obj->FieldObject()->Rank(), block->Rank()) << when;
    }
    int onField = 0;
    for (auto* tank : World().FindObjectsOfType<FieldFishObjectHarvestable>()) {
      if (tank->Object().Position().y > 100) {
        EXPECT_FALSE(tank->warningParticleSpawner->IsPlaying) << when;
        EXPECT_FALSE(tank->hitParticleSpawner->IsPlaying) << when;
        EXPECT_FALSE(tank->fishParticleSpawner->IsPlaying) << when;
        EXPECT_FALSE(tank->IsShadowShown()) << when;
        continue;
      }
      ++onField;
    }
    EXPECT_EQ(onField, blocks) << when;
  }
  int FilledCells() {
    int n = 0;
    for (const LinkedFieldCellPtr& g : Map().FieldDataMap().LinkList())
      if (ItemDataUtility::IsHarvestable(g->Item())) n += static_cast<int>(g->size());
    return n;
  }
};

TEST_F(FishStageTest, TanksWaitEscapeComeBackAndLeaveNothingBehindARetryOrAFever) {
  EnterStage();
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  ExpectTanksConsistent("at the start");
  const int filled = FilledCells();
  ASSERT_GT(filled, 0);
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  auto retried = [&](const char* what) {
    retry->Retry();
    Frames(2);
    EXPECT_EQ(FilledCells(), filled) << what;
    ExpectTanksConsistent(what);
    ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60)) << what;
  };

  // Waiting, then warned: the escape comes at the harvestable duration.
  Seconds(8.5f);
  ExpectTanksConsistent("warned");
  retried("while warned");

  // Escaped: gone from the field without reaching the orders, back a few seconds later.
  Seconds(10.5f);
  EXPECT_LT(FilledCells(), filled);
  EXPECT_EQ(Data()->Score().GetTotalScore(), 0);
  Seconds(0.5f);
  ExpectTanksConsistent("escaped");
  Seconds(5);
  EXPECT_GT(FilledCells(), 0);
  ExpectTanksConsistent("come back");
  retried("after an escape");

  // Fever fills every empty tank; after it the tanks are as consistent as before.
  Seconds(8.5f);
  Data()->FeverData().SetFeverPoint(1000);
  ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
  Frames(2);
  for (const LinkedFieldCellPtr& g : Map().FieldDataMap().LinkList()) {
    if (g->Item()->GetItemType() != ItemType::FishTank) continue;
    EXPECT_TRUE(ItemDataUtility::IsHarvestable(g->Item()));
  }
  Seconds(1);
  ExpectTanksConsistent("in fever");
  retried("in fever");
}

TEST_F(FishStageTest, AFilledGroupCarriedToTheOrdersScores) {
  EnterStage();
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  // The tuna pair on the left, thrown over the order board.
  ASSERT_TRUE(ItemDataUtility::IsHarvestable(Map().FieldDataMap().GetCell(5, 2)->ItemData()));
  Drag(ScreenOf({2, 5}), {0.5f, 0.1f});
  EXPECT_EQ(Map().FieldDataMap().GetCell(5, 2), nullptr);
  Seconds(3);
  EXPECT_GT(Data()->Score().GetTotalScore(), 0);
  ExpectTanksConsistent("after the harvest");
}

}  // namespace
