// The first sky field booted in the real game: snow that freezes what it
// meets, drags that crack the ice, thawing with its ripe crops, lifting a
// frozen crop, and fever and retries at every step of a snowfall.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/content/database.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/gimmicks/sky/sky_field_gimmick_layer.h"
#include "framework/gimmicks/sky/snowflake_gimmick_spawner.h"
#include "framework/layers/crop/field_crop_object.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/players/player_controller.h"
#include "framework/players/player_list.h"
#include "framework/players/touch/touch_pick_up_layer.h"
#include "framework/players/touch/touch_player.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using CorvatApp::GameStageHolder;
using CorvatApp::SceneSequencer;
using State = FreezeCondition::State;

// The first sky field, top row first:
//   y9 ............
//   y8 .cc......pp.   carrots; pumpkins
//   y7 .c........p.
//   y6 ....TT......   sprouted tomatoes
//   y5 ....T...o...   a stone
//   y4 .pp.....CC..
//   y3 .p.......C..
//   y2 ......tt....
//   y1 .CC....t....
//   y0 .C.......D..   the dust box
class SkyStageTest : public testing_support::BootedStageTest {
 protected:
  void EnterSky() {
    OpenDisplay(width_, height_);
    EnterStage("Stages/SkyField01", 6);
    if (HasFatalFailure()) return;
    stage_ = World().FindObjectOfType<Stage>();
    sky_ = SkyFieldGimmickLayer::Instance();
    snow_ = World().FindObjectOfType<FieldSnowflakeLayer>();
    spawner_ = World().FindObjectOfType<SnowflakeGimmickSpawner>();
    ASSERT_NE(sky_, nullptr);
    ASSERT_TRUE(sky_->IsActive());
    ASSERT_NE(snow_, nullptr);
    ASSERT_NE(spawner_, nullptr);
    spawner_->OnAddSnowflake().Subscribe(landings_, [this](SnowflakeGimmickSpawner::FrozenInfo*) { ++landed_; });
  }
  void TearDown() override {
    landings_.Clear();
    BootedStageTest::TearDown();
  }

  // One finger through the cells in turn, a fifth of a second a leg.
  void DragThrough(std::initializer_list<engine::Vec2i> cells) {
    std::vector<engine::Vec2i> path(cells);
    engine::input::inject::FingerDown(0, ScreenOf(path.front()));
    Frames(1);
    for (std::size_t leg = 1; leg < path.size(); ++leg) {
      const engine::Vec2 from = ScreenOf(path[leg - 1]);
      const engine::Vec2 to = ScreenOf(path[leg]);
      for (int i = 1; i <= 12; ++i) {
        engine::input::inject::FingerMove(0, from + (to - from) * (static_cast<float>(i) / 12));
        Frames(1);
      }
    }
    engine::input::inject::FingerUp(0);
    Frames(2);
  }
  void Tap(engine::Vec2i cell) {
    engine::input::inject::FingerDown(0, ScreenOf(cell));
    Frames(2);
    engine::input::inject::FingerUp(0);
    Frames(2);
  }

  FieldCellDataMap& Map() { return stage_->MapInfo().FieldDataMap(); }
  FieldCellPtr CellAt(engine::Vec2i c) { return Map().GetCell(c.y, c.x); }
  State StateAt(engine::Vec2i c) {
    const FieldCellPtr cell = CellAt(c);
    return cell ? cell->FreezeState() : State::Default;
  }
  int GrowthAt(engine::Vec2i c) {
    const FieldCellPtr cell = CellAt(c);
    const auto* crop = cell ? dynamic_cast<const FieldItemCrop*>(cell->ItemData()) : nullptr;
    return crop ? crop->GrowthStage() : 0;
  }
  // The state the object on the cell shows.
  State ShownAt(engine::Vec2i c) {
    const FieldGameObjectDataPtr& record = stage_->MapInfo().FieldObjMap().GetCell(c.y, c.x);
    auto* freezable = record ? dynamic_cast<IFreezableObj*>(record->FieldObject()) : nullptr;
    return freezable ? freezable->FreezeState() : State::Default;
  }
  // A snowflake lands there as the spawner's landing does it, field refresh included.
  void Land(engine::Vec2i at) {
    OrderedSet<FieldCellData> region;
    snow_->AddSnowflake(at, region);
    stage_->UpdateFrostLayer(false);
    sky_->UpdateAllFreezeObj();
    stage_->MapInfo().UpdatePanelEdge();
  }
  int FrozenCount() {
    int n = 0;
    for (const RankBindCellPtr& block : Map().RankList())
      for (const FieldCellPtr& c : block->BindCells())
        n += c && c->IsOnFreeze();
    return n;
  }
  int SnowflakeCount() {
    int n = 0;
    for (const RankBindCellPtr& block : Map().RankList())
      n += block->Item() && block->Item()->GetItemType() == ItemType::Snowflake;
    return n;
  }
  int SnowObjects() { return static_cast<int>(World().FindObjectsOfType<FieldSnowGameObject>().size()); }
  std::size_t Markers() { return spawner_->gridHolder->GridCount(); }
  std::size_t Shadows() { return spawner_->dropShadowSpawner->RentalCount(); }

  Stage* stage_ = nullptr;
  SkyFieldGimmickLayer* sky_ = nullptr;
  FieldSnowflakeLayer* snow_ = nullptr;
  SnowflakeGimmickSpawner* spawner_ = nullptr;
  engine::rx::Disposables landings_;
  int landed_ = 0;
};

TEST_F(SkyStageTest, SnowFreezesTheRegionItMeetsAndADragOverTheIceCracksAndThawsIt) {
  EnterSky();
  const engine::Vec2i carrots[] = {{1, 8}, {2, 8}, {1, 7}};
  ASSERT_EQ(GrowthAt({1, 8}), 1);
  // On an empty cell beside the carrots: a snowflake cell, and the carrots freeze with it.
  Land({3, 8});
  ASSERT_NE(CellAt({3, 8}), nullptr);
  EXPECT_EQ(CellAt({3, 8})->ItemData()->GetItemType(), ItemType::Snowflake);
  EXPECT_EQ(SnowObjects(), 1);
  for (engine::Vec2i c : carrots) {
    EXPECT_EQ(StateAt(c), State::Frozen_Fully);
    EXPECT_EQ(ShownAt(c), State::Frozen_Fully) << "the crop shows its ice";
    EXPECT_EQ(Map().GetLinkData(c)->LinkedData.size(), 1u) << "a frozen cell links to nothing";
  }
  EXPECT_EQ(StateAt({4, 6}), State::Default) << "the tomatoes do not touch the carrots";
  // A second flake on the snowflake freezes it again without a second object.
  Land({3, 8});
  EXPECT_EQ(SnowObjects(), 1);
  // A flake on the stone freezes nothing.
  const int frozen = FrozenCount();
  Land({8, 5});
  EXPECT_EQ(FrozenCount(), frozen);
  EXPECT_FALSE(sky_->IsAllPanelFreeze(*World().FindObjectOfType<PlayerController>()->List()))
      << "unfrozen crops stand elsewhere";
  Seconds(1.5f);
  Shot("sky_frozen");

  // A tap beside the ice cracks nothing.
  Tap({1, 6});
  EXPECT_EQ(StateAt({1, 7}), State::Frozen_Fully);
  // A drag that ends below a carrot cracks that one; the region holds on.
  DragThrough({{2, 5}, {2, 6}, {1, 6}});
  EXPECT_EQ(StateAt({1, 7}), State::Frozen_Crack);
  EXPECT_EQ(ShownAt({1, 7}), State::Frozen_Crack);
  EXPECT_EQ(StateAt({2, 8}), State::Frozen_Fully);
  EXPECT_EQ(StateAt({1, 8}), State::Frozen_Fully);
  EXPECT_EQ(GrowthAt({1, 7}), 1);
  // The cracked carrot has withered under its ice meanwhile.
  const auto* withered = game_->Content().Load<FieldItemCrop>("Game/Items/Crops/Withered");
  ASSERT_NE(withered, nullptr);
  CellAt({1, 7})->SetItemData(withered);
  // Under the snowflake, under a carrot, then over it: the rest cracks, and
  // the whole region thaws with its carrots ripe.
  DragThrough({{4, 7}, {3, 7}, {2, 7}, {2, 8}});
  for (engine::Vec2i c : carrots) {
    EXPECT_EQ(StateAt(c), State::Default);
    EXPECT_EQ(ShownAt(c), State::Default);
  }
  EXPECT_EQ(GrowthAt({1, 8}), 3) << "a thawed crop is ripe";
  EXPECT_EQ(GrowthAt({2, 8}), 3);
  EXPECT_EQ(CellAt({1, 7})->ItemData(), withered) << "a withered crop stays withered";
  EXPECT_EQ(CellAt({3, 8}), nullptr) << "the thawed snowflake leaves the field";
  EXPECT_EQ(Map().GetLinkData({1, 8})->LinkedData.size(), 2u) << "the ripe carrots link again";
  Seconds(1.5f);
  EXPECT_EQ(SnowObjects(), 0);
}

TEST_F(SkyStageTest, LiftingTheLastFullyFrozenCellThawsTheRestOfItsRegion) {
  EnterSky();
  Land({1, 8});
  CellAt({1, 8})->SetFreezeCondition(State::Frozen_Crack);
  CellAt({2, 8})->SetFreezeCondition(State::Frozen_Crack);
  ASSERT_EQ(StateAt({1, 7}), State::Frozen_Fully);
  auto* player = World().FindObjectOfType<TouchPlayer>();
  Tap({1, 7});
  ASSERT_TRUE(player->IsOnPickUp()) << "a frozen cell can be lifted";
  EXPECT_EQ(player->PickUpLayer()->PickUpData().PickUpCell->FreezeState(), State::Default);
  EXPECT_EQ(
      dynamic_cast<const FieldItemCrop*>(player->PickUpLayer()->PickUpData().PickUpCell->ItemData())->GrowthStage(), 3);
  for (engine::Vec2i c : {engine::Vec2i{1, 8}, engine::Vec2i{2, 8}}) {
    EXPECT_EQ(StateAt(c), State::Default);
    EXPECT_EQ(GrowthAt(c), 3);
  }
  Tap({5, 8});
  EXPECT_FALSE(player->IsOnPickUp());
  EXPECT_EQ(GrowthAt({5, 8}), 3);
}

TEST_F(SkyStageTest, TheIntervalFollowsTheTimeLeftOnTheClock) {
  EnterSky();
  // One player: {30: 7 s, 60: 9 s, 999: 11 s}.
  struct Case {
    float left, interval;
  };
  for (Case c : {Case{20, 7}, Case{30, 7}, Case{45, 9}, Case{100, 11}, Case{5000, 11}})
    EXPECT_FLOAT_EQ(spawner_->GetSpawnInterval(c.left), c.interval) << c.left;
  EXPECT_LE(spawner_->SpawnTimer(), 11.0f) << "the first interval is taken at the start";
  EXPECT_GT(spawner_->SpawnTimer(), 9.0f);
}

// Fever and a retry in each step of a snowfall: warned, falling, landed.
// Neither leaves a marker, a shadow, a falling flake, ice or a snowflake.
TEST_F(SkyStageTest, FeverAndRetryAtEachStepOfASnowfallLeaveNothingBehind) {
  EnterSky();
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  auto clean = [&](const std::string& what) {
    EXPECT_EQ(Markers(), 0u) << what;
    EXPECT_EQ(Shadows(), 0u) << what;
    EXPECT_EQ(spawner_->FallingCount(), 0) << what;
    EXPECT_EQ(FrozenCount(), 0) << what;
    EXPECT_EQ(SnowflakeCount(), 0) << what;
  };
  struct Step {
    const char* name;
    std::function<bool()> reached;
  };
  const Step steps[] = {
      {"warned", [&] { return Markers() > 0 && Shadows() == 1; }},
      {"falling", [&] { return spawner_->FallingCount() > 0; }},
      {"landed", [&] { return landed_ > 0 && spawner_->FallingCount() == 0; }},
  };
  for (bool fever : {true, false}) {
    for (const Step& step : steps) {
      const std::string what = std::string(step.name) + (fever ? " then fever" : " then retry");
      retry->Retry();
      ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60)) << what;
      landed_ = 0;
      ASSERT_TRUE(Until(step.reached, 60 * 20)) << what;
      if (fever) {
        if (std::string(step.name) == "falling") Frames(54);  // down into view, not landed yet
        Shot(std::string("sky_") + step.name);
      }
      if (std::string(step.name) == "landed") Land({1, 8});  // ice for certain, wherever the flake fell
      if (fever) {
        Data()->FeverData().SetFeverPoint(1000);
        ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60)) << what;
        Frames(1);
        clean(what);
        const int before = landed_;
        Seconds(5);
        EXPECT_EQ(landed_, before) << what << ": nothing lands during fever";
        clean(what);
      } else {
        retry->Retry();
        Frames(1);
        clean(what);
      }
      Seconds(1.5f);
      EXPECT_EQ(SnowObjects(), 0) << what;
    }
  }
}

// A mask that has cells but no landing cell leaves nowhere to fall: the
// timer runs out again and again, and nothing is announced or dropped.
TEST_F(SkyStageTest, AMaskWithoutALandingCellDropsNothing) {
  EnterSky();
  auto& mask = const_cast<StageData*>(GameStageHolder::Instance()->CurrentStage())->spawnableMapListData.snowflakeMap;
  const SpawnableMapData kept = mask;
  for (int y = 0; y < mask.ColumnCount(); ++y)
    for (int x = 0; x < mask.RowCount(); ++x)
      mask.SetItem(y, x, false);
  CorvatApp::PauseEventHolder::Instance()->Retry();
  ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  Seconds(30);
  mask = kept;
  EXPECT_EQ(landed_, 0);
  EXPECT_EQ(Markers(), 0u);
  EXPECT_EQ(Shadows(), 0u);
  EXPECT_EQ(FrozenCount(), 0);
}

}  // namespace
