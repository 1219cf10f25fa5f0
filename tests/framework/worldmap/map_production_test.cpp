// The production player on a small map of its own: a production whose seed,
// model, tween or effect the map lacks still plays what it can and ends, so
// that the map's controls open again; what it reveals is hidden until it has
// played and stays shown afterwards.

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "framework/asset_bundle_manager.h"
#include "framework/save/game_data_repository.h"
#include "framework/sound/se_player.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_seed_effect.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class MapProductionTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pop.tweenName = "PopIn";
    pop.type = MapTweenAnimationData::TweenType::Scale;
    pop.duration = 0.2f;
    pop.isToPlacement = true;
    pop.value = engine::Vec3(0);
    tweens.tweenAnimationData = {&pop};
  }

  // Builds the map and starts the player over the given productions.
  MapModelProduction& Start(std::vector<const MapConditionData*> productions) {
    list.conditionData = std::move(productions);
    World().CreateObject("Progress", nullptr).AddComponent<GameDataRepository>();
    engine::SceneObject& maps = World().CreateObject("Maps", nullptr);
    engine::SceneObject& map1 = World().CreateObject("Map1", &maps);
    gate = &World().CreateObject("Gate", &map1);
    gate->AddComponent<MapObjectCulling>();
    engine::SceneObject& root = World().CreateObject("WorldMap", nullptr);
    auto& models = root.AddComponent<MapModelRepository>();
    models.modelRoots = {&maps};
    auto& seeds = root.AddComponent<MapSeedGetEffectStarter>();
    auto& production = root.AddComponent<MapModelProduction>();
    production.mapConditionListData = &list;
    production.tweenAnimationListData = &tweens;
    production.mapModelRepository = &models;
    production.mapSeedGetEffectStarter = &seeds;
    Frames(1);
    return production;
  }

  MapConditionData Due() {
    MapConditionData c;
    c.mapIndex = 1;
    c.isMainMapOnly = false;
    return c;
  }

  MapTweenAnimationData pop;
  MapTweenAnimationListData tweens;
  MapConditionListData list;
  engine::SceneObject* gate = nullptr;
};

TEST_F(MapProductionTest, AMissingSeedDoesNotKeepTheMapShut) {
  MapConditionData c = Due();
  c.seedGetEffectData = {{"NoSuchSeed", engine::Vec3(0), 0.1f}};
  MapModelProduction& production = Start({&c});
  EXPECT_TRUE(production.IsRunning());
  Seconds(1);
  EXPECT_FALSE(production.IsRunning());
  EXPECT_EQ(GameDataRepository::Instance()->FinishedMapProductionName().size(), 1u);
}

TEST_F(MapProductionTest, StepsNamingWhatTheMapLacksAreSkipped) {
  MapConditionData c = Due();
  c.tweenAnimationData = {{"Nowhere", "PopIn", 0}, {"Gate", "NoSuchTween", 0.1f}, {"Gate", "PopIn", 0.1f}};
  c.effectSpawnData = {{"Gate", "NoSuchEffect", engine::Vec3(0), 0}};
  MapModelProduction& production = Start({&c});
  // Hidden until its production plays, then popped in from nothing.
  EXPECT_FALSE(gate->ActiveSelf());
  Frames(3);
  EXPECT_TRUE(gate->ActiveSelf());
  EXPECT_LT(gate->LocalScale().x, 0.5f);
  Seconds(1);
  EXPECT_FALSE(production.IsRunning());
  EXPECT_FLOAT_EQ(gate->LocalScale().x, 1);
  EXPECT_FALSE(gate->GetComponent<MapObjectCulling>()->IsValid());
}

TEST_F(MapProductionTest, WhatIsNotDueStaysHidden) {
  MapConditionData c = Due();
  c.mapProgress = 3;
  c.tweenAnimationData = {{"Gate", "PopIn", 0}};
  MapModelProduction& production = Start({&c});
  Frames(2);
  EXPECT_FALSE(production.IsRunning());
  EXPECT_FALSE(gate->ActiveSelf());
  EXPECT_TRUE(GameDataRepository::Instance()->FinishedMapProductionName().empty());
}

// The sounds a production plays are loaded before it starts; a sound bundle
// that never arrives must not hold the map shut for good.
TEST_F(MapProductionTest, ProductionsWaitForTheirSoundsButNotForever) {
  // No sound bundle to be had.
  const std::string bundles = AssetBundleManager::AssetBundleDirectoryPath();
  AssetBundleManager::SetAssetBundleDirectoryPath("/nonexistent/");
  auto& se = World().CreateObject("SE", nullptr).AddComponent<SEPlayer>();
  MapConditionData c = Due();
  c.soundEffectData = {{"SE_006", 0.1f}};
  MapModelProduction& production = Start({&c});
  Seconds(3);
  EXPECT_TRUE(production.IsRunning()) << "still waiting for the sound";
  Seconds(3);
  EXPECT_FALSE(production.IsRunning());
  EXPECT_EQ(GameDataRepository::Instance()->FinishedMapProductionName().size(), 1u);

  // Once the clip is there (or known to be missing), the next check plays at once.
  se.SetAudioClips({{"SE_006", nullptr}});
  GameDataRepository::Instance()->FinishedMapProductionName().clear();
  production.CheckProduction();
  Seconds(0.3f);
  EXPECT_FALSE(production.IsRunning());
  AssetBundleManager::SetAssetBundleDirectoryPath(bundles);
}

// The board at a blocked path shows what its production asks for, drawn
// above the board's own pictures.
TEST_F(MapProductionTest, ABoardShowsTheStarsOrSeedsItsPathNeeds) {
  MapConditionData c = Due();
  c.totalStarCount = 45;
  c.totalSeedCount = 8;
  struct Case {
    MapObstacleBoard::NeedItem need;
    const char* text;
  };
  for (const Case& k : {Case{MapObstacleBoard::NeedItem::Star, "45"}, Case{MapObstacleBoard::NeedItem::KeyItem, "8"}}) {
    engine::SceneObject& o = World().CreateObject("Board", nullptr);
    auto& star = World().CreateObject("Star", &o).AddComponent<engine::SpriteRenderer>();
    auto& seed = World().CreateObject("Seed", &o).AddComponent<engine::SpriteRenderer>();
    auto& num = World().CreateObject("Num", &o).AddComponent<engine::ui::TextMesh>();
    auto& board = o.AddComponent<MapObstacleBoard>();
    board.needItem = k.need;
    board.conditionData = &c;
    board.star = &star;
    board.keyItem = &seed;
    board.numText = &num;
    board.numTextSortingOrder = 2;
    Frames(1);
    EXPECT_EQ(num.text, k.text);
    EXPECT_EQ(num.sortingOrder, 2);
    EXPECT_EQ(star.Enabled(), k.need == MapObstacleBoard::NeedItem::Star);
    EXPECT_EQ(seed.Enabled(), k.need == MapObstacleBoard::NeedItem::KeyItem);
  }
}

}  // namespace
