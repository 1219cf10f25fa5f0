// The crop layer on the shipped farm field: growth and withering when a
// group is put down beside groups of its crop, fever and the blessing's cap,
// harvest to the order holder (thrown, or at once for withered crops), fever
// ripening, respawn beside grown neighbours, and a hazard's strike with the
// hit it leaves.

#include <gtest/gtest.h>

#include "engine/content/types.h"
#include "engine/render/camera.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/hiteffect/hit_effect_fixture.h"
#include "framework/layers/layer_fixture.h"
#include "framework/layers/pickup/pick_up_cell_data.h"

namespace {

using namespace layer_test;
using CorvatApp::HelperSproutlingEffectFlag;

class CropLayerTest : public ShippedLayerTest {};

// A lava pool centred on one cell whose square is the cells beside it: a
// group put down on the centre fills the free ones with its item.
class PoolStandIn : public engine::Component, public ISpawnAreaFiller {
 public:
  engine::Vec2i centre{0, 0};
  std::vector<engine::Vec2i> square;
  StageMapInfo* mapInfo = nullptr;
  void SetUp(StageMapInfo& info, FieldCreatorBase*) override { mapInfo = &info; }
  bool IsOnSpawnAreaEffect(const LinkedFieldCellData& group) const override {
    for (const FieldCellPtr& c : group)
      if (c->Offset() == centre) return true;
    return false;
  }
  OrderedSet<LinkedFieldCellData> ApplySpawnAreaEffect(const LinkedFieldCellData& group, engine::Vec2i putDownOffset,
                                                       bool) override {
    FieldCellDataMap& map = mapInfo->FieldDataMap();
    std::vector<FieldCellPtr> made;
    for (engine::Vec2i at : square) {
      if (!map.IsLocatableEmptyCell(at)) continue;
      made.push_back(std::make_shared<FieldCellData>(group.Item(), 1, at.x, at.y));
      map.SetData(at, made.back());
    }
    OrderedSet<LinkedFieldCellData> out;
    map.UpdateLink(putDownOffset);
    out.Add(map.GetLinkData(putDownOffset));
    for (const FieldCellPtr& c : made) {
      map.UpdateLink(c->Offset());
      out.Add(map.GetLinkData(c->Offset()));
    }
    return out;
  }
  static void Describe(engine::Describer<PoolStandIn>&) {}
};

// Put a tomato group of stage `moved` next to one of stage `still`, in
// normal play, fever or under the blessing.
TEST_F(CropLayerTest, PutDownGrowsTheGroupAndItsNeighboursByTheTable) {
  enum class Mode { Normal, Fever, Bless };
  struct Case {
    int moved;
    int still;
    Mode mode;
    int expected;  // 7: withered
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {1, 2, Mode::Normal, 3, {"SE_006", "SE_008"}}, {1, 6, Mode::Normal, 7, {"SE_006", "SE_020"}},
      {2, 4, Mode::Normal, 5, {"SE_006", "SE_008"}}, {3, 1, Mode::Fever, 3, {"SE_006", "SE_008"}},
      {3, 3, Mode::Bless, 3, {"SE_006", "SE_008"}},  {1, 1, Mode::Bless, 2, {"SE_006"}},
  };
  for (const Case& c : cases) {
    Play();
    gameData.FeverData().SetFeverMode(c.mode == Mode::Fever ? FeverModeData::Mode::Fever : FeverModeData::Mode::Normal);
    gameData.SetSproutlingEffectFlags(c.mode == Mode::Bless ? HelperSproutlingEffectFlag::GoddessBless
                                                            : HelperSproutlingEffectFlag::None);
    Draw({"......", ".m..s."}, {{'m', Crop("Tomato", c.moved)}, {'s', Crop("Tomato", c.still)}});
    records.sounds.clear();
    Move({1, 1}, {3, 1});
    const FieldItemData* expected = c.expected == 7 ? Withered() : Crop("Tomato", c.expected);
    EXPECT_EQ(ItemAt(3, 1), expected) << c.moved << "+" << c.still;
    EXPECT_EQ(ItemAt(4, 1), expected) << c.moved << "+" << c.still;
    EXPECT_EQ(mapInfo.FieldDataMap().GetLinkData({3, 1}), mapInfo.FieldDataMap().GetLinkData({4, 1}));
    EXPECT_EQ(records.sounds, c.sounds) << c.moved << "+" << c.still;
  }
}

TEST_F(CropLayerTest, LargeGroupsGrowAndAreHarvestedWithTheLargeSounds) {
  // A 2 x 2 block put beside a stage-2 pair ripens into a merged group with a large block.
  Draw({"mm....", "mm..ss"}, {{'m', Crop("Tomato", 1)}, {'s', Crop("Tomato", 2)}});
  Move({0, 0}, {2, 0});
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_007", "SE_009"}));
  EXPECT_EQ(StageAt(5, 1), 3);
  records.sounds.clear();
  layer->Harvest({2, 0}, 0);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_013"}));
  Seconds(6);
  EXPECT_EQ(std::count(records.sounds.begin(), records.sounds.end(), "SE_015"), 1);
  EXPECT_EQ(std::count(records.sounds.begin(), records.sounds.end(), "SE_014"), 2);
}

TEST_F(CropLayerTest, OtherCropsOrNoNeighboursLeaveTheGroupAsItIs) {
  Draw({"t.....", "...c.."}, {{'t', Crop("Tomato", 2)}, {'c', Crop("Carrot", 2)}});
  Move({0, 0}, {2, 1});
  EXPECT_EQ(ItemAt(2, 1), Crop("Tomato", 2));
  EXPECT_EQ(ItemAt(3, 1), Crop("Carrot", 2));
  EXPECT_NE(mapInfo.FieldDataMap().GetLinkData({2, 1}), mapInfo.FieldDataMap().GetLinkData({3, 1}));
  Move({2, 1}, {5, 5});
  EXPECT_EQ(ItemAt(5, 5), Crop("Tomato", 2));
  EXPECT_TRUE(records.sounds.empty());
}

TEST_F(CropLayerTest, GroupsConnectedThroughAGroupOfTheSameCropAllGrow) {
  // A touches the landing cell, B touches only A.
  Draw({"......", "m..A.B", "...AAB"}, {{'m', Crop("Tomato", 1)}, {'A', Crop("Tomato", 2)}, {'B', Crop("Tomato", 1)}});
  // A and B are one group already (same item): make B another stage.
  mapInfo.FieldDataMap().GetCell(1, 5)->SetItemData(Crop("Tomato", 1));
  mapInfo.FieldDataMap().GetCell(2, 5)->SetItemData(Crop("Tomato", 1));
  mapInfo.FieldDataMap().UpdateLink();
  mapInfo.FieldDataMap().UpdateRank();
  Move({0, 1}, {2, 1});
  for (engine::Vec2i c : {engine::Vec2i{2, 1}, {3, 1}, {3, 2}, {4, 2}, {5, 1}, {5, 2}})
    EXPECT_EQ(StageAt(c.x, c.y), 3) << c.x << "," << c.y;
}

TEST_F(CropLayerTest, WitheredCropsPutTogetherStayWitheredEvenInFever) {
  for (bool fever : {false, true}) {
    Play();
    gameData.FeverData().SetFeverMode(fever ? FeverModeData::Mode::Fever : FeverModeData::Mode::Normal);
    Draw({"w..w.."}, {{'w', Withered()}});
    Move({0, 0}, {2, 0});
    EXPECT_EQ(ItemAt(2, 0), Withered()) << fever;
    EXPECT_EQ(ItemAt(3, 0), Withered()) << fever;
    ASSERT_NE(ObjectAt(2, 0), nullptr);
  }
}

TEST_F(CropLayerTest, RipeGroupIsThrownToTheOrdersAndItsCellsRespawn) {
  // Two rank-1 ripe tomatoes, apart in rank, one group.
  Draw({"......", ".tt..."}, {{'t', Crop("Tomato", 3)}});
  ASSERT_TRUE(layer->IsHarvestable({1, 1}));
  std::vector<HarvestBatch> booked;
  std::vector<HarvestItemPtr> delivered;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) { booked.push_back(b); });
  auto got = gameData.Order().OnHarvest().Subscribe([&](const HarvestItemPtr& h) { delivered.push_back(h); });

  layer->Harvest({1, 1}, 0);
  ASSERT_EQ(booked.size(), 1u);
  EXPECT_EQ(booked[0].size(), 2u);
  EXPECT_TRUE(booked[0][0]->isThrowed);
  EXPECT_EQ(thrower->FlightCount(), 2u);
  EXPECT_EQ(thrower->Pool().RentedCount(), 2u);
  EXPECT_EQ(ItemAt(1, 1), nullptr);
  EXPECT_EQ(ObjectAt(1, 1), nullptr);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_012"}));
  ASSERT_NE(layer->Reserver(), nullptr);
  EXPECT_GE(layer->Reserver()->ReserveList().size(), 1u);

  Seconds(6);
  EXPECT_EQ(delivered.size(), 2u);
  EXPECT_EQ(thrower->FlightCount(), 0u);
  EXPECT_EQ(thrower->Pool().RentedCount(), 0u);
  EXPECT_EQ(std::count(records.sounds.begin(), records.sounds.end(), "SE_014"), 2);
}

TEST_F(CropLayerTest, WitheredGroupIsDeliveredAtOnceAndEarnsGrowingUpTooOnce) {
  Draw({"ww....", "......", "....w."}, {{'w', Withered()}});
  ASSERT_TRUE(layer->IsHarvestable({0, 0}));
  std::vector<HarvestItemPtr> delivered;
  auto got = gameData.Order().OnHarvest().Subscribe([&](const HarvestItemPtr& h) { delivered.push_back(h); });
  layer->Harvest({0, 0}, 0);
  ASSERT_EQ(delivered.size(), 2u);
  EXPECT_FALSE(delivered[0]->isThrowed);
  EXPECT_EQ(thrower->FlightCount(), 0u);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_060"}));
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  layer->Harvest({4, 2}, 0);
  EXPECT_EQ(records.unlockedBy, (std::vector<std::pair<StageAchievement, int>>{{StageAchievement::GrowingUpToo, 0}}));
}

TEST_F(CropLayerTest, FeverRipensEveryCropButTheWithered) {
  Draw({"t.c.w", "p...."},
       {{'t', Crop("Tomato", 1)}, {'c', Crop("Carrot", 5)}, {'w', Withered()}, {'p', Crop("Pumpkin", 2)}});
  layer->OnFever();
  for (engine::Vec2i c : {engine::Vec2i{0, 0}, {2, 0}, {0, 1}}) {
    const auto* crop = dynamic_cast<const FieldItemCrop*>(ItemAt(c.x, c.y));
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop, crops->GetHarvestableCropItem(crop->GetCropType()));
  }
  EXPECT_EQ(ItemAt(4, 0), Withered());
}

TEST_F(CropLayerTest, FrozenCropIsNotHarvestable) {
  Draw({"t"}, {{'t', Crop("Tomato", 4)}});
  EXPECT_TRUE(layer->IsHarvestable({0, 0}));
  mapInfo.FieldDataMap().GetCell(0, 0)->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
  EXPECT_FALSE(layer->IsHarvestable({0, 0}));
  EXPECT_FALSE(layer->IsHarvestable({5, 5}));
}

TEST_F(CropLayerTest, RespawnBesideAGrownGroupComesUpAtItsStage) {
  // Fill the whole layout but one cell, which has a stage-5 group of each of
  // the first farm's ordered crops beside it: the respawn must land there.
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  const FieldItemData* rock = db->Load<FieldItemData>("Game/Items/Obstacles/BigRock");
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (map.IsLocatable({x, y})) map.SetData(y, x, std::make_shared<FieldCellData>(rock, 1, x, y));
    }
  }
  map.RemoveCellData(5, 5);
  map.SetData(5, 6, std::make_shared<FieldCellData>(Crop("Tomato", 5), 1, 6, 5));
  map.SetData(5, 4, std::make_shared<FieldCellData>(Crop("Carrot", 5), 1, 4, 5));
  map.UpdateLink();
  map.UpdateRank();

  auto freed = std::make_shared<FieldCellData>(Crop("Tomato", 3), 1, 0, 0);
  layer->ReserveRespawn(std::span<const FieldCellPtr>(&freed, 1));
  ASSERT_EQ(layer->Reserver()->ReserveList().size(), 1u);
  const auto* young = dynamic_cast<const FieldItemCrop*>(layer->Reserver()->ReserveList()[0].item);
  ASSERT_NE(young, nullptr);
  EXPECT_EQ(young->GrowthStage(), 1);
  for (int i = 0; i < 600 && !map.GetCell(5, 5); ++i) {
    Frames(1);
    layer->Reserver()->CheckRespawn();
  }
  ASSERT_NE(map.GetCell(5, 5), nullptr);
  EXPECT_EQ(StageAt(5, 5), 5);
  const engine::Vec2i friendCell =
      young->GetCropType() == CropType::Crop_01 ? engine::Vec2i{6, 5} : engine::Vec2i{4, 5};
  EXPECT_EQ(map.GetLinkData({5, 5}), map.GetLinkData(friendCell));
}

TEST_F(CropLayerTest, GroupPutDownOnALavaPoolFillsItThenTakesItsNeighboursStageAndOneMore) {
  engine::Types::AddComponent<PoolStandIn>("PoolStandIn");
  auto& pool = layer->Object().AddComponent<PoolStandIn>();
  pool.centre = {4, 4};
  pool.square = {{5, 4}, {3, 4}};
  layer->spawnEffectApplyer = &pool;
  // Pools are filled on underground stages only.
  auto& underground = engine::SceneObject::Create("Underground").AddComponent<UndergroundFieldGimmickLayer>();
  Play();
  // A stage-4 tomato beside the square's right cell.
  Draw({"t", "", "", "", "......s"}, {{'t', Crop("Tomato", 1)}, {'s', Crop("Tomato", 4)}});
  Move({0, 0}, {4, 4});
  for (int x : {3, 4, 5, 6})
    EXPECT_EQ(StageAt(x, 4), 5) << x;
  EXPECT_EQ(mapInfo.FieldDataMap().GetLinkData({3, 4}), mapInfo.FieldDataMap().GetLinkData({6, 4}));
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_006", "SE_008"}));
  layer->spawnEffectApplyer = nullptr;
  engine::Destroy(underground.Object());
}

// Each hazard leaves its own puff on the struck block, scaled by the rank,
// before the block goes; lava also hisses.
TEST_F(CropLayerTest, StruckCropShowsTheHazardsHitThenGoesAndComesBackButAnUnbreakableOneStays) {
  using T = GameDataGimmickDataBase::GimmickType;
  hit_test::EffectPools pools;
  engine::SceneObject::Create("Camera").AddComponent<engine::Camera>().Object().SetPosition({1, 6, -3});
  struct Case {
    T type;
    bool smoke;
    std::vector<std::string> sounds;
  };
  for (const Case& c : {Case{T::Boar, false, {}}, Case{T::Coconut, false, {}}, Case{T::Lava, true, {"SE_069"}}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Play();
    Draw({"tt", "tt"}, {{'t', Crop("Tomato", 2)}});
    FieldGameObject* crop = ObjectAt(0, 0);
    ASSERT_NE(crop, nullptr);
    ASSERT_EQ(crop->Rank(), 2);
    const engine::Vec3 at = crop->Object().Position();
    const std::size_t before = pools.Live().size();
    records.sounds.clear();
    // Coming from the block's left.
    layer->ApplyGimmick(hit_test::Affecter(c.type), {1, 1}, at - engine::Vec3(1, 0, 0));

    const std::vector<engine::SceneObject*> live = pools.Live();
    ASSERT_EQ(live.size(), before + 1) << "one puff for the struck block";
    engine::SceneObject& puff = *live.back();
    EXPECT_NEAR(glm::distance(puff.Position(), at), 0.0f, 1e-5f);
    EXPECT_EQ(puff.GetComponent<HitEffectParticle>() == nullptr, c.smoke) << "lava smokes; boars and coconuts hit";
    // The code-made hit is at half scale, the smoke at full: doubled for a rank-2 block.
    EXPECT_EQ(puff.LocalScale(), engine::Vec3(c.smoke ? 2.0f : 1.0f));
    if (!c.smoke) {
      // Both face the camera; a boar's is rolled a quarter turn away from the left.
      auto& probe = engine::SceneObject::Create("Probe").AddComponent<CorvatApp::BillBoard>();
      probe.Object().SetPosition(at);
      probe.Look(engine::Vec3{0}, false);
      engine::Quat expected = probe.Object().Rotation();
      if (c.type == T::Boar) expected = expected * engine::EulerToQuat({0, -180, 90});
      EXPECT_NEAR(std::abs(glm::dot(puff.Rotation(), expected)), 1.0f, 1e-4f);
      engine::Destroy(probe.Object());
    }
    EXPECT_EQ(records.sounds, c.sounds);
    for (engine::Vec2i cell : {engine::Vec2i{0, 0}, {1, 0}, {0, 1}, {1, 1}})
      EXPECT_EQ(ItemAt(cell.x, cell.y), nullptr);
    EXPECT_GE(layer->Reserver()->ReserveList().size(), 1u);
  }
  Seconds(1);
  EXPECT_EQ(pools.HitPool().Count(), 2) << "the hits went back once their particles died";

  // A crop that hazards cannot break shows the strike but keeps its cell, and nothing is booked to come back.
  Play();
  Draw({"", "", "..c"}, {{'c', Crop("Carrot", 1)}});
  const std::size_t reserved = layer->Reserver()->ReserveList().size();
  FieldItemCrop hard;
  hard.typeData = Crop("Carrot", 1)->TypeData();
  hard.growthStage = 1;
  hard.isBreakable = false;
  mapInfo.FieldDataMap().GetCell(2, 2)->SetItemData(&hard);
  mapInfo.FieldDataMap().UpdateLink();
  mapInfo.FieldDataMap().UpdateRank();
  records.sounds.clear();
  const std::size_t puffs = pools.Live().size();
  layer->ApplyGimmick(hit_test::Affecter(T::Lava), {2, 2}, {0, 0, 0});
  EXPECT_EQ(pools.Live().size(), puffs + 1);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_069"}));
  EXPECT_EQ(ItemAt(2, 2), &hard);
  EXPECT_EQ(layer->Reserver()->ReserveList().size(), reserved);
}

}  // namespace
