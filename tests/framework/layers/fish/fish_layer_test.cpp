// The fish layer on the shipped fish beach: spreading and merging when a
// group is put down, waiting and escape, harvests on the field and of carried
// groups, respawns (in fever too), hazards and the fever fill.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "framework/field/items/item_data_utility.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/layers/fish/fish_fixture.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/field/stage_layer_holder.h"
#include "framework/stage/orders/game_order_holder.h"
#include "framework/stage/orders/order_list_data.h"

namespace {

using namespace fish_test;
using CorvatApp::HelperSproutlingEffectFlag;

class FishLayerTest : public ShippedFishTest {};

struct Affecter : IGimmickAffecter {
  explicit Affecter(GameDataGimmickDataBase::GimmickType t) : type(t) {}
  GameDataGimmickDataBase::GimmickType GimmickType() const override { return type; }
  GimmickEffectType EffectType() const override { return GimmickEffectType::Stun; }
  GameDataGimmickDataBase::GimmickType type;
};

// Each case: the field, the move, what stands at the checked cells after, and the sounds.
TEST_F(FishLayerTest, PutDownSpreadsFishAndRestartsTheWholeGroup) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    engine::Vec2i from, to;
    std::vector<std::pair<engine::Vec2i, const char*>> expect;  // cell, item name
    std::vector<std::string> sounds;
    bool timersReset;
  };
  const Case cases[] = {
      {"empty beside filled",
       {"ee.....", ".....t."},
       {0, 0},
       {3, 1},
       {{{3, 1}, "Tuna"}, {{4, 1}, "Tuna"}},
       {"SE_006", "SE_010"},
       true},
      // The filled cell with the smallest x, among those the largest y, gives its fish.
      {"empty between two fish",
       {"e......", "....t..", "...e.s.", "....s.."},
       {0, 0},
       {4, 2},
       {{{4, 2}, "RedSnapper"}, {{3, 2}, "RedSnapper"}},
       {"SE_006", "SE_010"},
       true},
      {"filled beside an empty group",
       {"r......", "....ee.", "......."},
       {0, 0},
       {3, 1},
       {{{3, 1}, "RainbowTrout"}, {{4, 1}, "RainbowTrout"}, {{5, 1}, "RainbowTrout"}},
       {"SE_006", "SE_010"},
       true},
      {"touching nothing", {"t......", "......."}, {0, 0}, {4, 1}, {{{4, 1}, "Tuna"}}, {}, false},
      {"same fish beside",
       {"t......", "...t..."},
       {0, 0},
       {4, 1},
       {{{4, 1}, "Tuna"}, {{3, 1}, "Tuna"}},
       {"SE_006", "SE_010"},
       true},
  };
  for (const Case& c : cases) {
    Play();
    Draw(c.rows, Tanks());
    for (const LinkedFieldCellPtr& g : mapInfo.FieldDataMap().LinkList())
      FishCellUtility::SetFishData(g->Cells(), FishCellData::State::Harvestable, 4.0f);
    records.sounds.clear();
    Move(c.from, c.to);
    for (const auto& [at, name] : c.expect)
      EXPECT_EQ(ItemAt(at.x, at.y), Item(name)) << c.name << " at " << at.x << "," << at.y;
    EXPECT_EQ(records.sounds, c.sounds) << c.name;
    const LinkedFieldCellPtr group = mapInfo.FieldDataMap().GetLinkData(c.to);
    ASSERT_NE(group, nullptr) << c.name;
    for (const FieldCellPtr& cell : *group)
      EXPECT_EQ(AsFishCell(cell)->ElapsedTime, c.timersReset ? 0.0f : 4.0f) << c.name;
  }
}

TEST_F(FishLayerTest, TankFilledBySpreadingStillComesBackEmpty) {
  Draw({"e......", "...t..."}, Tanks());
  Move({0, 0}, {4, 1});
  ASSERT_EQ(ItemAt(4, 1), Item("Tuna"));
  EXPECT_EQ(CellAt(4, 1)->BaseItem, Empty());
  EXPECT_EQ(CellAt(3, 1)->BaseItem, Item("Tuna"));
}

TEST_F(FishLayerTest, DifferentFishLinkInOneGroupButRankOnlyWithTheirOwn) {
  Draw({"tt.", "tts"}, Tanks());
  const LinkedFieldCellPtr group = mapInfo.FieldDataMap().GetLinkData({0, 0});
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->size(), 5u);
  ASSERT_EQ(group->RankBindData.size(), 2u);
  std::vector<HarvestBatch> booked;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) { booked.push_back(b); });
  layer->Harvest({2, 1}, 0);
  ASSERT_EQ(booked.size(), 1u);
  std::set<const FieldItemData*> kinds;
  for (const HarvestItemPtr& h : booked[0])
    kinds.insert(h->item);
  EXPECT_EQ(kinds, (std::set<const FieldItemData*>{Item("Tuna"), Item("RedSnapper")}));
  EXPECT_EQ(records.sounds.back(), "SE_013");
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  EXPECT_EQ(TankAt(0, 0), nullptr);
}

TEST_F(FishLayerTest, FilledGroupWaitsWarnsAndEscapesWhole) {
  // The tuna pair: one cell has waited longer; the empty tanks never age.
  Draw({"tt..ee", "......"}, Tanks());
  const auto time = Updater().FishTimeData();
  ASSERT_GT(time.EscapeTime, time.WarningTime);
  CellAt(1, 0)->ElapsedTime = time.WarningTime;
  Updater().UpdateFrame(0.1f);
  // The warning follows the block's anchor, which has not waited that long yet.
  EXPECT_FALSE(TankAt(0, 0)->IsWarning());
  CellAt(0, 0)->ElapsedTime = time.WarningTime;
  Updater().UpdateFrame(0.1f);
  EXPECT_TRUE(TankAt(0, 0)->IsWarning());
  EXPECT_TRUE(TankAt(0, 0)->IsHarvestable());
  EXPECT_EQ(Pending(), 0u);

  records.sounds.clear();
  CellAt(1, 0)->ElapsedTime = time.EscapeTime - 0.05f;
  Updater().UpdateFrame(0.1f);
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  EXPECT_EQ(ItemAt(1, 0), nullptr);
  EXPECT_EQ(mapInfo.FieldObjMap().GetCell(0, 0), nullptr);
  EXPECT_TRUE(records.sounds.empty());
  EXPECT_GE(Pending(), 1u);
  EXPECT_EQ(CellAt(4, 0)->ElapsedTime, 0.0f);
  EXPECT_NE(ItemAt(4, 0), nullptr);
}

TEST_F(FishLayerTest, NothingAgesInFeverUnderTheBlessingWhileFrozenOrHeld) {
  enum class Why { Fever, Bless, Frozen, Held, None };
  for (Why why : {Why::Fever, Why::Bless, Why::Frozen, Why::Held, Why::None}) {
    Play();
    Draw({"t."}, Tanks());
    gameData.FeverData().SetFeverMode(why == Why::Fever ? FeverModeData::Mode::Fever : FeverModeData::Mode::Normal);
    gameData.SetSproutlingEffectFlags(why == Why::Bless ? HelperSproutlingEffectFlag::GoddessBless
                                                        : HelperSproutlingEffectFlag::None);
    if (why == Why::Frozen) CellAt(0, 0)->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
    if (why == Why::Held) CellAt(0, 0)->FishState = FishCellData::State::OnHarvest;
    Updater().UpdateFrame(0.5f);
    EXPECT_EQ(CellAt(0, 0)->ElapsedTime, why == Why::None ? 0.5f : 0.0f) << static_cast<int>(why);
  }
}

TEST_F(FishLayerTest, HarvestsBookTheOrdersAndReserveRespawns) {
  // On the field: one shared delay for the whole group.
  Draw({"ttt.", "....", "rr.s"}, Tanks());
  ASSERT_TRUE(layer->IsHarvestable({0, 0}));
  layer->Harvest({0, 0}, 0);
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  EXPECT_EQ(thrower->FlightCount(), 3u);
  ASSERT_EQ(Pending(), layer->fishReserver->ReserveList().size());
  std::set<float> delays;
  for (const auto& r : layer->fishReserver->ReserveList())
    delays.insert(r.leftTime);
  EXPECT_EQ(delays.size(), 1u);
  EXPECT_GE(*delays.begin(), timeData->FishRespawnTimeMin());
  EXPECT_LE(*delays.begin(), timeData->FishRespawnTimeMax());

  // Carried: every block its own delay.
  Play();
  Draw({"rsr.", "....", "...."}, Tanks());
  player->SetPosition(mapInfo.OffsetToPos({0, 0}, 1));
  pickUp->PickUp(fieldStage, {0, 0});
  ASSERT_EQ(pickUp->PickUpData().BindData.size(), 3u);
  layer->HarvestPickUpObject(pickUp->PickUpData(), 0);
  delays.clear();
  for (const auto& r : layer->fishReserver->ReserveList())
    delays.insert(r.leftTime);
  EXPECT_EQ(layer->fishReserver->ReserveList().size(), 3u);
  EXPECT_EQ(delays.size(), 3u);
  EXPECT_EQ(records.sounds.back(), "SE_012");
}

TEST_F(FishLayerTest, EmptyTanksAreNeitherHarvestableNorHeldTanksLiftable) {
  Draw({"ee.t"}, Tanks());
  EXPECT_FALSE(layer->IsHarvestable({0, 0}));
  EXPECT_FALSE(layer->IsHarvestable({2, 0}));
  EXPECT_TRUE(layer->IsHarvestable({3, 0}));
  CellAt(3, 0)->SetFreezeCondition(FreezeCondition::State::Frozen_Fully);
  EXPECT_FALSE(layer->IsHarvestable({3, 0}));
  EXPECT_TRUE(layer->CanPickUp(*CellAt(0, 0)));
  CellAt(0, 0)->FishState = FishCellData::State::OnHarvest;
  EXPECT_FALSE(layer->CanPickUp(*CellAt(0, 0)));
}

TEST_F(FishLayerTest, RespawnLinksWithOlderTanksAndFillsInFever) {
  // Every cell but one holds an empty tank: the respawn lands in the hole and
  // joins the old group, whose waiting starts afresh.
  std::vector<std::string> rows(10, std::string(12, 'e'));
  rows[5][5] = '.';
  Draw(rows, Tanks());
  CellAt(1, 1)->ElapsedTime = 3;
  FishReserveData data;
  data.Add(Empty(), 1);
  layer->fishReserver->Reserve(data);
  ASSERT_EQ(Pending(), 1u);
  for (int i = 0; i < 400 && Pending() > 0; ++i) {
    Frames(1);
    layer->fishReserver->CheckRespawn();
  }
  ASSERT_EQ(Pending(), 0u);
  ASSERT_NE(CellAt(5, 5), nullptr);
  EXPECT_EQ(mapInfo.FieldDataMap().GetLinkData({5, 5}), mapInfo.FieldDataMap().GetLinkData({1, 1}));
  EXPECT_EQ(CellAt(1, 1)->ElapsedTime, 0.0f);

  // In fever an empty tank comes back with a fish the orders ask for.
  Play();
  gameData.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  layer->fishReserver->Reserve(data);
  for (int i = 0; i < 400 && Pending() > 0; ++i) {
    Frames(1);
    layer->fishReserver->CheckRespawn();
  }
  ASSERT_EQ(Pending(), 0u);
  int filled = 0;
  for (const LinkedFieldCellPtr& g : mapInfo.FieldDataMap().LinkList())
    filled += ItemDataUtility::IsHarvestable(g->Item()) ? 1 : 0;
  EXPECT_EQ(filled, 1);
}

TEST_F(FishLayerTest, HazardsBreakTanksAndOnlyBrokenTanksComeBack) {
  using G = GameDataGimmickDataBase::GimmickType;
  Draw({"t..r"}, Tanks());
  layer->ApplyGimmick(Affecter(G::Coconut), {0, 0}, {});
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  EXPECT_EQ(TankAt(0, 0), nullptr);
  EXPECT_EQ(Pending(), 1u);
  layer->ApplyGimmick(Affecter(G::Lava), {3, 0}, {});
  EXPECT_EQ(ItemAt(3, 0), nullptr);
  EXPECT_EQ(records.sounds.back(), "SE_069");
  EXPECT_EQ(Pending(), 2u);

  // An unbreakable tank stands, so it frees nothing to respawn.
  FieldItemFish sturdy;
  sturdy.typeData = Item("Tuna")->TypeData();
  sturdy.isBreakable = false;
  Play();
  Draw({"u"}, {{'u', &sturdy}});
  layer->ApplyGimmick(Affecter(G::Boar), {0, 0}, {-1, 0, 0});
  EXPECT_EQ(ItemAt(0, 0), &sturdy);
  EXPECT_EQ(Pending(), 0u);
}

TEST_F(FishLayerTest, FeverFillsEmptyGroupsAndRestartsFilledOnes) {
  Draw({"ee..t", "e...."}, Tanks());
  CellAt(4, 0)->ElapsedTime = 5;
  layer->OnFever();
  const FieldItemData* fish = ItemAt(0, 0);
  ASSERT_TRUE(ItemDataUtility::IsHarvestable(fish));
  EXPECT_EQ(ItemAt(1, 0), fish);
  EXPECT_EQ(ItemAt(0, 1), fish);
  EXPECT_EQ(CellAt(4, 0)->ElapsedTime, 0.0f);
  // The fish is one the orders of the next rank ask for.
  bool asked = false;
  for (const auto& set : stage->orderListData->orderSetList)
    for (const auto& o : set.orders)
      asked |= o.item == fish->TypeData();
  EXPECT_TRUE(asked);
}

// An empty tank put down on a lava pool's centre fills the pool's square with
// tanks of their own timers; beside a tuna they all take its fish.
TEST_F(FishLayerTest, ALavaPoolFilledWithTanksSpreadsTheFishBesideIt) {
  FieldSpawnEffectMap pools;
  pools.SetUp(*stage, mapInfo.FieldDataMap());
  mapInfo.SetSpawnEffectMap(&pools);
  layer->SetUp(gameData, mapInfo);
  Draw({"e.......", "........", "........", "........", ".......t"}, Tanks());
  pools.AddEffect({5, 3}, 3, 10, 1);
  records.sounds.clear();
  Move({0, 0}, {5, 3});
  for (int y = 2; y <= 4; ++y) {
    for (int x = 4; x <= 6; ++x) {
      EXPECT_EQ(ItemAt(x, y), Item("Tuna")) << x << "," << y;
      ASSERT_NE(CellAt(x, y), nullptr);
      EXPECT_EQ(CellAt(x, y)->ElapsedTime, 0.0f);
    }
  }
  // Only the tank that was put down comes back when the pool's tanks go.
  EXPECT_TRUE(CellAt(5, 3)->IsRespawnable());
  EXPECT_FALSE(CellAt(4, 2)->IsRespawnable());
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_007", "SE_011"}));
  mapInfo.SetSpawnEffectMap(nullptr);
}

}  // namespace

// Thawing: a thawed tank's fish waits from the start, and an empty tank group
// the thaw relinks beside filled tanks takes their fish.
TEST_F(FishLayerTest, AThawRestartsTanksAndFillsEmptyOnesBesideFilledOnes) {
  Draw({"tt.e"}, Tanks());
  CellAt(0, 0)->ElapsedTime = 7;
  auto& holder = root->AddComponent<StageLayerHolder>();
  holder.fishLayer = layer;
  holder.Initialize();
  auto& thaw = root->AddComponent<DefrostProcApplyer>();
  thaw.SetUp(mapInfo, holder);
  FieldCellDataMap& map = mapInfo.FieldDataMap();
  thaw.ApplyDefrostGrow(std::vector<FieldCellPtr>{map.GetCell(0, 0)});
  EXPECT_EQ(CellAt(0, 0)->ElapsedTime, 0);

  // The empty tank moves next to the tuna; the thaw's relink joins them.
  FieldCellPtr empty = map.GetCell(0, 3);
  map.SetData(0, 3, nullptr);
  empty->SetOffset({2, 0});
  map.SetData(0, 2, empty);
  thaw.ApplyLinkGrow(std::vector<FieldCellPtr>{empty});
  EXPECT_EQ(ItemAt(2, 0), Item("Tuna"));
}
