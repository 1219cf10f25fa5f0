// The first cavern booted in the real game: lava is announced, falls, burns
// the square it lands on, refuses put-downs there while it burns and leaves
// a pool that a put-down fills; fever and retries at every phase of a lava
// leave no marker, shadow, lava or stray object behind, and neither does a
// lava that lands after time up once the result is up.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/items/field_item_data.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/lava/field_gimmick_lava.h"
#include "framework/gimmicks/lava/field_gimmick_lava_effect.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/crop/field_crop_layer.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"
#include "support/booted_stage_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using CorvatApp::SEPlayer;

class UndergroundStageTest : public testing_support::BootedStageTest {
 protected:
  void SetUp() override {
    BootedStageTest::SetUp();
    EnterStage("Stages/UndergroundField01", 6, true, "WorldMap_StageUnderGround");
    if (HasFatalFailure()) return;
    layer = UndergroundFieldGimmickLayer::Instance();
    stage_ = World().FindObjectOfType<Stage>();
    ASSERT_TRUE(layer && stage_);
  }

  FieldGimmickLava* Lava() const {
    for (const auto& l : layer->LavaList())
      if (l) return l.Get();
    return nullptr;
  }
  std::size_t Warnings() const { return layer->gridHolder->GridCount(); }
  std::size_t Shadows() const { return layer->dropShadowSpawner->RentalCount(); }
  std::size_t Pools() const { return layer->lavaEffectSpawner->EffectDataList().size(); }
  // A one-cell group of `item` lifted at `from`, as the carrying layer hands it over.
  static PickUpCellData Carried(const FieldItemData* item, engine::Vec2i from) {
    PickUpCellData data;
    data.PickUpCell = std::make_shared<FieldCellData>(item, 1, from.x, from.y);
    data.LinkedData.Add(data.PickUpCell);
    return data;
  }

  enum class Phase { Warning, Falling, Burning, Pool };
  bool UntilPhase(Phase phase) {
    return Until(
        [&] {
          FieldGimmickLava* lava = Lava();
          switch (phase) {
            case Phase::Warning: return Warnings() > 0;
            case Phase::Falling: return lava && lava->Flow() && !lava->Flow()->IsHit();
            case Phase::Burning:
              return lava && lava->Ground()->Object().ActiveInHierarchy() && !lava->IsCollisionDeactive();
            case Phase::Pool: return Pools() > 0;
          }
          return false;
        },
        60 * 40);
  }

  UndergroundFieldGimmickLayer* layer = nullptr;
  Stage* stage_ = nullptr;
};

TEST_F(UndergroundStageTest, TheCavernBringsTheLayerAndTheStagesBridgeTakesItUp) {
  const auto& list = FieldGimmickLayerBridge::Instance()->layerList;
  EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& l) { return l.Get() == layer; }));
  EXPECT_EQ(layer->Object().GetScene()->Name(), "Underground");
}

TEST_F(UndergroundStageTest, ALavaIsAnnouncedLandsBurnsItsSquareRefusesPutDownsAndLeavesAPoolToFill) {
  ASSERT_TRUE(layer->IsActive());
  EXPECT_TRUE(layer->Object().ActiveInHierarchy());
  // One player: the first entry of the interval table.
  EXPECT_FLOAT_EQ(layer->GimmickTimeData().spawnIntervalMin, 9);
  EXPECT_GE(layer->SpawnTimer(), 8.9f);

  ASSERT_TRUE(UntilPhase(Phase::Warning));
  EXPECT_EQ(Shadows(), 1u);
  ASSERT_TRUE(UntilPhase(Phase::Falling));
  FieldGimmickLava* lava = Lava();
  FieldGimmickLavaGround* ground = lava->Ground();
  const FieldItemData* crop = nullptr;
  StageMapInfo& info = stage_->MapInfo();
  FieldCellDataMap& map = info.FieldDataMap();
  for (int y = 0; y < map.Column() && !crop; ++y)
    for (int x = 0; x < map.Row() && !crop; ++x)
      if (const FieldCellPtr& c = map.GetCell(y, x); c && c->ItemData()->GetItemType() == ItemType::Crop)
        crop = c->ItemData();
  ASSERT_NE(crop, nullptr);
  const engine::Vec2i centre = info.PosToOffset(lava->Object().Position());
  // Still falling: the ground is hidden, a put-down on it is allowed.
  EXPECT_TRUE(layer->CanPutDown(Carried(crop, {0, 0}), centre));

  ASSERT_TRUE(UntilPhase(Phase::Burning));
  EXPECT_EQ(Shadows(), 0u);
  // The ground takes the lava's size and spreads the slower the larger it is.
  const int size = static_cast<int>(std::lround(ground->Object().LocalScale().x * 3));
  ASSERT_TRUE(size == 1 || size == 3 || size == 5) << size;
  for (const auto& p : ground->particles)
    EXPECT_NEAR(p->SimulationSpeed(), 3.0f / static_cast<float>(size), 1e-4f);
  Frames(2);
  // Everything in the square but obstacles is gone.
  int inRange = 0;
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (!ground->IsInRange({x, y})) continue;
      ++inRange;
      const FieldCellPtr& c = map.GetCell(y, x);
      if (c) {
        EXPECT_EQ(c->ItemData()->GetItemType(), ItemType::Obstacle) << x << "," << y;
      }
    }
  }
  EXPECT_GE(inRange, 1);
  EXPECT_FALSE(layer->CanPutDown(Carried(crop, {0, 0}), centre));
  EXPECT_FALSE(stage_->CanPutDown(Carried(crop, {0, 0}), centre));

  ASSERT_TRUE(UntilPhase(Phase::Pool));
  ASSERT_NE(stage_->SpawnEffectMap().GetEffectData(centre.y, centre.x), nullptr);
  EXPECT_TRUE(layer->CanPutDown(Carried(crop, {0, 0}), centre));
  // The crop layer fills the pool with a group put down on its centre.
  auto* crops = World().FindObjectOfType<FieldCropLayer>();
  ASSERT_NE(crops, nullptr);
  auto* filler = dynamic_cast<ISpawnAreaFiller*>(crops->spawnEffectApplyer.Get());
  ASSERT_NE(filler, nullptr);
  EXPECT_TRUE(filler->IsOnSpawnAreaEffect(Carried(crop, centre).LinkedData));
  EXPECT_FALSE(filler->IsOnSpawnAreaEffect(Carried(crop, centre + engine::Vec2i(1, 0)).LinkedData));
  // The lava goes when its spreading is over; its pool stays for its time.
  ASSERT_TRUE(Until([&] { return layer->LavaList().empty(); }, 60 * 5));
  EXPECT_EQ(World().FindObjectOfType<FieldGimmickLava>(), nullptr);
  EXPECT_EQ(Pools(), 1u);
}

TEST_F(UndergroundStageTest, TheFirstCoolDownEndsTheBurningOnceAndALaterOneChangesNothing) {
  ASSERT_TRUE(UntilPhase(Phase::Burning));
  FieldGimmickLava* lava = Lava();
  int ended = 0;
  auto watch = lava->OnCollisionDeactive().Subscribe([&](engine::rx::Unit) { ++ended; });
  lava->Ground()->eventReceiver->RecieveEvent("CoolDown");
  lava->Ground()->eventReceiver->RecieveEvent("CoolDown");
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(lava->IsCollisionDeactive());
  EXPECT_EQ(Pools(), 1u);
  // The animation's own event, when it comes, adds no second pool.
  ASSERT_TRUE(Until([&] { return layer->LavaList().empty(); }, 60 * 6));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(Pools(), 1u);
}

TEST_F(UndergroundStageTest, FeverAndRetryAtEveryPhaseLeaveNothingBehind) {
  auto* retry = CorvatApp::PauseEventHolder::Instance();
  ASSERT_NE(retry, nullptr);
  auto nothingLeft = [&](const std::string& what, bool poolsGo) {
    SCOPED_TRACE(what);
    Frames(2);
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_EQ(Shadows(), 0u);
    EXPECT_TRUE(layer->LavaList().empty());
    EXPECT_EQ(World().FindObjectOfType<FieldGimmickLava>(), nullptr);
    EXPECT_EQ(World().FindObjectOfType<FieldDropGimmick>(), nullptr);
    EXPECT_EQ(layer->Warning().SpawnDisposables().Count(), 0u);
    if (poolsGo) {
      EXPECT_EQ(Pools(), 0u);
      EXPECT_EQ(World().FindObjectOfType<FieldGimmickLavaEffect>(), nullptr);
    }
  };
  for (Phase phase : {Phase::Warning, Phase::Falling, Phase::Burning, Phase::Pool}) {
    const std::string name = std::to_string(static_cast<int>(phase));
    // Retry.
    ASSERT_TRUE(UntilPhase(phase)) << name;
    retry->Retry();
    nothingLeft("retry in phase " + name, true);
    ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
    EXPECT_TRUE(stage_->SpawnEffectMap().EffectDataList().empty());

    // Fever: what is announced or falling goes, pools stay and the timer waits.
    ASSERT_TRUE(UntilPhase(phase)) << name;
    const std::size_t pools = Pools();
    Data()->FeverData().SetFeverPoint(1000);
    ASSERT_TRUE(Until([&] { return Data()->FeverData().IsOnFeverMode(); }, 60));
    nothingLeft("fever in phase " + name, false);
    EXPECT_EQ(Pools(), pools);
    const float timer = layer->SpawnTimer();
    Seconds(2);
    EXPECT_FLOAT_EQ(layer->SpawnTimer(), timer);
    EXPECT_EQ(Warnings(), 0u);
    retry->Retry();
    ASSERT_TRUE(UntilMode(GameMode::Playing, 60 * 60));
  }
}

// Time up while a lava is announced: it still falls and lands while the
// stage finishes, as in play, and burns on when the result comes (here the
// moment it lands: how long the finish takes depends on its jingle); but
// once the result is up no flow, burning ground, marker or shadow is left
// over the finished field and no looping sound plays.
TEST_F(UndergroundStageTest, ALavaStillBurningWhenTheResultComesLeavesNothingOverIt) {
  ASSERT_TRUE(UntilPhase(Phase::Warning));
  Data()->SetLeftTime(0.02f);
  ASSERT_TRUE(UntilMode(GameMode::Finish, 10));
  ASSERT_TRUE(UntilPhase(Phase::Burning));
  ASSERT_EQ(Mode(), GameMode::Finish);
  Data()->SetGameMode(GameMode::Result);
  // The result stops the clock; the field behind it must be clear.
  Seconds(3);
  EXPECT_TRUE(layer->LavaList().empty());
  EXPECT_EQ(World().FindObjectOfType<FieldGimmickLava>(), nullptr);
  EXPECT_EQ(World().FindObjectOfType<FieldGimmickLavaGround>(), nullptr);
  EXPECT_EQ(World().FindObjectOfType<FieldDropGimmick>(), nullptr);
  EXPECT_EQ(Warnings(), 0u);
  EXPECT_EQ(Shadows(), 0u);
  int loops = 0;
  if (SEPlayer* se = SEPlayer::Instance(); se && se->SourcePoolObject()) {
    for (const engine::AudioSource* source : se->SourcePoolObject()->GetComponentsInChildren<engine::AudioSource>())
      loops += source->Loop() && source->IsPlaying();
  }
  EXPECT_EQ(loops, 0);
}

}  // namespace
