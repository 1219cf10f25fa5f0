// The coconut layer on a real small field: the first farm's grid with the
// shipped crop layer, obstacles, the shipped coconut and juice items and
// their templates, and the layer holder that routes a landing's strike to
// the struck item's layer.

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"

#include "framework/field/objects/field_item_prefabs.h"
#include "framework/layers/coconut/field_coconut_layer.h"
#include "framework/layers/coconut/field_coconut_object.h"
#include "framework/layers/hiteffect/hit_effect_fixture.h"
#include "framework/layers/layer_fixture.h"
#include "framework/layers/obstacle/field_obstacle_layer.h"
#include "framework/stage/field/stage_layer_holder.h"
#include "support/asset_book.h"

namespace {

using namespace layer_test;
using hit_test::Affecter;
using Gimmick = GameDataGimmickDataBase::GimmickType;

// Put-downs go to the coconut layer.
class CoconutStage : public IPickUpStage {
 public:
  // Takes the layer pointer by reference and keeps its address, because the fixture constructs
  // this stage while coconutLayer is still null. Merge dereferences it at put-down time and so
  // sees the layer that SetUp made.
  CoconutStage(StageMapInfo& mapInfo, FieldCoconutLayer*& layer) : mapInfo(&mapInfo), layer(&layer) {}
  StageMapInfo& MapInfo() override { return *mapInfo; }
  // Shifts the whole group by the distance from the picked cell to the target and refuses if even
  // one shifted cell fails. A group picked at {7,1} and aimed at {5,4} moves by {-2,3}, so a
  // member at {8,1} would need {6,4}.
  bool CanPutDown(const PickUpCellData& data, engine::Vec2i offset) override {
    const engine::Vec2i delta = offset - data.PickUpCell->Offset();
    for (const FieldCellPtr& cell : data.LinkedData.LinkedData) {
      const engine::Vec2i at = cell->Offset() + delta;
      // A target cell has to be free in both maps: no item in the data map and no object in the
      // object map. GetCell takes the row first, hence at.y before at.x.
      if (!mapInfo->FieldDataMap().IsLocatableEmptyCell(at) || mapInfo->FieldObjMap().GetCell(at.y, at.x)) return false;
    }
    return true;
  }
  void Merge(const PickUpCellData& data, engine::Vec2i offset) override { (*layer)->UpdateLayer(data, offset); }

 private:
  StageMapInfo* mapInfo;
  FieldCoconutLayer** layer;
};

// The using-declaration makes Make a public member here, so tests can call it on the fixture's
// book.
struct Book : testing_support::AssetBook {
  using AssetBook::Make;
};

class CoconutLayerTest : public ShippedLayerTest {
 protected:
  // The base SetUp has to run first: the database, root, crop layer, thrower and map used below
  // come from it. The creators and layers are then wired together before the holder is initialized
  // and set up.
  void SetUp() override {
    ShippedLayerTest::SetUp();
    coconut = db->Load<FieldItemData>("Game/Items/Coconuts/Coconut");
    juice = db->Load<FieldItemData>("Game/Items/Coconuts/CoconutJuice");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null item.
    ASSERT_TRUE(coconut && juice);

    auto& dictionary = root->AddComponent<FieldItemPrefabDictionary>();
    dictionary.prefabHolder = db->Load<FieldItemPrefabsHolder>("Game/Items/ItemPrefabs");
    engine::SceneObject& obstacles = engine::SceneObject::Create("Obstacles", root);
    auto& obstacleCreator = obstacles.AddComponent<ObstacleFieldCreator>();
    obstacleCreator.prefabHolder = &dictionary;
    auto& obstacleLayer = obstacles.AddComponent<FieldObstacleLayer>();
    obstacleLayer.obstacleCreator = &obstacleCreator;

    engine::SceneObject& coconuts = engine::SceneObject::Create("Coconuts", root);
    auto& creator = coconuts.AddComponent<CoconutFieldCreator>();
    creator.prefabHolder = &dictionary;
    creator.throwObjPool = thrower->Object().GetComponentInChildren<FieldThrowObjectPoolHolder>();
    coconutLayer = &coconuts.AddComponent<FieldCoconutLayer>();
    coconutLayer->coconutItem = coconut;
    coconutLayer->juiceItem = juice;
    coconutLayer->fieldCreator = &creator;
    coconutLayer->thrower = thrower;

    holder = &root->AddComponent<StageLayerHolder>();
    holder->cropLayer = layer;
    holder->obstacleLayer = &obstacleLayer;
    holder->coconutLayer = coconutLayer;
    holder->Initialize();
    holder->SetUp(gameData, mapInfo, nullptr);
    // Drops whatever was recorded during set-up, so that Played answers for the test's own
    // actions.
    records.sounds.clear();
  }

  // A coconut from the shipped template that has fallen onto `cell`.
  void Land(engine::Vec2i cell) {
    // The fall itself is skipped: StartDrop and FinishDrop run back to back on an object already
    // placed at the cell, and then the layer is told of the landing. The single frame afterwards
    // runs before the test looks at the result.
    engine::SceneObject& o = db->LoadTemplate("Game/Items/Objects/Coconut")->Instantiate(root);
    o.SetPosition(mapInfo.OffsetToPos(cell, 1));
    auto* obj = o.GetComponent<FieldCoconutObject>();
    obj->StartDrop();
    obj->FinishDrop();
    coconutLayer->AddCoconut(cell, *obj);
    Frames(1);
  }
  // Lifts the group at `from` and puts it down with the picked cell at `to`, through the coconut layer.
  void Carry(engine::Vec2i from, engine::Vec2i to) {
    player->SetPosition(mapInfo.OffsetToPos(from, 1) + engine::Vec3(0, 0.5f, 0));
    pickUp->PickUp(coconutStage, from);
    player->SetPosition(mapInfo.OffsetToPos(to, 1) + engine::Vec3(0, 0.5f, 0));
    // A failed ASSERT returns from Carry alone, so the put-down is skipped but the calling test
    // goes on.
    ASSERT_TRUE(coconutStage.CanPutDown(pickUp->PickUpData(), to));
    pickUp->PutDown(coconutStage, to);
  }
  // Counts objects, not cells, so a merged block is one however many cells it covers. Juice blocks
  // carry the same component and count too, while objects already marked for destruction are left
  // out.
  int Coconuts() {
    int n = 0;
    for (FieldCoconutObject* o : root->GetComponentsInChildren<FieldCoconutObject>())
      n += !o->Object().IsDestroying();
    return n;
  }
  bool Played(const char* clip) const {
    return std::find(records.sounds.begin(), records.sounds.end(), clip) != records.sounds.end();
  }
  // Takes x before y, unlike the row-first map calls such as SetData(y, x).
  const RankBindCellPtr& Block(int x, int y) { return mapInfo.FieldDataMap().GetRankData({x, y}); }

  const FieldItemData* coconut = nullptr;
  const FieldItemData* juice = nullptr;
  FieldCoconutLayer* coconutLayer = nullptr;
  StageLayerHolder* holder = nullptr;
  CoconutStage coconutStage{mapInfo, coconutLayer};
  Book book;
};

TEST_F(CoconutLayerTest, ALandingLiesOnAFreeCellOrTurnsTheCoconutsItHitsToJuice) {
  Land({4, 3});
  EXPECT_EQ(ItemAt(4, 3), coconut);
  ASSERT_NE(ObjectAt(4, 3), nullptr);
  // Land creates the object under root, so this parent shows that the layer has taken it over.
  EXPECT_EQ(ObjectAt(4, 3)->Object().Parent(), &coconutLayer->Object());
  EXPECT_TRUE(Played(FieldCoconutObject::coconutDropSE));
  EXPECT_FALSE(coconutLayer->IsHarvestable({4, 3}));

  // Three more make a square: one rank-2 block of coconuts.
  Land({5, 3});
  Land({4, 4});
  Land({5, 4});
  ASSERT_NE(Block(4, 3), nullptr);
  EXPECT_EQ(Block(4, 3)->Rank(), 2);
  EXPECT_EQ(Coconuts(), 1) << "the merged square is one object";

  // The earlier landings left their sounds in the record; clearing it ties the hit sound below to
  // this strike.
  records.sounds.clear();
  // Strikes one cell of the square, yet all four cells are expected to turn, because the strike
  // works on the linked group.
  Land({5, 4});
  for (engine::Vec2i c : {engine::Vec2i{4, 3}, {5, 3}, {4, 4}, {5, 4}})
    EXPECT_EQ(ItemAt(c.x, c.y), juice);
  EXPECT_EQ(Block(4, 3)->Rank(), 2);
  EXPECT_EQ(Coconuts(), 1) << "the falling coconut is spent; the juice is one block";
  EXPECT_TRUE(Played(FieldCoconutObject::coconutDropHitSE));
  // Not while the juice block is being made; as soon as it stands.
  EXPECT_FALSE(coconutLayer->IsHarvestable({5, 3}));
  Seconds(1);
  EXPECT_TRUE(coconutLayer->IsHarvestable({5, 3}));
  // The juice block is a FieldCoconutObject as well, so what tells it apart on screen is the
  // sprite of its renderer.
  auto* made = dynamic_cast<FieldCoconutObject*>(ObjectAt(4, 3));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->coconutRenderer->GetSprite(), db->Load<engine::Sprite>("Art/Field/Coconuts/Coconut_Juice"));

  // On juice: the juice block goes and the coconut lies in its place.
  Land({4, 3});
  EXPECT_EQ(ItemAt(4, 3), coconut);
  // The other cells of the struck juice block are left empty; the new coconut takes just the cell
  // it fell on.
  EXPECT_EQ(ItemAt(5, 3), nullptr);
  EXPECT_EQ(Coconuts(), 1);
}

// A stage may lay coconuts and juice out on its map: they stand there from
// the start of every play, merged into blocks, and a landing on the laid-out
// coconuts turns the whole group to juice.
TEST_F(CoconutLayerTest, CoconutsTheStageLaysOutStandFromTheStartAsBlocks) {
  auto& beach = book.Make<StageData>();
  // Works on a copy, so laying out the beach leaves the fixture's own stage data as it was.
  beach = *stage;
  for (int y = 0; y < beach.mapData.ColumnCount(); ++y)
    for (int x = 0; x < beach.mapData.RowCount(); ++x)
      beach.mapData.SetItem(y, x, {});
  for (int y = 2; y < 5; ++y)
    for (int x = 2; x < 5; ++x)
      beach.mapData.SetItem(y, x, {coconut});
  // SetItem takes the row first, so this is cell {5,2}, touching the right edge of the 3 x 3 heap.
  // The juice on the next line is at {8,7}, apart from both.
  beach.mapData.SetItem(2, 5, {coconut});
  beach.mapData.SetItem(7, 8, {juice});
  // Both plays start from the same stage data, and the object count of three must hold again on
  // the retry, so nothing from the first play may linger.
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play == 0 ? "first play" : "retry");
    mapInfo.SetUp({0, 0, 0}, beach);
    holder->SetUp(gameData, mapInfo, nullptr);
    holder->CreateLayerData();
    // The order matters: the layers fill in their cells, links and then ranks are worked out from
    // them, and CreateField comes last, when the blocks are known.
    mapInfo.FieldDataMap().UpdateLink();
    mapInfo.FieldDataMap().UpdateRank();
    holder->CreateField();
    Seconds(1);
    ASSERT_NE(Block(2, 2), nullptr);
    EXPECT_EQ(Block(2, 2)->Rank(), 3);
    // Rank is the side of a square block and a link is plain contact. The lone coconut cannot
    // widen the 3 x 3 square, so it stays a rank-1 block of its own while sharing the heap's link
    // group.
    EXPECT_EQ(Block(5, 2)->Rank(), 1);
    EXPECT_EQ(mapInfo.FieldDataMap().GetLinkData({5, 2}), mapInfo.FieldDataMap().GetLinkData({2, 2}));
    EXPECT_EQ(Coconuts(), 3) << "the heap, the coconut beside it and the juice";
    EXPECT_FALSE(coconutLayer->IsHarvestable({3, 3}));
    EXPECT_TRUE(coconutLayer->IsHarvestable({8, 7}));
  }

  // Hits the lone coconut, and the juice spreads through the link to all ten cells. The heap keeps
  // its rank of 3.
  Land({5, 2});
  EXPECT_EQ(ItemAt(3, 3), juice);
  EXPECT_EQ(ItemAt(5, 2), juice);
  EXPECT_EQ(Block(2, 2)->Rank(), 3);
  Seconds(1);
  EXPECT_TRUE(coconutLayer->IsHarvestable({3, 3}));
}

TEST_F(CoconutLayerTest, WhatTheStrikeCannotRemoveKeepsItsCellAndTheCoconutBursts) {
  Draw({"", "", "", ".t"}, {{'t', Crop("Tomato", 2)}});
  // These two numbers index the obstacles array and also shift the column, which puts the
  // breakable rock at {2,6} and the fixed stone at {3,6}.
  const int breakable = 0;
  const int fixed = 1;
  auto& stone = book.Make<FieldItemData>();
  stone.typeData = db->Load<FieldItemTypeData>("Game/Items/Kinds/Rock");
  stone.isPickupable = false;
  stone.isBreakable = false;
  const FieldItemData* rock = db->Load<FieldItemData>("Game/Items/Obstacles/SmallRock");
  const FieldItemData* dustBox = db->Load<FieldItemData>("Game/Items/DustBox/DustBox");
  const FieldItemData* obstacles[] = {rock, &stone};
  for (int i : {breakable, fixed}) {
    mapInfo.FieldDataMap().SetData(6, 2 + i, std::make_shared<FieldCellData>(obstacles[i], 1, 2 + i, 6));
  }
  mapInfo.FieldDataMap().SetData(6, 5, std::make_shared<FieldCellData>(dustBox, 1, 5, 6));
  // SetData writes cells directly, so links and ranks are recomputed before anything strikes them.
  mapInfo.FieldDataMap().UpdateLink();
  mapInfo.FieldDataMap().UpdateRank();

  struct Case {
    const char* what;
    engine::Vec2i cell;
    const FieldItemData* after;
  };
  for (Case c : {Case{"a crop is knocked over", {1, 3}, coconut}, Case{"a stone breaks", {2, 6}, coconut},
                 Case{"an unbreakable stone stays", {3, 6}, &stone}, Case{"the dust box stays", {5, 6}, dustBox}}) {
    SCOPED_TRACE(c.what);
    // Taken afresh for each case because coconuts that find a place stay on the field. The first
    // two cases add one each; in the last two the falling coconut is spent and the count stands
    // still.
    const int before = Coconuts();
    Land(c.cell);
    EXPECT_EQ(ItemAt(c.cell.x, c.cell.y), c.after);
    EXPECT_EQ(Coconuts(), before + (c.after == coconut ? 1 : 0));
  }
  // The knocked-over crop comes back in time; the field stays consistent.
  EXPECT_FALSE(layer->Reserver()->ReserveList().empty());
}

TEST_F(CoconutLayerTest, OnlyJuiceIsHarvestedAndABigJuiceEarnsItsAchievementOnce) {
  auto harvestSquare = [&](int side) {
    // Builds a square with its top-left cell at {1,1}. For side 2 the rows are "", ".jj" and
    // ".jj", which gives a block of rank 2 ending at {2,2}.
    std::vector<std::string> rows(side + 1, "." + std::string(side, 'j'));
    rows[0] = "";
    Draw(rows, {{'j', juice}});
    ASSERT_EQ(Block(1, 1)->Rank(), side);
    coconutLayer->fieldCreator->CreateField(false);
    ASSERT_NE(ObjectAt(1, 1), nullptr);
    ASSERT_TRUE(coconutLayer->IsHarvestable({1, 1}));
    coconutLayer->Harvest({1, 1}, 1);
    EXPECT_EQ(ItemAt(1, 1), nullptr);
    // The far corner is checked as well, since harvesting at {1,1} has to clear the whole block.
    EXPECT_EQ(ObjectAt(side, side), nullptr);
  };
  harvestSquare(2);
  EXPECT_TRUE(Played(coconutLayer->largeHarvestSE.c_str()));
  // Counts unlocks of this one achievement. The side-2 harvest gives none, and two side-5 harvests
  // together give one.
  auto bigJuices = [&] {
    return std::count_if(records.unlockedBy.begin(), records.unlockedBy.end(),
                         [](const auto& u) { return u.first == StageAchievement::BigTropicalJuice; });
  };
  EXPECT_EQ(bigJuices(), 0);
  harvestSquare(5);
  harvestSquare(5);
  EXPECT_EQ(bigJuices(), 1);

  Draw({"", ".k"}, {{'k', coconut}});
  EXPECT_FALSE(coconutLayer->IsHarvestable({1, 1}));
  coconutLayer->Harvest({3, 3}, 1);  // an empty cell: nothing
}

TEST_F(CoconutLayerTest, PuttingCoconutsDownAlwaysGrowsAndAMergeSoundsLarge) {
  Land({4, 3});
  Land({5, 3});
  Land({4, 4});
  Land({7, 1});
  records.sounds.clear();
  // Fills the missing corner of the square around {4,3}, so the put-down makes a rank-2 block and
  // earns the large sound.
  Carry({7, 1}, {5, 4});
  EXPECT_EQ(Block(4, 3)->Rank(), 2);
  EXPECT_TRUE(Played(coconutLayer->largeGrowSE.c_str()));
  Land({8, 2});
  records.sounds.clear();
  // No coconut lies beside {1,7}, yet the plain grow sound is still expected, without the large
  // one.
  Carry({8, 2}, {1, 7});
  EXPECT_TRUE(Played(coconutLayer->growSE.c_str()));
  EXPECT_FALSE(Played(coconutLayer->largeGrowSE.c_str()));
}

TEST_F(CoconutLayerTest, ABoarBreaksACoconutBlockAndLavaOrSnowLeavesIt) {
  Land({4, 3});
  coconutLayer->ApplyGimmick(Affecter(Gimmick::Lava), {4, 3}, {});
  coconutLayer->ApplyGimmick(Affecter(Gimmick::Snowflake), {4, 3}, {});
  EXPECT_EQ(ItemAt(4, 3), coconut);
  // The boar comes last, on the same cell, because it empties it: both the item and its object
  // must be gone.
  coconutLayer->ApplyGimmick(Affecter(Gimmick::Boar), {4, 3}, {});
  EXPECT_EQ(ItemAt(4, 3), nullptr);
  EXPECT_EQ(ObjectAt(4, 3), nullptr);
}

}  // namespace
