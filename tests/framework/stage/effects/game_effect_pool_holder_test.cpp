#include "framework/stage/effects/game_effect_pool_holder.h"

#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "framework/field/data/stage_data.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;

namespace {

class GameEffectPoolTest : public testing_support::EngineTest {
 protected:
  // An inactive effect object to copy from.
  Prefab EffectTemplate(const char* name) {
    SceneObject& o = SceneObject::Create(name);
    auto& p = o.AddComponent<engine::anim::ParticleSystem>();
    p.SetPlayOnAwake(false);
    o.AddComponent<ParticleSyncSimulater>().particles = {&p};
    o.SetActive(false);
    return Prefab{nullptr, &o};
  }
  // The holder of a stage scene with one common pool and the lava-smoke pool.
  GameEffectPoolHolder& MakeHolder() {
    SceneObject& pools = SceneObject::Create("Pools");
    common_ = &SceneObject::Create("Common", &pools).AddComponent<PreloadParticleEffectPoolHolder>();
    ParticleEffectHolder harvestable;
    harvestable.layer = &SceneObject::Create("CommonLayer", &pools);
    harvestable.prefab = EffectTemplate("Sparkle");
    common_->commonEffectList = {harvestable};
    auto& holder = pools.AddComponent<GameEffectPoolHolder>();
    holder.preloadParticlePool = common_;
    holder.lavaSmokeEffectPool.layer = &SceneObject::Create("SmokeLayer", &pools);
    holder.lavaSmokeEffectPool.prefab = EffectTemplate("Smoke");
    holder.effectLayerParent = &SceneObject::Create("EffectLayer", &pools);
    holder.frostEffectLayer = &SceneObject::Create("FrostLayer", &pools);
    return holder;
  }
  int CommonCount() const { return common_->commonEffectList[0].EffectPool->Count(); }

  PreloadParticleEffectPoolHolder* common_ = nullptr;
  GameDataUndergroundGimmickData underground_;
  GameDataFarmGimmickData farm_;
  GameDataBeachGimmickData beach_;
};

}  // namespace

TEST_F(GameEffectPoolTest, InitialisingMakesTheInstanceAndDestroyingClearsIt) {
  EXPECT_EQ(GameEffectPoolHolder::Instance(), nullptr);
  GameEffectPoolHolder& first = MakeHolder();
  first.Initialize();
  EXPECT_EQ(GameEffectPoolHolder::Instance(), &first);
  ASSERT_NE(first.LavaSmokeEffectPool().EffectPool, nullptr);
  EXPECT_NE(first.ParticlePool()->GetPool(first.ParticlePool()->commonEffectList[0].prefab), nullptr);

  // A later stage scene's holder replaces it; the old one going leaves the new one.
  GameEffectPoolHolder& second = MakeHolder();
  second.Initialize();
  engine::Destroy(first.Object());
  Frames(1);
  EXPECT_EQ(GameEffectPoolHolder::Instance(), &second);
  engine::Destroy(second.Object());
  Frames(1);
  EXPECT_EQ(GameEffectPoolHolder::Instance(), nullptr);
}

TEST_F(GameEffectPoolTest, EachPlayFillsThePoolsOverFramesAndRemovesLooseEffects) {
  GameEffectPoolHolder& holder = MakeHolder();
  holder.threshold = 4;
  holder.Initialize();
  SceneObject& loose = SceneObject::Create("CoconutDust", holder.EffectLayerParent());
  engine::Ref<SceneObject> looseRef = &loose;

  StageData stage;
  stage.filedTileCount = 20;
  holder.SetUp(stage);
  EXPECT_EQ(CommonCount(), 4) << "threshold a frame";
  Frames(2);
  EXPECT_EQ(CommonCount(), 12);
  Frames(5);
  EXPECT_EQ(CommonCount(), 20);
  EXPECT_FALSE(looseRef) << "the last play's loose effects are gone";
  EXPECT_EQ(holder.LavaSmokeEffectPool().EffectPool->Count(), 0) << "a stage without hazards smokes nothing";

  // Rent and return: a retry tops the pool up to the count again.
  ParticleSyncSimulater& rented = common_->commonEffectList[0].EffectPool->Rent();
  EXPECT_TRUE(rented.Object().ActiveSelf());
  EXPECT_EQ(CommonCount(), 19);
  holder.SetUp(stage);
  Frames(2);
  EXPECT_EQ(CommonCount(), 20);
  common_->commonEffectList[0].EffectPool->ReturnObj(rented);
  EXPECT_EQ(CommonCount(), 21);
  EXPECT_FALSE(rented.Object().ActiveSelf());
}

TEST_F(GameEffectPoolTest, LavaSmokeIsPreloadedForStagesWhoseHazardsSmoke) {
  struct Case {
    const char* stage;
    std::vector<const GameDataGimmickDataBase*> gimmicks;
    int smoke;
  } cases[] = {
      {"no gimmick list", {}, 0},
      {"beach", {&beach_}, 0},
      {"underground", {&underground_}, 10},
      {"farm", {&farm_}, 10},
      {"a missing entry", {nullptr, &underground_}, 10},
  };
  for (const Case& c : cases) {
    GameEffectPoolHolder& holder = MakeHolder();
    holder.threshold = 5;
    holder.Initialize();
    StageData stage;
    stage.filedTileCount = 10;
    stage.gimmickDataList = c.gimmicks;
    holder.SetUp(stage);
    Frames(3);
    EXPECT_EQ(holder.LavaSmokeEffectPool().EffectPool->Count(), c.smoke) << c.stage;
    engine::Destroy(holder.Object());
    Frames(1);
  }
}

TEST_F(GameEffectPoolTest, ARetryRemovesTheLooseEffectsAndLeavesThePooledOnesToTheirPool) {
  GameEffectPoolHolder& holder = MakeHolder();
  // As in the stage scene: the smoke waits under the layer that each play sweeps.
  holder.lavaSmokeEffectPool.layer = holder.effectLayerParent;
  holder.threshold = 6;
  holder.Initialize();
  ParticleEffectPool& smoke = *holder.LavaSmokeEffectPool().EffectPool;
  StageData stage;
  stage.filedTileCount = 6;
  stage.gimmickDataList = {&underground_};
  holder.SetUp(stage);
  Frames(1);
  ASSERT_EQ(smoke.Count(), 6);

  // The first play ends with one puff still playing on the field and a loose effect beside it.
  engine::Ref<ParticleSyncSimulater> playing = &smoke.Rent();
  std::vector<engine::Ref<ParticleSyncSimulater>> parked;
  for (int i = 0; i < 5; ++i)
    parked.emplace_back(&smoke.Rent());
  for (const auto& p : parked)
    smoke.ReturnObj(*p);
  engine::Ref<SceneObject> loose = &SceneObject::Create("BoarBreak", holder.EffectLayerParent());

  holder.SetUp(stage);
  Frames(2);
  EXPECT_FALSE(loose);
  for (const auto& p : parked)
    EXPECT_TRUE(p) << "a parked effect stays in its pool";
  EXPECT_EQ(smoke.Count(), 6) << "topped up to the field tile count";
  ASSERT_TRUE(playing) << "a rented effect stays with its renter";
  smoke.ReturnObj(*playing);
  EXPECT_EQ(smoke.Count(), 7) << "and goes back to the pool when it is done";

  // The next play rents what the set-up made and makes nothing itself.
  const std::size_t objects = engine::ObjectTable::LiveCount();
  for (int i = 0; i < 7; ++i)
    smoke.Rent();
  EXPECT_EQ(engine::ObjectTable::LiveCount(), objects);
}

TEST_F(GameEffectPoolTest, PreloadingStopsWhenTheHolderGoes) {
  GameEffectPoolHolder& holder = MakeHolder();
  // Made outside the holder's object, the smoke outlives it and can be counted.
  holder.lavaSmokeEffectPool.layer = &SceneObject::Create("SmokeElsewhere");
  holder.Initialize();
  auto smoke = holder.LavaSmokeEffectPool().EffectPool;
  holder.SetUpUndergroundGimmickEffects(30);
  Frames(2);
  const int made = smoke->Count();
  EXPECT_GT(made, 0);
  EXPECT_LT(made, 30);
  engine::Destroy(holder.Object());
  Frames(5);
  EXPECT_EQ(smoke->Count(), made);
}

TEST_F(GameEffectPoolTest, ADirectorHolderShowsOneObjectAtATimeAndIgnoresIndicesOutsideIt) {
  auto& director = SceneObject::Create("Praise").AddComponent<DirectorHolder>();
  std::vector<SceneObject*> objects;
  for (const char* name : {"One", "Two", "Three"}) {
    objects.push_back(&SceneObject::Create(name));
    director.bindObjList.push_back(objects.back());
  }
  director.SetUp();
  for (SceneObject* o : objects)
    EXPECT_FALSE(o->ActiveSelf());
  director.Play(1);
  director.Play(3);
  director.Play(-1);
  EXPECT_FALSE(objects[0]->ActiveSelf());
  EXPECT_TRUE(objects[1]->ActiveSelf());
  EXPECT_FALSE(objects[2]->ActiveSelf());
  director.Play(0);
  EXPECT_TRUE(objects[0]->ActiveSelf() && objects[1]->ActiveSelf()) << "the others keep their state";
}
