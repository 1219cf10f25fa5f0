// The obstacle layer over the first farm's shipped field: obstacles are laid
// from the stage map at their fixed rank, their objects come from the shipped
// templates, and a hazard's strike shows the shipped hit effect and removes a
// breakable block.

#include <gtest/gtest.h>

#include "engine/content/database.h"
#include "framework/asset_bundle_manager.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/field/objects/object_fixture.h"
#include "framework/layers/hiteffect/hit_effect_fixture.h"
#include "framework/layers/obstacle/field_obstacle_layer.h"
#include "support/shipped_content_fixture.h"

namespace {

using namespace object_test;
using hit_test::Affecter;
using Gimmick = GameDataGimmickDataBase::GimmickType;

// Each test starts from a freshly laid field. Strikes go through the layer, and their results are
// read from the two grids, from the effect layer and from the hit pool.
class ObstacleLayerTest : public testing_support::ShippedContentTest {
 protected:
  // The effect pools are made before the obstacles, so that a strike finds them ready. The map
  // comes first of all, because the layer is set up on it.
  void SetUp() override {
    ShippedContentTest::SetUp();
    stage_ = db_->Load<StageData>("Stages/FarmField01");
    ASSERT_NE(stage_, nullptr);
    mapInfo_.SetUp({0, 0, 0}, *stage_);

    engine::SceneObject& pools = engine::SceneObject::Create("Pools");
    hits_ = db_->LoadTemplate("Templates/Layers/HitEffectParticlePool")
                ->Instantiate(&pools)
                .GetComponent<HitEffectParticlePoolHolder>();
    auto& holder = pools.AddComponent<GameEffectPoolHolder>();
    holder.hitEffectPool = hits_;
    holder.effectLayerParent = &engine::SceneObject::Create("EffectLayer", &pools);
    holder.frostEffectLayer = &engine::SceneObject::Create("FrostLayer", &pools);
    holder.Initialize();
    effects_ = holder.EffectLayerParent();

    engine::SceneObject& stageObj = engine::SceneObject::Create("Stage");
    auto& dictionary = stageObj.AddComponent<FieldItemPrefabDictionary>();
    dictionary.prefabHolder = db_->Load<FieldItemPrefabsHolder>("Game/Items/ItemPrefabs");
    engine::SceneObject& layerObj = engine::SceneObject::Create("Obstacles", &stageObj);
    auto& creator = layerObj.AddComponent<ObstacleFieldCreator>();
    // The creator finds its templates through the dictionary, and the layer makes its objects
    // through the creator, so both links are set before the layer is initialized.
    creator.prefabHolder = &dictionary;
    layer_ = &layerObj.AddComponent<FieldObstacleLayer>();
    layer_->obstacleCreator = &creator;
    layer_->Initialize();
    layer_->SetUp(gameData_, mapInfo_);
    // The order matters: the cells are laid first, linking and ranking then group them into
    // blocks, and CreateField comes last so that the objects are made for finished blocks.
    layer_->CreateLayerData();
    Map().UpdateLink();
    Map().UpdateRank();
    layer_->CreateField(false);
  }
  FieldCellDataMap& Map() { return mapInfo_.FieldDataMap(); }
  // The first obstacle cell of that item in scan order.
  std::optional<engine::Vec2i> Find(const char* path) {
    // Items are compared by address, which works because the stage map and the database refer to
    // the same loaded item.
    const auto* item = db_->Load<FieldItemData>(path);
    // Column() bounds y and Row() bounds x, and GetCell takes y first, while the result is given
    // as {x, y}. Since y runs outermost, the cell found in a square block is its lowest-x,
    // lowest-y corner, on which the boar test's offsets rely.
    for (int y = 0; y < Map().Column(); ++y) {
      for (int x = 0; x < Map().Row(); ++x) {
        if (const FieldCellPtr& c = Map().GetCell(y, x); c && c->ItemData() == item) return engine::Vec2i{x, y};
      }
    }
    return std::nullopt;
  }
  // Inactive children are left out, so an effect that has been switched off no longer counts.
  int LiveEffects() const {
    int n = 0;
    for (std::size_t i = 0; i < effects_->ChildCount(); ++i)
      n += effects_->Child(i).ActiveSelf() ? 1 : 0;
    return n;
  }

  const StageData* stage_ = nullptr;
  StageMapInfo mapInfo_;
  GameData gameData_;
  FieldObstacleLayer* layer_ = nullptr;
  HitEffectParticlePoolHolder* hits_ = nullptr;
  engine::SceneObject* effects_ = nullptr;
};

TEST_F(ObstacleLayerTest, ObstaclesAreLaidFromTheStageMapAtTheirFixedRankAndNeverLifted) {
  int obstacles = 0, fields = 0;
  for (int y = 0; y < stage_->size.y; ++y) {
    for (int x = 0; x < stage_->size.x; ++x) {
      const FieldItemData* item = stage_->mapData.Item(y, x).itemData;
      const FieldCellPtr& cell = Map().GetCell(y, x);
      // The item is null where the stage map is empty, so it is tested before its type is read.
      const bool isObstacle = item && item->GetItemType() == ItemType::Obstacle;
      obstacles += isObstacle ? 1 : 0;
      fields += cell ? 1 : 0;
      // The cell has already been counted at this point, so a cell laid where the map has no
      // obstacle still shows up in the comparison of totals after the loop.
      if (!isObstacle) continue;
      ASSERT_TRUE(cell) << x << "," << y;
      // An item without a fixed rank is expected to stand as single cells of rank 1.
      EXPECT_EQ(cell->Rank(), item->IsFixedRank() ? item->FixedRank() : 1);
      EXPECT_FALSE(layer_->CanPickUp(*cell));
      const FieldGameObjectDataPtr& data = mapInfo_.FieldObjMap().GetCell(y, x);
      ASSERT_TRUE(data && data->IsObjExsists()) << x << "," << y;
      EXPECT_NE(dynamic_cast<FieldObstacleObject*>(data->FieldObject()), nullptr);
    }
  }
  // Keeps the test from passing on a map without obstacles, where the checks in the loop would
  // never run.
  EXPECT_GT(obstacles, 0);
  EXPECT_EQ(fields, obstacles) << "only obstacles: the other layers lay the rest";
  // GetRankData takes {x, y}, unlike GetCell: this is the cell at x = 5, y = 6.
  const RankBindCellPtr boulder = Map().GetRankData({5, 6});
  ASSERT_TRUE(boulder);
  EXPECT_EQ(boulder->Rank(), 2);
}

TEST_F(ObstacleLayerTest, ABoarKnocksABreakableObstacleOutWithATurnedHit) {
  std::optional<engine::Vec2i> stone = Find("Game/Items/Obstacles/BigRock");
  ASSERT_TRUE(stone);
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<FieldGameObject> obj = mapInfo_.FieldObjMap().GetCell(stone->y, stone->x)->FieldObject();
  // The position is copied before the strike, since the strike removes the object.
  const engine::Vec3 at = obj->Object().Position();
  // The boar comes from one unit to the -x side of the boulder, so its hit travels toward +x.
  layer_->ApplyGimmick(Affecter(Gimmick::Boar), *stone, at - engine::Vec3(1, 0, 0));
  ASSERT_EQ(LiveEffects(), 1);
  EXPECT_EQ(effects_->Child(0).LocalScale(), engine::Vec3(2)) << "the boulder's rank";
  // The found cell is the block's lowest corner, so these offsets test the two opposite ends of
  // the 2 x 2 block: a strike on one cell has to clear the others too.
  for (engine::Vec2i d : {engine::Vec2i{0, 0}, engine::Vec2i{1, 1}}) {
    EXPECT_FALSE(Map().GetCell(stone->y + d.y, stone->x + d.x)) << "the block left the cell grid";
    EXPECT_FALSE(mapInfo_.FieldObjMap().GetCell(stone->y + d.y, stone->x + d.x));
  }
  // The grids are already empty right after the strike, but the object is checked after a frame
  // has passed, which leaves time for its destruction.
  Frames(1);
  EXPECT_FALSE(obj) << "its object is gone";
  Seconds(1.0f);
  EXPECT_EQ(LiveEffects(), 0) << "the puff went back to its pool";
  // One effect was rented for the whole block, not one per cell, so exactly one comes to rest in
  // the pool.
  EXPECT_EQ(hits_->EffectPool()->Count(), 1);
}

TEST_F(ObstacleLayerTest, AnUnbreakableObstacleOnlyShowsTheHitAndOnlyBoarsAndCoconutsShowOne) {
  std::optional<engine::Vec2i> at = Find("Game/Items/Obstacles/BigRock");
  ASSERT_TRUE(at);
  FieldItemData bolted;
  bolted.typeData = Map().GetCell(at->y, at->x)->ItemData()->typeData;
  bolted.isBreakable = false;
  // The whole block is changed, not just the found cell, so that its cells still share one item
  // when the blocks are worked out again.
  for (const FieldCellPtr& c : Map().GetRankData(*at)->BindCells())
    c->SetItemData(&bolted);
  // Links and ranks were worked out with the old item, so both are rebuilt, in the same order as
  // in SetUp.
  Map().UpdateLink();
  Map().UpdateRank();

  FieldGameObject* obj = mapInfo_.FieldObjMap().GetCell(at->y, at->x)->FieldObject();
  const int rank = obj->Rank();
  // Lava goes first, while the effect layer is still empty: a count of 0 then shows that it adds
  // nothing, and the coconut's hit is sure to be child 0.
  layer_->ApplyGimmick(Affecter(Gimmick::Lava), *at, {});
  EXPECT_EQ(LiveEffects(), 0);
  layer_->ApplyGimmick(Affecter(Gimmick::Coconut), *at, {});
  ASSERT_EQ(LiveEffects(), 1);
  // The hit is sized by the block's rank even when the block stays: rank 2 would give a scale of
  // 2.
  EXPECT_EQ(effects_->Child(0).LocalScale(), engine::Vec3(static_cast<float>(rank)));
  EXPECT_TRUE(Map().GetCell(at->y, at->x)) << "still standing";
  // A removal may take effect only as a frame passes, as in the boar test, so the object is
  // checked again after one.
  Frames(1);
  EXPECT_TRUE(mapInfo_.FieldObjMap().GetCell(at->y, at->x)->IsObjExsists());
}

}  // namespace
