// The pieces that every falling hazard shares: the weighted draws, the fall
// and its one landing report, the lent shadows, the warning sign on the order
// canvas and the warning-and-timer sequence.

#include <gtest/gtest.h>

#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/ui/graphic.h"
#include "framework/asset_bundle_manager.h"
#include "framework/gimmicks/drop/falling_hazard_warning.h"
#include "framework/gimmicks/drop/field_drop_gimmick.h"
#include "framework/gimmicks/drop/field_drop_shadow_spawner.h"
#include "framework/gimmicks/spawn/field_gimmick_calculater.h"
#include "framework/gimmicks/spawn/gimmick_warning_guide.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_effect_data.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;
using SpawnRate = GameDataGimmickDataBase::SpawnRate;
using Frequency = BoarPatternData::BoarFrequency;

// Pick compares r with the running sum of the weights, and an entry owns the stretch from the sum
// before it up to, but not including, its own sum. An r that no entry owns falls to the last one.
TEST(FieldGimmickCalculater, BoundariesGoToTheLaterEntryAndAnEmptyTailToTheLast) {
  const std::vector<SpawnRate> oneOrTwo{{1, 1}, {2, 0}};
  const std::vector<SpawnRate> allZero{{3, 0}, {5, 0}};
  const std::vector<Frequency> threeToOne{{1, 3}, {2, 1}};
  struct Case {
    std::span<const SpawnRate> table;
    float r;
    int size;
  };
  // With weights 1 and 0, r = 0 and r = 0.99 lie below the first sum of 1 and give size 1, while r
  // = 1 is past it and gives size 2 although that entry weighs nothing. With all weights zero even
  // r = 0 is past every sum, so the last size, 5, comes back.
  for (Case c : {Case{oneOrTwo, 0, 1}, Case{oneOrTwo, 0.99f, 1}, Case{oneOrTwo, 1, 2}, Case{allZero, 0, 5}}) {
    SCOPED_TRACE(c.r);
    EXPECT_EQ(FieldGimmickCalculater::Pick(c.table, c.r).size, c.size);
  }
  // The same rule holds for the boar table: its first sum is 3, so 2.99 still gives one boar and
  // exactly 3 gives two.
  EXPECT_EQ(FieldGimmickCalculater::Pick(std::span<const Frequency>(threeToOne), 2.99f).count, 1);
  EXPECT_EQ(FieldGimmickCalculater::Pick(std::span<const Frequency>(threeToOne), 3).count, 2);
}

TEST(FieldGimmickCalculater, DrawsFollowTheWeightsAndAnEmptyTableIsRefused) {
  engine::EngineOptions options;
  options.deterministic = true;
  engine::Engine engine(options);
  const std::vector<Frequency> threeToOne{{1, 3}, {2, 1}};
  int ones = 0;
  for (int i = 0; i < 4000; ++i)
    ones += FieldGimmickCalculater::GetBoarSpawnCount(threeToOne) == 1;
  // A weight of 3 out of 4 is a share of 0.75. Over 4000 draws the standard deviation of that
  // share is about 0.007, so a tolerance of 0.03 leaves more than four deviations.
  EXPECT_NEAR(ones / 4000.0, 0.75, 0.03);
  // Pick would return the weightless 5 for r = 1, so this also holds the draw to values below the
  // total weight.
  const std::vector<SpawnRate> sizeOnly{{3, 1}, {5, 0}};
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(FieldGimmickCalculater::GetSpawnSize(sizeOnly), 3);
  // With no entries there is no last one to fall back on, so the draw throws instead of returning
  // a size.
  EXPECT_THROW(FieldGimmickCalculater::GetSpawnSize(std::span<const SpawnRate>{}), std::invalid_argument);
}

class FallingHazardTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    // The engine owns the database once it is added as a system; db only borrows it.
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    root = &engine::SceneObject::Create("Stage");
  }
  engine::SceneObject& Make(const std::string& path) {
    const engine::ObjectTemplate* t = db->LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    return t->Instantiate(root);
  }
  // Each call makes a new spawner under root. Its prefab is filled in here, before the first Rent,
  // because a spawner added from code has no template of its own to lend from.
  FieldDropShadowSpawner& Shadows() {
    auto& spawner = engine::SceneObject::Create("Shadows", root).AddComponent<FieldDropShadowSpawner>();
    spawner.prefab.objectTemplate = db->LoadTemplate("Templates/Gimmicks/DropShadow");
    return spawner;
  }

  engine::ContentDatabase* db = nullptr;
  engine::SceneObject* root = nullptr;
};

// A height of 10 at speed 10 makes a fall of 1 s, which the checks at 0.9 s and 1.1 s bracket.
TEST_F(FallingHazardTest, AFallLastsItsHeightOverItsSpeedAndLandsOnce) {
  GameDataDropEffectData tuning;  // height 10, floor 0, speed 10
  engine::SceneObject& flake = engine::SceneObject::Create("Flake", root);
  flake.SetLocalPosition({2, 0, 3});
  auto& drop = flake.AddComponent<FieldDropGimmick>();
  drop.effectData = &tuning;
  int hits = 0;
  auto watch = drop.OnHitGround().Subscribe([&](engine::rx::Unit) { ++hits; });
  // SetUp keeps x and z and lifts the flake to the drop height above the floor, so y goes from 0
  // to 10 before the fall begins.
  drop.SetUp();
  EXPECT_EQ(flake.LocalPosition(), engine::Vec3(2, 10, 3));
  // The flake is destroyed when it lands, so the end of the test asks this reference, which turns
  // false with the object, and not the plain one.
  engine::Ref<engine::SceneObject> ref(&flake);
  drop.Drop();
  Seconds(0.9f);
  EXPECT_EQ(hits, 0);
  EXPECT_GT(flake.LocalPosition().y, 0);
  // The tween ends in the frame in which the flake reaches the ground: it is
  // reported before the flake goes, and only once.
  Seconds(0.2f);
  EXPECT_EQ(hits, 1);
  EXPECT_FALSE(ref);
}

TEST_F(FallingHazardTest, ShadowsAreLentScaledAndTakenBackOnce) {
  FieldDropShadowSpawner& spawner = Shadows();
  spawner.Clear();  // nothing lent: nothing happens
  engine::SceneObject* a = spawner.Rent({1, 0, 2}, 1);
  engine::SceneObject* b = spawner.Rent({3, 0.5f, 2}, 2);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Layer(), CorvatApp::GameObjectPool::FieldGameObjectLayer);
  // A shadow lies 0.02 above the height it is asked for: 0.5 becomes 0.52.
  EXPECT_NEAR(b->Position().y, 0.52f, 1e-5f);
  EXPECT_EQ(b->LocalScale(), engine::Vec3(1.2f, 1.2f, 2));
  spawner.Return(*a);
  spawner.Return(*a);  // twice: it must not be lent out twice afterwards
  EXPECT_FALSE(a->ActiveSelf());
  // Two were lent and one came back. The repeated Return must not count again, or this would read
  // 0 while b is still out.
  EXPECT_EQ(spawner.RentalCount(), 1u);
  engine::SceneObject* c = spawner.Rent({0, 0, 0}, 1);
  engine::SceneObject* d = spawner.Rent({0, 0, 0}, 1);
  // The first rental reuses the returned shadow. Had the second Return queued it again, d would be
  // the same object as c and two hazards would move one shadow.
  EXPECT_EQ(c, a);
  EXPECT_NE(d, a);
  // Clear takes back whatever is still out, here b, c and d, without the borrowers calling Return.
  spawner.Clear();
  EXPECT_EQ(spawner.RentalCount(), 0u);
  EXPECT_FALSE(b->ActiveSelf());
}

TEST_F(FallingHazardTest, TheWarningSignBlinksOutAndFlipsBack) {
  auto* sign = Make("Templates/Gimmicks/GimmickWarningGuide").GetComponent<GimmickWarningGuide>();
  ASSERT_TRUE(sign && sign->Icon());
  bool done = false;
  // The default timing flashes 8 times for 0.5 s, so the tween completes at 4 s, between the
  // checks at 3.9 s and 4.1 s.
  auto watch = sign->PlayTween(GameDataEffectTimeData{}).Subscribe([&](engine::rx::Unit) { done = true; });
  Seconds(3.9f);
  EXPECT_FALSE(done);
  Seconds(0.2f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(sign->Icon()->color.a, 0);
  const engine::Quat start = sign->Icon()->Object().LocalRotation();
  sign->Flip();
  EXPECT_NEAR(sign->Icon()->Object().Right().x, -1, 1e-5f);
  sign->Flip();
  const engine::Quat back = sign->Icon()->Object().LocalRotation();
  // Two half turns add up to a full one, which can leave the quaternion with its sign reversed.
  // Since q and -q are the same rotation, the absolute value of the dot product is compared with
  // 1.
  EXPECT_NEAR(std::abs(glm::dot(start, back)), 1, 1e-5f);
}

// Adds a warning bound to a real guide grid and shadow spawner, with the game already in play so
// that a started timer can run.
class WarningTest : public FallingHazardTest {
 protected:
  void SetUp() override {
    FallingHazardTest::SetUp();
    auto* guide = Make("Templates/Layers/PickUpGuideLayer").GetComponent<PickUpPointGuideLayer>();
    ASSERT_TRUE(guide);
    holder = guide->gridHolder.Get();
    holder->Initialize();
    shadows = &Shadows();
    // The warning only needs some component as its owner. This spawner has no prefab and lends
    // nothing; the shadows come from the other one.
    owner = &engine::SceneObject::Create("Layer", root).AddComponent<FieldDropShadowSpawner>();
    warning = std::make_unique<FallingHazardWarning>(*owner);
    warning->Bind(holder, guide->colorData, shadows, &timing);
    gameData.SetGameMode(GameMode::Playing);
  }
  void TearDown() override {
    // The warning holds a reference to owner and pointers to scene objects, so it is destroyed
    // before the base fixture tears down.
    warning.reset();
    FallingHazardTest::TearDown();
  }

  GameDataEffectTimeData timing;  // 3 s delay, 8 flashes of 0.5 s
  GameData gameData;
  FieldGuideGridHolder* holder = nullptr;
  FieldDropShadowSpawner* shadows = nullptr;
  engine::Component* owner = nullptr;
  std::unique_ptr<FallingHazardWarning> warning;
};

TEST_F(WarningTest, TheTimerRunsOnlyInPlayWithoutFeverAndRestartsFromTheNextInterval) {
  int due = 0;
  // The first interval is 1 s. Each later one is asked of the first lambda, here 2 s, when the
  // timer comes due.
  warning->StartTimer(
      gameData, 1.0f, [] { return 2.0f; }, [&] { ++due; });
  Seconds(0.5f);
  gameData.SetGameMode(GameMode::Finish);
  Seconds(3);
  // Play resumes before fever starts, so that fever alone is what holds the timer during the next
  // 3 s.
  gameData.SetGameMode(GameMode::Playing);
  gameData.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  Seconds(3);
  EXPECT_EQ(due, 0);
  // SpawnTimer is the time left: 1 s less the 0.5 s spent in play. The 6 s of finish and fever
  // took nothing from it.
  EXPECT_NEAR(warning->SpawnTimer(), 0.5f, 0.02f);
  gameData.FeverData().ReturnNormalMode();
  Seconds(0.6f);
  EXPECT_EQ(due, 1);
  // The remaining 0.5 s ran out 0.1 s ago, and the next interval of 2 s has counted down to about
  // 1.9 s.
  EXPECT_NEAR(warning->SpawnTimer(), 1.9f, 0.05f);
  Seconds(2);
  EXPECT_EQ(due, 2);
  warning->Stop();
  Seconds(5);
  EXPECT_EQ(due, 2);
}

TEST_F(WarningTest, AnAnnouncementFlashesItsCellsAndFallsAfterTheDelayWithItsShadow) {
  const std::vector<engine::Vec3> cells{{0, 0, 0}, {0.5f, 0, 0}, {1, 0, 0}};
  engine::SceneObject* landedWith = nullptr;
  int falls = 0;
  warning->Announce(cells, {0.5f, 0, 0}, [&](engine::SceneObject* shadow) {
    ++falls;
    landedWith = shadow;
  });
  // The three cells of one announcement share a single grid, and one shadow is lent for all of
  // them.
  EXPECT_EQ(holder->GridCount(), 1u);
  EXPECT_EQ(shadows->RentalCount(), 1u);
  Seconds(2.9f);
  EXPECT_EQ(falls, 0);
  Seconds(0.2f);
  EXPECT_EQ(falls, 1);
  ASSERT_NE(landedWith, nullptr);
  // The callback receives the shadow still lent and visible, so it can stay on the ground while
  // the hazard falls.
  EXPECT_TRUE(landedWith->ActiveSelf());
  Seconds(1);  // eight flashes end at 4 s: the markers go
  EXPECT_EQ(holder->GridCount(), 0u);
}

TEST_F(WarningTest, ClearingBetweenWarningAndFallLeavesNothingBehind) {
  int falls = 0;
  const std::vector<engine::Vec3> cell{{0, 0, 0}};
  // All three moments come before the 3 s delay ends: at once, halfway and just before the fall.
  for (float at : {0.0f, 1.5f, 2.9f}) {
    SCOPED_TRACE(at);
    warning->Announce(cell, {0, 0, 0}, [&](engine::SceneObject*) { ++falls; });
    Seconds(at);
    warning->ClearPending();
    EXPECT_EQ(holder->GridCount(), 0u);
    EXPECT_EQ(shadows->RentalCount(), 0u);
    // The delayed fall must leave the list of subscriptions too, otherwise it would still fire
    // after its markers and shadow were gone.
    EXPECT_EQ(warning->SpawnDisposables().Count(), 0u);
  }
  // Waits past the 3 s delay of even the last announcement, so a fall that survived ClearPending
  // would be counted by now.
  Seconds(5);
  EXPECT_EQ(falls, 0);
}

}  // namespace
