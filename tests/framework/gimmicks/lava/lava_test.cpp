// The underground layer's own rules on a small field: which interval row a
// player count takes, where a lava lands on its mask and where it lands
// without one; and the lava pools' pictures: which template a size takes,
// when a picture fades, and how overlapping pools and early ends clear them.

#include <gtest/gtest.h>

#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/content/types.h"
#include "engine/physics/collider.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_layout_data.h"
#include "framework/gimmicks/lava/field_gimmick_lava.h"
#include "framework/gimmicks/lava/field_gimmick_lava_effect.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp::Harvest;

class LavaTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db->BundleDirectory() + "/");
    // A 10 x 8 field at tile (-5, -4), every cell locatable.
    stageData.size = {10, 8, 0};
    stageData.position = {-5, -4, 0};
    layout.position = stageData.position;
    layout.size = stageData.size;
    layout.layoutData.Create(10, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x)
        layout.layoutData.SetItem(y, x, true);
    stageData.layoutData = &layout;
    lava.gimmickTimeDataList = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}}};
    lava.spawnRate = {{3, 1}};
    stageData.gimmickDataList = {&lava};
    stage = &engine::SceneObject::Create("Stage").AddComponent<Stage>();
    stage->MapInfo().SetUp({0, 0, 0}, stageData);
    layer = &engine::SceneObject::Create("Underground").AddComponent<UndergroundFieldGimmickLayer>();
    layer->patternDataArray = {{3, db->Load<BlockPatternData>("Game/Gimmicks/LavaPatterns/Lava3")}};
  }
  void SetUpLayer(int players) {
    gameData.SetUp(stageData, players);
    layer->SetUp(gameData, *stage, nullptr);
  }

  engine::ContentDatabase* db = nullptr;
  StageData stageData;
  StageLayoutData layout;
  GameDataUndergroundGimmickData lava;
  GameData gameData;
  Stage* stage = nullptr;
  UndergroundFieldGimmickLayer* layer = nullptr;
};

TEST_F(LavaTest, EachPlayerCountTakesItsIntervalRowAndALayerWithoutLavaStaysHiddenButRegistered) {
  for (int players : {1, 2, 3, 4}) {
    SCOPED_TRACE(players);
    SetUpLayer(players);
    ASSERT_TRUE(layer->IsActive());
    EXPECT_FLOAT_EQ(layer->GimmickTimeData().spawnIntervalMin, 2.0f * static_cast<float>(players) - 1);
    for (int i = 0; i < 50; ++i) {
      const float t = layer->GetSpawnInterval();
      ASSERT_GE(t, 2.0f * static_cast<float>(players) - 1);
      ASSERT_LE(t, 2.0f * static_cast<float>(players));
    }
  }
  stageData.gimmickDataList.clear();
  SetUpLayer(1);
  EXPECT_FALSE(layer->IsActive());
  EXPECT_FALSE(layer->Object().ActiveSelf());
  EXPECT_FALSE(UndergroundFieldGimmickLayer::IsNullInstance());
  EXPECT_TRUE(layer->CanPutDown(PickUpCellData{}, {0, 0}));
}

TEST_F(LavaTest, ALavaLandsWhereItsWholeSquareIsOnTheMaskAndCentredOnIt) {
  // A mask of its own position, one tile right and one up of the field's
  // corner, on which only the 3 x 3 square at mask cell (4, 2) lands.
  SpawnableMapData& mask = stageData.spawnableMapListData.lavaMap;
  mask.position = {-4, -3, 0};
  mask.Create(8, 6);
  for (int y = 2; y < 5; ++y)
    for (int x = 4; x < 7; ++x)
      mask.SetItem(y, x, true);
  mask.SetItem(0, 0, true);  // a lone landing cell: too small for the square
  SetUpLayer(1);
  const BlockPatternData* square = layer->GetPattern(3);
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(layer->GetPattern(5), nullptr);
  for (int i = 0; i < 20; ++i) {
    const auto corner = layer->GetRandomOffsetFromMap(*square);
    ASSERT_TRUE(corner);
    // Mask (4, 2) is grid (5, 3); the lava's centre is one cell further each way.
    EXPECT_EQ(*corner, engine::Vec2i(5, 3));
  }
  // Markers over the 3 x 3 square round the centre, from the top right.
  const std::vector<engine::Vec3> markers = layer->SpawnGuide({6, 4}, 1);
  ASSERT_EQ(markers.size(), 9u);
  EXPECT_EQ(markers.front(), stage->MapInfo().OffsetToPos({7, 5}, 1));
  EXPECT_EQ(markers.back(), stage->MapInfo().OffsetToPos({5, 3}, 1));

  // A mask with no landing cell for the square gives nothing.
  mask.SetItem(3, 5, false);
  SetUpLayer(1);
  EXPECT_FALSE(layer->GetRandomOffsetFromMap(*square));
}

// Whoever the burning ground touches is stunned once per contact, from the ground.
class Stunnable : public engine::Component, public ICollisionGimmickApplyer {
 public:
  std::vector<std::pair<GameDataGimmickDataBase::GimmickType, engine::Vec3>> hits;
  GimmickEffectType effect = GimmickEffectType::Stun;
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec3 from) override {
    hits.emplace_back(affecter.GimmickType(), from);
    effect = affecter.EffectType();
  }
  static void Describe(engine::Describer<Stunnable>&) {}
};

TEST_F(LavaTest, TheBurningGroundStunsWhatItTouchesOncePerContactAndNothingElse) {
  engine::Types::AddComponent<Stunnable>("LavaTestStunnable");
  auto& ground = engine::SceneObject::Create("Ground");
  ground.SetPosition({1, 0, 2});
  auto& zone = ground.AddComponent<engine::BoxCollider>();
  zone.SetTrigger(true);
  zone.SetSize({1.5f, 0.6f, 1.5f});
  ground.AddComponent<FieldGimmickLavaGroundCollision>();
  auto& player = engine::SceneObject::Create("Player");
  player.SetPosition({5, 0, 5});
  player.AddComponent<engine::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
  auto& stunned = player.AddComponent<Stunnable>();
  auto& stone = engine::SceneObject::Create("Stone");  // nothing to stun: ignored
  stone.SetPosition({1, 0, 2});
  stone.AddComponent<engine::BoxCollider>();
  Frames(3);
  EXPECT_TRUE(stunned.hits.empty());
  player.SetPosition({1.3f, 0, 2.2f});
  Frames(6);
  ASSERT_EQ(stunned.hits.size(), 1u);
  EXPECT_EQ(stunned.hits[0].first, GameDataGimmickDataBase::GimmickType::Lava);
  EXPECT_EQ(stunned.effect, GimmickEffectType::Stun);
  EXPECT_EQ(stunned.hits[0].second, engine::Vec3(1, 0, 2));
  player.SetPosition({5, 0, 5});
  Frames(3);
  player.SetPosition({1, 0, 2});
  Frames(3);
  EXPECT_EQ(stunned.hits.size(), 2u);
}

class LavaPoolTest : public LavaTest {
 protected:
  void SetUp() override {
    LavaTest::SetUp();
    pools.SetUp(stageData, stage->MapInfo().FieldDataMap());
    auto& obj = engine::SceneObject::Create("Pools");
    spawner = &obj.AddComponent<FieldGimmickLavaEffectSpawner>();
    spawner->effectPrefab_3.objectTemplate = db->LoadTemplate("Templates/Gimmicks/Lava/LavaPool_3");
    spawner->effectPrefab_5.objectTemplate = db->LoadTemplate("Templates/Gimmicks/Lava/LavaPool_5");
    spawner->Initialize(stage->MapInfo(), pools);
  }
  void Age(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      FieldSpawnEffectMapUpdater::Step(pools, 1.0f / 60);
      Frames(1);
    }
  }
  float AlphaOf(const FieldGimmickLavaEffectSpawner::EffectData& e) {
    return e.effectObj->Object().GetComponent<CorvatApp::SpriteAlphaController>()->CurrentAlpha();
  }

  FieldSpawnEffectMap pools;
  FieldGimmickLavaEffectSpawner* spawner = nullptr;
};

TEST_F(LavaPoolTest, SmallPoolsTakeTheSmallPictureAndEachFadesOutJustBeforeItsAreaEnds) {
  struct Case {
    int size;
    const char* picture;
  };
  for (Case c : {Case{1, "LavaPool_3"}, Case{3, "LavaPool_3"}, Case{4, "LavaPool_5"}, Case{5, "LavaPool_5"}}) {
    SCOPED_TRACE(c.size);
    spawner->SpawnEffectArea({4, 4}, {0, 0.7f, 0}, c.size, 20);
    ASSERT_EQ(spawner->EffectDataList().size(), 1u);
    EXPECT_EQ(spawner->EffectDataList()[0].effectObj->Object().Name(), c.picture);
    EXPECT_FLOAT_EQ(spawner->EffectDataList()[0].effectObj->Object().LocalPosition().y, 0);
    spawner->SetUp();
    pools.SetUp(stageData, stage->MapInfo().FieldDataMap());
    Frames(1);
  }

  spawner->SpawnEffectArea({4, 4}, {0, 0, 0}, 3, 20);
  engine::Ref<engine::SceneObject> picture = &spawner->EffectDataList()[0].effectObj->Object();
  Age(0.6f);
  EXPECT_FLOAT_EQ(AlphaOf(spawner->EffectDataList()[0]), 1);
  // The molten blobs fade in with the crust through their tint.
  const auto& faders = spawner->EffectDataList()[0].effectObj->faders;
  ASSERT_FALSE(faders.empty());
  for (const auto& f : faders)
    EXPECT_FLOAT_EQ(f->CurrentColor().a, 1);
  // The steam takes its spawner's place a second in, under the pool.
  EXPECT_EQ(picture->Find("LavaPoolSteam"), nullptr);
  Age(0.5f);
  EXPECT_NE(picture->Find("LavaPoolSteam"), nullptr);
  EXPECT_EQ(picture->Find("SteamSpawner"), nullptr);
  Age(18.3f);  // 19.4 s: still shown
  ASSERT_EQ(spawner->EffectDataList().size(), 1u);
  EXPECT_TRUE(pools.IsExsists(4, 4));
  Age(0.2f);  // 19.6 s: fading out, the area still live
  EXPECT_TRUE(spawner->EffectDataList().empty());
  EXPECT_TRUE(picture);
  EXPECT_TRUE(pools.IsExsists(4, 4));
  Age(0.5f);  // 20.1 s: both gone
  EXPECT_FALSE(picture);
  EXPECT_FALSE(pools.IsExsists(4, 4));
}

TEST_F(LavaPoolTest, ANewPoolClearsTheOnesItOverlapsAndAnEarlyEndFadesFromWhereTheFadeInGot) {
  spawner->SpawnEffectArea({2, 4}, {0, 0, 0}, 3, 20);
  spawner->SpawnEffectArea({6, 4}, {0, 0, 0}, 3, 20);
  spawner->SpawnEffectArea({8, 1}, {0, 0, 0}, 1, 20);
  Age(0.2f);
  const float halfIn = AlphaOf(spawner->EffectDataList()[0]);
  EXPECT_GT(halfIn, 0.2f);
  EXPECT_LT(halfIn, 0.6f);
  engine::Ref<engine::SceneObject> left = &spawner->EffectDataList()[0].effectObj->Object();
  // A 5 x 5 pool at (4, 4) reaches both 3 x 3 pools, not the single cell.
  spawner->SpawnEffectArea({4, 4}, {0, 0, 0}, 5, 20);
  ASSERT_EQ(spawner->EffectDataList().size(), 2u);
  EXPECT_EQ(spawner->EffectDataList()[0].offset, engine::Vec2i(8, 1));
  EXPECT_EQ(spawner->EffectDataList()[1].offset, engine::Vec2i(4, 4));
  ASSERT_TRUE(left);
  // The fade-out starts from the alpha the fade-in reached and never climbs.
  auto* sprites = left->GetComponent<CorvatApp::SpriteAlphaController>();
  float last = sprites->CurrentAlpha();
  EXPECT_LE(last, halfIn + 0.02f);
  for (int i = 0; i < 20 && left; ++i) {
    Frames(1);
    if (!left) break;
    EXPECT_LE(sprites->CurrentAlpha(), last + 1e-4f);
    last = sprites->CurrentAlpha();
  }
  Frames(20);
  EXPECT_FALSE(left);
  EXPECT_FALSE(pools.IsExsists(4, 1));
  EXPECT_TRUE(pools.IsExsists(4, 2));  // under the new one
}

}  // namespace
