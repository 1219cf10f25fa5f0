// The lava pools: counting overlapping areas, squares that leave the layout,
// removal by overlap, ageing and the fade-out notice, and filling a pool with
// copies of the item put down on its centre.

#include <gtest/gtest.h>

#include "framework/field/data/block_pattern_data.h"
#include "framework/field/objects/object_fixture.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_applyer.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"

namespace {

using namespace object_test;

// A grid of `width` x `height` at tile position (0, 0) whose layout covers
// only the columns from `layoutX` on: grid x = layout x + layoutX.
struct LavaField {
  StageData stage;
  StageLayoutData layout;
  StageMapInfo mapInfo;
  GameData gameData;
  FieldSpawnEffectMap pools;
  std::vector<engine::Vec2i> removed;
  engine::rx::Subscription watch;

  LavaField(int width, int height, int layoutX) {
    stage = field_test::MakeStage(width, height);
    layout.position = {layoutX, 0, 0};
    layout.size = {width - layoutX, height, 0};
    layout.layoutData.Create(width - layoutX, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width - layoutX; ++x)
        layout.layoutData.SetItem(y, x, true);
    }
    stage.layoutData = &layout;
    mapInfo.SetUp({0, 0, 0}, stage);
    pools.SetUp(stage, mapInfo.FieldDataMap());
    mapInfo.SetSpawnEffectMap(&pools);
    watch = pools.OnEffectRemoved().Subscribe([this](engine::Vec2i c) { removed.push_back(c); });
  }
  // The covered cells from the top row down: the count of areas per cell.
  std::vector<std::string> Coverage() const {
    std::vector<std::string> out;
    for (int y = mapInfo.FieldDataMap().Column() - 1; y >= 0; --y) {
      std::string line;
      for (int x = 0; x < mapInfo.FieldDataMap().Row(); ++x) {
        const engine::Vec2i l{x - layout.position.x, y};
        line += !pools.IsOnMap(l) ? ' ' : static_cast<char>('0' + pools.Item(l));
      }
      out.push_back(line);
    }
    return out;
  }
};

class SpawnEffectTest : public testing_support::EngineTest {
 protected:
  field_test::ItemBook items;
  const FieldItemData* tomato = items.Crop(items.CropKind(CropType::Crop_01), 1);
  const FieldItemData* pumpkin = items.Crop(items.CropKind(CropType::Crop_02), 1);
  const FieldItemData* rock = items.Plain(ItemType::Obstacle);
};

TEST_F(SpawnEffectTest, OverlappingAreasCountAndSquaresOffTheLayoutAreNeitherCountedNorStored) {
  LavaField f(7, 4, 2);
  f.pools.AddEffect({3, 1}, 3, 10, 1);
  f.pools.AddEffect({4, 2}, 2, 10, 1);                          // an even square reaches one cell less right and up
  EXPECT_EQ(f.Coverage(), (std::vector<std::string>{"  00000",  //
                                                    "  12200",  //
                                                    "  12200",  //
                                                    "  11100"}));
  EXPECT_TRUE(f.pools.IsExsists(2, 3));
  EXPECT_FALSE(f.pools.IsExsists(3, 3));
  EXPECT_FALSE(f.pools.IsExsists(1, 1)) << "off the layout";
  EXPECT_NE(f.pools.GetEffectData(1, 3), nullptr);
  EXPECT_EQ(f.pools.GetEffectData(1, 0), nullptr) << "a grid cell off the layout holds no area";
  BlockPatternData pair;
  pair.Offsets = {{0, 0}, {1, 0}};
  EXPECT_TRUE(f.pools.IsExsists(engine::Vec2i{4, 2}, pair));
  EXPECT_FALSE(f.pools.IsExsists(engine::Vec2i{5, 3}, pair));

  f.pools.RemoveEffect({3, 1});
  EXPECT_EQ(f.removed, (std::vector<engine::Vec2i>{{3, 1}}));
  EXPECT_TRUE(f.pools.IsExsists(2, 4)) << "still under the second area";
  EXPECT_FALSE(f.pools.IsExsists(0, 3));
  f.pools.RemoveEffect({0, 0});  // off the layout: nothing
  f.pools.RemoveEffect({6, 3});  // no area there: nothing
  EXPECT_EQ(f.removed.size(), 1u);

  // A square at the field's edge counts only its cells on the layout.
  f.pools.AddEffect({6, 3}, 3, 10, 1);
  EXPECT_EQ(f.Coverage()[0], "  00011");
  f.pools.AddEffect({0, 0}, 3, 10, 1);  // a centre off the layout adds nothing
  EXPECT_EQ(f.pools.EffectDataList().size(), 2u);
}

TEST_F(SpawnEffectTest, RemovalByOverlapTakesEveryAreaWithinReach) {
  LavaField f(9, 3, 0);
  f.pools.AddEffect({1, 1}, 3, 10, 1);
  f.pools.AddEffect({4, 1}, 1, 10, 1);
  f.pools.AddEffect({7, 1}, 3, 10, 1);
  // Size 3 at (5, 1) reaches 1 + own half: (4, 1) at distance 1 and (7, 1) at 2; (1, 1) at 4 stays.
  f.pools.RemoveEffect({5, 1}, 3);
  EXPECT_EQ(f.removed, (std::vector<engine::Vec2i>{{4, 1}, {7, 1}}));
  ASSERT_EQ(f.pools.EffectDataList().size(), 1u);
  EXPECT_EQ(f.pools.EffectDataList()[0]->center, (engine::Vec2i{1, 1}));
}

TEST_F(SpawnEffectTest, AreasAgeInAnyModeAnnounceTheirFadeOnceAndGoWhenTheirLifeIsOver) {
  LavaField f(5, 3, 0);
  auto& updater = engine::SceneObject::Create("Updater").AddComponent<FieldSpawnEffectMapUpdater>();
  updater.Initialize(f.pools);
  Frames(5);  // nothing lives yet: nothing happens
  f.pools.AddEffect({1, 1}, 1, 1.0f, 0.5f);
  f.pools.AddEffect({3, 1}, 1, 0.8f, 0.0f);  // no fade window: goes silently
  ASSERT_EQ(f.gameData.Mode().Value(), GameMode::Wait);
  Seconds(0.4f);
  EXPECT_TRUE(f.removed.empty());
  Seconds(0.2f);
  EXPECT_EQ(f.removed, (std::vector<engine::Vec2i>{{1, 1}}));
  EXPECT_TRUE(f.pools.IsExsists(1, 1)) << "fading, still there";
  Seconds(0.3f);
  EXPECT_FALSE(f.pools.IsExsists(1, 3));
  EXPECT_EQ(f.pools.EffectDataList().size(), 1u);
  Seconds(0.2f);
  EXPECT_TRUE(f.pools.EffectDataList().empty());
  EXPECT_FALSE(f.pools.IsExsists(1, 1));
  EXPECT_EQ(f.removed.size(), 1u) << "announced once; the silent one never";
}

// Puts a group down as the layers' placement does, then fills what is under it.
struct PutDown {
  LavaField& f;
  CreatorRig rig;
  FieldSpawnEffectApplyer* applier;

  PutDown(LavaField& field, DrawnField& objects) : f(field), rig(objects) {
    rig.creator->SetUp(f.gameData, f.mapInfo);
    applier = &engine::SceneObject::Create("Applier").AddComponent<FieldSpawnEffectApplyer>();
    applier->SetUp(f.mapInfo, rig.creator);
  }
  LinkedFieldCellData Place(const FieldItemData* item, std::initializer_list<engine::Vec2i> at) {
    LinkedFieldCellData group;
    for (engine::Vec2i o : at) {
      auto cell = std::make_shared<FieldCellData>(item, 1, o.x, o.y);
      f.mapInfo.FieldDataMap().SetData(o, cell);
      group.Add(cell);
    }
    return group;
  }
};

TEST_F(SpawnEffectTest, APutDownOnACentreFillsTheFreeLocatableCellsAndTheMaskCoversTheWholeGrid) {
  // The layout starts two columns into the grid; the pool at (5, 1) fills grid columns 4 and 5.
  LavaField f(6, 3, 2);
  DrawnField objects({"."}, {});
  PutDown p(f, objects);
  ASSERT_NE(p.applier->SpawnEffectMap(), nullptr);
  EXPECT_EQ(p.applier->MaskMap()->Row(), 6) << "the grid's width, not the layout's";
  f.mapInfo.FieldDataMap().SetData(2, 4, std::make_shared<FieldCellData>(rock, 1, 4, 2));
  f.pools.AddEffect({5, 1}, 3, 10, 1);
  LinkedFieldCellData group = p.Place(tomato, {{5, 1}});
  ASSERT_TRUE(p.applier->IsOnSpawnAreaEffect(group));

  OrderedSet<LinkedFieldCellData> touched = p.applier->ApplySpawnAreaEffect(group, {5, 1}, true);
  FieldCellDataMap& map = f.mapInfo.FieldDataMap();
  for (engine::Vec2i o : {engine::Vec2i{4, 0}, engine::Vec2i{5, 0}, engine::Vec2i{4, 1}, engine::Vec2i{5, 2}}) {
    const FieldCellPtr& c = map.GetCell(o.y, o.x);
    ASSERT_TRUE(c) << o.x << "," << o.y;
    EXPECT_EQ(c->ItemData(), tomato);
    EXPECT_EQ(c->Rank(), 1);
    EXPECT_FALSE(c->IsRespawnable());
  }
  EXPECT_EQ(map.GetCell(2, 4)->ItemData(), rock) << "an occupied cell stays";
  EXPECT_TRUE(map.GetCell(1, 5)->IsRespawnable()) << "the put-down cell is the player's";
  EXPECT_EQ(p.rig.creator->created.size(), 4u);
  ASSERT_EQ(touched.size(), 1u) << "through the mask the new cells join the put-down one";
  EXPECT_EQ(touched.Items()[0]->size(), 5u);
  EXPECT_TRUE(f.pools.EffectDataList().empty());
  EXPECT_EQ(f.removed, (std::vector<engine::Vec2i>{{5, 1}}));

  // Off the layout there is no pool to find.
  LinkedFieldCellData outside = p.Place(pumpkin, {{0, 0}, {1, 0}});
  EXPECT_FALSE(p.applier->IsOnSpawnAreaEffect(outside));
}

TEST_F(SpawnEffectTest, AGroupOverTwoCentresFillsBothWithItsOwnItemsAndASquareWithoutItsCentreNothing) {
  LavaField f(9, 3, 0);
  DrawnField objects({"."}, {});
  PutDown p(f, objects);
  f.pools.AddEffect({1, 1}, 3, 10, 1);
  f.pools.AddEffect({7, 1}, 3, 10, 1);
  // Over the first square, but not its centre: nothing happens.
  LinkedFieldCellData beside = p.Place(pumpkin, {{2, 2}, {3, 2}});
  EXPECT_FALSE(p.applier->IsOnSpawnAreaEffect(beside));
  EXPECT_EQ(f.pools.EffectDataList().size(), 2u);

  // Pumpkins put down on (1, 1) with one already standing at (2, 2).
  LinkedFieldCellData group = p.Place(pumpkin, {{1, 1}, {1, 0}});
  OrderedSet<LinkedFieldCellData> touched = p.applier->ApplySpawnAreaEffect(group, {1, 1}, false);
  FieldCellDataMap& map = f.mapInfo.FieldDataMap();
  int pumpkins = 0;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x)
      pumpkins += map.GetCell(y, x) && map.GetCell(y, x)->ItemData() == pumpkin ? 1 : 0;
  }
  EXPECT_EQ(pumpkins, 10) << "the square's nine and the one beside it";
  ASSERT_EQ(touched.size(), 1u) << "without the mask the fill joins the pumpkin beside it";
  EXPECT_EQ(touched.Items()[0]->size(), 10u);
  EXPECT_EQ(f.pools.EffectDataList().size(), 1u);
}

}  // namespace
