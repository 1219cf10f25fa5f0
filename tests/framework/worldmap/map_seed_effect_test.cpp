// The seed-get effect as the map plays it, with the shipped effect: two
// productions of one group that each grant a seed fly them on effects of
// their own from their own seeds, the counter holds back both seeds until
// each has landed, and the map opens again once both have.

#include <gtest/gtest.h>

#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "framework/save/game_data_repository.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_seed_effect.h"
#include "support/shipped_look_fixture.h"

namespace {

using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class MapSeedEffectTest : public testing_support::ShippedLookTest {
 protected:
  MapSeedEffectTest() : ShippedLookTest("map-seed-effect", 64, 64) {}
};

TEST_F(MapSeedEffectTest, EachProductionFliesItsSeedOnAnEffectOfItsOwn) {
  auto& progress = World().CreateObject("Progress", nullptr).AddComponent<GameDataRepository>();
  progress.KeyItemFlag()[0] = 1;
  progress.KeyItemFlag()[1] = 1;
  SceneObject& maps = World().CreateObject("Maps", nullptr);
  SceneObject& seed1 = World().CreateObject("Seed1", &maps);
  seed1.SetPosition({-4, 1, 0});
  SceneObject& seed2 = World().CreateObject("Seed2", &maps);
  seed2.SetPosition({6, 1, 2});
  SceneObject& hud = World().CreateObject("Hud", nullptr);
  auto& counter = hud.AddComponent<MapKeyItemNumBoardView>();
  SceneObject& root = World().CreateObject("WorldMap", nullptr);
  auto& models = root.AddComponent<MapModelRepository>();
  models.modelRoots = {&maps};
  SceneObject& effects = World().CreateObject("SeedEffects", &root);
  auto& seeds = effects.AddComponent<MapSeedGetEffectStarter>();
  seeds.mapSeeds = {&seed1, &seed2};
  seeds.mapSeedGetEffectPrefab.objectTemplate = db_->LoadTemplate("Templates/WorldMap/MapSeedGetEffect");
  ASSERT_TRUE(seeds.mapSeedGetEffectPrefab);
  seeds.mapKeyItemNumBoardView = &counter;

  MapConditionData first, second;
  for (MapConditionData* c : {&first, &second}) {
    c->mapIndex = 1;
    c->isMainMapOnly = false;
  }
  first.seedGetEffectData = {{"Seed1", Vec3(0, 0.5f, 0), 0.1f}};
  second.seedGetEffectData = {{"Seed2", Vec3(0, 0.5f, 0), 0.3f}};
  MapConditionListData list;
  list.conditionData = {&first, &second};
  MapTweenAnimationListData tweens;
  auto& production = root.AddComponent<MapModelProduction>();
  production.mapConditionListData = &list;
  production.tweenAnimationListData = &tweens;
  production.mapModelRepository = &models;
  production.mapSeedGetEffectStarter = &seeds;
  Frames(3);
  ASSERT_TRUE(production.IsRunning());
  EXPECT_EQ(counter.ActingKeyItemNum(), 2) << "both seeds are held back from the start";
  EXPECT_EQ(counter.Shown(), 0);

  Seconds(0.5f);
  std::vector<MapSeedGetEffect*> made = World().FindObjectsOfType<MapSeedGetEffect>();
  ASSERT_EQ(made.size(), 2u) << "one effect for each production";
  // Each flight starts from its own seed: one shared effect would have
  // carried the first seed's picture off from the second seed.
  std::vector<Vec3> starts;
  starts.reserve(made.size());
  for (MapSeedGetEffect* e : made)
    starts.push_back(e->startPositionTarget->Position());
  EXPECT_TRUE((starts[0] == Vec3(-4, 1.5f, 0) && starts[1] == Vec3(6, 1.5f, 2)) ||
              (starts[1] == Vec3(-4, 1.5f, 0) && starts[0] == Vec3(6, 1.5f, 2)));
  EXPECT_FALSE(seed1.ActiveSelf());
  EXPECT_FALSE(seed2.ActiveSelf());
  EXPECT_EQ(counter.Shown(), 0) << "both are still aloft";

  // The first lands 1.7 s after its start, the second 0.2 s later.
  Seconds(1.4f);
  EXPECT_EQ(counter.Shown(), 1);
  Seconds(0.3f);
  EXPECT_EQ(counter.Shown(), 2);
  Seconds(1);
  EXPECT_FALSE(production.IsRunning()) << "the map opens again";
  EXPECT_EQ(counter.ActingKeyItemNum(), 0);
}

// Readying an effect holds back exactly one seed on the counter, whatever it
// held before; without a counter it does nothing.
TEST_F(MapSeedEffectTest, SetupHoldsBackOneSeedOnTheCounter) {
  auto& progress = World().CreateObject("Progress", nullptr).AddComponent<GameDataRepository>();
  progress.KeyItemFlag()[0] = 1;
  progress.KeyItemFlag()[1] = 1;
  progress.KeyItemFlag()[2] = 1;
  auto& counter = World().CreateObject("Hud", nullptr).AddComponent<MapKeyItemNumBoardView>();
  auto& effect = World().CreateObject("Effect", nullptr).AddComponent<MapSeedGetEffect>();
  for (const int before : {0, 2}) {
    SCOPED_TRACE(before);
    counter.SetActingKeyItemNum(before);
    effect.Setup(&counter);
    EXPECT_EQ(counter.ActingKeyItemNum(), 1);
    Frames(1);
    EXPECT_EQ(counter.Shown(), 2);
  }
  effect.Setup(nullptr);
  EXPECT_EQ(counter.ActingKeyItemNum(), 1);
}

}  // namespace
