// Respawn reservation: a freed count split into shapes, records counting
// down and placed at most four a frame, places that keep every cell on the
// grid and off the players' marks (outside fever), and the updater that runs
// only while the play runs and refreshes objects afterwards.

#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>

#include "framework/field/layer/field_layer_base.h"
#include "framework/field/objects/object_fixture.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/field/respawn/field_game_object_reserver_updater.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"
#include "framework/gimmicks/underground/underground_field_gimmick_layer.h"

namespace {

using namespace object_test;

// Respawns one item; the new cells link at once, as the layers do.
class TestReserver : public FieldGameObjectReserver {
 public:
  // MakeReserver fills this in before a test reserves anything, and Reserve copies the pointer
  // into each record.
  const FieldItemData* item = nullptr;
  // Anchors in the order of placement. SetUp of the reserver leaves this list alone, so it grows
  // over a whole test.
  std::vector<engine::Vec2i> anchors;

  // Splits the count into shapes and gives each its own record with the full time, so the shapes
  // of one call come due together. Six cells may become a four and a pair: two records, placed
  // independently.
  void Reserve(int count, float time) {
    for (const BlockPatternData* shape : PatternCreator()->GetPattern(count))
      AddRespawnData(RespawnData(item, FieldCellData::RankMin, time, shape));
  }
  // Returns false when the shape fits nowhere, which leaves the record pending for a later check.
  // Otherwise it fills the shape's cells and reports success, and the record is dropped.
  bool CreateRespawnData(RespawnData& data) override {
    std::optional<engine::Vec2i> at = GetRandomSpawnableOffset(*data.pattern);
    if (!at) return false;
    // Offsets are relative to the anchor: the pair placed at (1, 0) fills (1, 0) and (2, 0).
    for (const engine::Vec2i o : data.pattern->Offsets) {
      const engine::Vec2i c = *at + o;
      DataMap().SetData(c, std::make_shared<FieldCellData>(data.item, data.rank, c.x, c.y));
    }
    DataMap().UpdateLink(*at);
    anchors.push_back(*at);
    return true;
  }
  static void Describe(engine::Describer<TestReserver>&) {}
};

// The least a layer needs for the updater to find a reserver through it. The remaining overrides
// do nothing or give fixed answers.
class RespawningLayer : public FieldLayerBase, public IRespawnReserver {
 public:
  TestReserver* reserver = nullptr;
  FieldGameObjectReserver* Reserver() override { return reserver; }
  void ReserveRespawn(FieldCellSpan cells) override {
    reserver->Reserve(FieldGameObjectReserver::GetRespawnCount(cells), 1);
  }
  void UpdateLayer(const PickUpCellData&, engine::Vec2i) override {}
  bool CanPickUp(const FieldCellData&) override { return true; }
  void CreateLayerData() override {}
  void CreateField(bool) override {}
  bool IsTypeEqual(ItemType) const override { return false; }
  static void Describe(engine::Describer<RespawningLayer>&) {}
};

// Counts the refreshes, so a test can tell one per respawn from one per frame.
class SkyProbe : public IFrozenObjectRefresher {
 public:
  int refreshed = 0;
  void UpdateAllFreezeObj() override { ++refreshed; }
};

BlockPatternData Shape(std::vector<engine::Vec2i> offsets) {
  BlockPatternData p;
  p.Offsets = std::move(offsets);
  return p;
}

// Holds one shape for each size from one to four cells. The pattern lists and the pending records
// point at these members, so the shapes must live as long as the reservers that use them, which
// the fixture sees to.
class RespawnTest : public testing_support::EngineTest {
 protected:
  field_test::ItemBook book;
  const FieldItemCrop* tomato = book.Crop(book.CropKind(CropType::Crop_01), 1);
  const FieldItemData* fish = book.Tank(TypeDataID::FishTank_Tuna, FishTankType::Filled);
  BlockPatternData one = Shape({{0, 0}});
  BlockPatternData pair = Shape({{0, 0}, {1, 0}});
  BlockPatternData corner = Shape({{0, 0}, {1, 0}, {0, 1}});
  BlockPatternData square = Shape({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  RespawnBlockPatternData shapes;

  void SetUp() override {
    EngineTest::SetUp();
    // Each entry pairs a shape with a flag that says whether it is in use. A test that clears the
    // flag sees how that size is replaced.
    shapes.patternList_01 = {{&one, true}};
    shapes.patternList_02 = {{&pair, true}};
    shapes.patternList_03 = {{&corner, true}};
    shapes.patternList_04 = {{&square, true}};
  }
  TestReserver& MakeReserver(DrawnField& field, const SpawnableMapData* mask = nullptr) {
    // Done before SetUp, so the shapes are on the stage by the time the reserver is set up over
    // it.
    field.stage.patternData = &shapes;
    auto& r = engine::SceneObject::Create("Reserver").AddComponent<TestReserver>();
    r.item = tomato;
    // No creator is given, so these tests look at cells alone. The updater tests set the reserver
    // up again with one.
    r.SetUp(field.gameData, field.mapInfo, mask, nullptr);
    return r;
  }
  // Adds up the cells of a split. Shapes may differ from draw to draw, but their sum must equal
  // the count asked for.
  static int Cells(const std::vector<const BlockPatternData*>& list) {
    return std::accumulate(list.begin(), list.end(), 0, [](int n, auto* p) { return n + p->BlockCount(); });
  }
};

class BlockDivPatternTest : public testing_support::EngineTest {};

TEST_F(BlockDivPatternTest, CountsSplitIntoFoursThenTheRest) {
  // The ways in which a group of two, three or four may be split, parts in ascending order: [1, 3]
  // can occur, [3, 1] cannot.
  const std::set<std::vector<int>> ways2{{1, 1}, {2}}, ways3{{1, 2}, {3}}, ways4{{1, 3}, {2, 2}, {4}};
  // One entry for each expected group, where nullptr stands for the single way [1]. Nine is 4 + 4
  // + 1 and so has three groups; six is 4 + 2 and has two.
  const std::map<int, std::vector<const std::set<std::vector<int>>*>> table{{0, {}},
                                                                            {1, {nullptr}},
                                                                            {2, {&ways2}},
                                                                            {3, {&ways3}},
                                                                            {4, {&ways4}},
                                                                            {6, {&ways4, &ways2}},
                                                                            {9, {&ways4, &ways4, nullptr}}};
  for (const auto& [count, groups] : table) {
    SCOPED_TRACE(count);
    // The split is drawn at random, so one draw would show only one of the ways.
    for (int draw = 0; draw < 20; ++draw) {
      const auto split = BlockDivPattern::GetPattern(count);
      // Has to stop the test on a mismatch, because the loop below indexes split by the number of
      // expected groups.
      ASSERT_EQ(split.size(), groups.size());
      for (std::size_t g = 0; g < groups.size(); ++g) {
        if (groups[g]) {
          EXPECT_TRUE(groups[g]->count(split[g]));
        } else {
          EXPECT_EQ(split[g], (std::vector<int>{1}));
        }
      }
    }
  }
  EXPECT_EQ(BlockDivPattern::GetPattern(-3).size(), 0u);
}

TEST_F(BlockDivPatternTest, EachWayOfAGroupOfFourIsEquallyLikely) {
  std::map<std::vector<int>, int> seen;
  // Three equal ways give 1000 each with a standard deviation of about 26, so the tolerance of 150
  // is more than five deviations wide and chance alone hardly ever fails it.
  for (int i = 0; i < 3000; ++i)
    ++seen[BlockDivPattern::GetDivPattern(4)];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [way, n] : seen)
    EXPECT_NEAR(n, 1000, 150);
}

TEST_F(RespawnTest, UnusedSizeBecomesOneCellShapes) {
  // Takes the only three-cell shape out of use before the creator is made. A part of three must
  // then come out as three single cells, while parts of other sizes keep their shapes.
  shapes.patternList_03 = {{&corner, false}};
  BlockPatternCreator creator(&shapes);
  for (int i = 0; i < 20; ++i) {
    const auto list = creator.GetPattern(3);
    EXPECT_EQ(Cells(list), 3);
    // [1, 2] or [3]; a 3 is three singles.
    EXPECT_TRUE(list.size() == 2 ? list[0] == &one && list[1] == &pair
                                 : list == (std::vector<const BlockPatternData*>{&one, &one, &one}));
  }
  EXPECT_EQ(creator.GetPattern(1), (std::vector<const BlockPatternData*>{&one}));
  EXPECT_TRUE(creator.GetPattern(0).empty());
  for (int i = 0; i < 20; ++i) {
    const auto six = creator.GetPattern(6);
    EXPECT_EQ(Cells(six), 6);
    // The fewest shapes come from [4] and [2], one shape each.
    EXPECT_GE(six.size(), 2u);
    EXPECT_LE(six.size(), 6u);  // [1, 3] with the 3 as singles, then [1, 1]
  }
  // There is no list for five cells. Counts above four never ask for one, since they are split
  // into groups of at most four first.
  EXPECT_TRUE(creator.GetArray(5).empty());

  // With every size in use, six cells are two to four shapes.
  shapes.patternList_03 = {{&corner, true}};
  // A fresh creator, made after the lists were changed. The longest split is now [1, 3] or [2, 2]
  // with [1, 1], four shapes.
  BlockPatternCreator all(&shapes);
  for (int i = 0; i < 20; ++i) {
    const auto six = all.GetPattern(6);
    EXPECT_EQ(Cells(six), 6);
    EXPECT_GE(six.size(), 2u);
    EXPECT_LE(six.size(), 4u);
  }
}

TEST_F(RespawnTest, AtMostFourRecordsBecomeItemsAFrame) {
  DrawnField field({"..........", "..........", "..........", ".........."}, {});
  TestReserver& r = MakeReserver(field);
  // Freed cells count when present and respawnable: a fodder roll eaten in fever adds none.
  std::vector<FieldCellPtr> freed;
  // Twelve cells less the two marked below are ten, and the null entry adds nothing.
  for (int i = 0; i < 12; ++i)
    freed.push_back(std::make_shared<FieldCellData>(tomato, 1, i, 0));
  freed[3]->SetIsRespawnable(false);
  freed[7]->SetIsRespawnable(false);
  freed.push_back(nullptr);
  EXPECT_EQ(FieldGameObjectReserver::GetRespawnCount(freed), 10);
  // Ten calls for one cell each, not one call for ten: larger shapes would give fewer records, and
  // the limit counts records, not cells.
  for (int i = 0; i < 10; ++i)
    r.Reserve(1, 0);
  std::vector<std::size_t> placed;
  for (int frame = 0; frame < 4; ++frame) {
    // Each direct call stands for one frame. The result says whether anything was placed: 4, 4 and
    // 2 records give true, the fourth call finds none and gives false.
    const bool any = r.CheckRespawn();
    EXPECT_EQ(any, frame < 3);
    placed.push_back(r.anchors.size());
  }
  EXPECT_EQ(placed, (std::vector<std::size_t>{4, 8, 10, 10}));
  EXPECT_TRUE(r.ReserveList().empty());
  EXPECT_EQ(field.Map().DebugGetCount(), 10);
}

TEST_F(RespawnTest, RecordsCountDownAndWaitForAPlace) {
  DrawnField field({"t."}, {{'t', tomato}});
  TestReserver& r = MakeReserver(field);
  // 0.04 s is 2.4 frames, so two checks pass with time left and the third, at 0.05 s, places the
  // item.
  r.Reserve(1, 0.04f);
  // A frame is 1/60 s: due on the third check.
  std::vector<bool> placed;
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    placed.push_back(r.CheckRespawn());
  }
  EXPECT_EQ(placed, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(r.anchors, (std::vector<engine::Vec2i>{{1, 0}}));

  // The field is full now: a due record stays pending, frame after frame, until a cell frees up.
  r.Reserve(1, 0);
  for (int frame = 0; frame < 5; ++frame) {
    Frames(1);
    EXPECT_FALSE(r.CheckRespawn());
  }
  EXPECT_EQ(r.ReserveList().size(), 1u);
  // The time keeps running below zero and is not set anew, so the record takes the first place
  // that opens without another wait.
  EXPECT_LT(r.ReserveList()[0].leftTime, 0);
  field.Map().RemoveCellData(0, 0);
  Frames(1);
  EXPECT_TRUE(r.CheckRespawn());
  EXPECT_TRUE(r.ReserveList().empty());
  EXPECT_EQ(r.anchors.back(), (engine::Vec2i{0, 0}));

  // A new play drops what was pending.
  r.Reserve(1, 5);
  r.SetUp(field.gameData, field.mapInfo, nullptr, nullptr);
  EXPECT_TRUE(r.ReserveList().empty());
}

TEST_F(RespawnTest, PickUpMarksKeepRespawnsAwayOutsideFeverOnly) {
  DrawnField field({"."}, {});
  TestReserver& r = MakeReserver(field);
  // Marks the only cell of the field, which leaves the reserver no other choice.
  field.Map().SetPlayerPickUpMap({0, 0});
  r.Reserve(1, 0);
  EXPECT_FALSE(r.CheckRespawn());
  field.gameData.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  // The mark is still there. The same pending record is placed now because fever lets respawns
  // ignore it.
  EXPECT_TRUE(r.CheckRespawn());
  EXPECT_EQ(r.anchors, (std::vector<engine::Vec2i>{{0, 0}}));
}

TEST_F(RespawnTest, ShapeNearTheBorderNeverReachesPastTheGrid) {
  // The mask is one cell wider than the field: a pair from its last-but-one cell would leave the grid.
  for (int run = 0; run < 30; ++run) {
    // Repeated on fresh fields because the place is drawn at random, and one run could miss a
    // wrong anchor by luck.
    DrawnField field({"..."}, {});
    SpawnableMapData mask({0, 0, 0}, {4, 1, 0});
    mask.Create(4, 1);
    for (int x = 0; x < 4; ++x)
      mask.SetItem(0, x, true);
    TestReserver& r = MakeReserver(field, &mask);
    EXPECT_EQ(r.GetRandomSpawnableOffset(one).has_value(), true);
    std::optional<engine::Vec2i> at = r.GetRandomSpawnableOffset(pair);
    ASSERT_TRUE(at);
    // The mask would allow the anchor x = 2, whose second cell is x = 3, but the field ends at x =
    // 2. Anchors 0 and 1 remain.
    EXPECT_LE(at->x, 1);
    // Two cells on top of each other cannot fit a field one row high, so no anchor is returned at
    // all.
    EXPECT_FALSE(r.GetRandomSpawnableOffset(Shape({{0, 0}, {0, 1}})));
  }
}

TEST_F(RespawnTest, LiveLavaAreasTakeNoRespawnOnAnUndergroundStage) {
  struct Lava : ISpawnEffectArea {
    bool IsExsists(engine::Vec2i at, const BlockPatternData&) const override { return at.x == 0; }
  } lava;
  DrawnField field({".."}, {});
  // The map information is handed the address of lava, which is declared before the field and
  // therefore outlives it.
  field.mapInfo.SetSpawnEffectMap(&lava);
  TestReserver& r = MakeReserver(field);
  // Without an underground layer the stage has no pools to keep clear.
  bool onLava = false;
  // Draws until the lava cell has come up once. With two free cells and an even choice, forty
  // misses in a row have a chance of 1 in 2^40.
  for (int i = 0; i < 40; ++i)
    onLava = onLava || r.GetRandomSpawnableOffset(one) == std::optional<engine::Vec2i>{{0, 0}};
  EXPECT_TRUE(onLava);
  auto& underground = engine::SceneObject::Create("Underground").AddComponent<UndergroundFieldGimmickLayer>();
  // The reserver respects the lava areas only while such a layer exists, so the rest of the test
  // depends on this instance being registered.
  ASSERT_EQ(UndergroundFieldGimmickLayer::Instance(), &underground);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(r.GetRandomSpawnableOffset(one), (std::optional<engine::Vec2i>{{1, 0}}));
  // Removes the layer by hand so that its static instance is not left behind for later tests.
  engine::Destroy(underground.Object());
}

class RespawnUpdaterTest : public RespawnTest {
 protected:
  // The field and the creator rigs are held by pointer because the reservers, creators and updater
  // keep working with them after Make returns. Moving the struct then leaves their addresses
  // unchanged.
  struct Rig {
    std::unique_ptr<DrawnField> field;
    std::unique_ptr<CreatorRig> crops, fishes;
    TestReserver* cropReserver = nullptr;
    TestReserver* fishReserver = nullptr;
    FieldGameObjectReserverUpdater* updater = nullptr;
    std::vector<FieldLayerBase*> layers;
  };

  // Builds two respawning layers over one field, each with its own creator, and an updater over
  // both. The fish at (3, 0) is drawn but has no object yet, so a refresh of the fish creator
  // shows up as an object made.
  Rig Make() {
    Rig rig;
    rig.field = std::make_unique<DrawnField>(std::vector<std::string>{"....", "...f"},
                                             std::map<char, const FieldItemData*>{{'f', fish}});
    rig.crops = std::make_unique<CreatorRig>(*rig.field);
    // Limits each creator to one item. Otherwise both would build objects for the same cells, and
    // a test could not tell which layer was refreshed.
    rig.crops->creator->only = tomato;
    rig.fishes = std::make_unique<CreatorRig>(*rig.field);
    rig.fishes->creator->only = fish;
    rig.cropReserver = &MakeReserver(*rig.field);
    // MakeReserver has already set it up without a creator. This second call hands it the one that
    // builds the objects of its respawned cells.
    rig.cropReserver->SetUp(rig.field->gameData, rig.field->mapInfo, nullptr, rig.crops->creator);
    rig.fishReserver = &MakeReserver(*rig.field);
    rig.fishReserver->SetUp(rig.field->gameData, rig.field->mapInfo, nullptr, rig.fishes->creator);
    engine::SceneObject& holder = engine::SceneObject::Create("Layers");
    for (TestReserver* r : {rig.cropReserver, rig.fishReserver}) {
      auto& layer = holder.AddComponent<RespawningLayer>();
      layer.reserver = r;
      rig.layers.push_back(&layer);
    }
    rig.updater = &holder.AddComponent<FieldGameObjectReserverUpdater>();
    // Comes last, once each layer has its reserver, since the updater gathers the reservers from
    // the layers.
    rig.updater->SetUp(rig.field->gameData, rig.field->mapInfo, rig.layers);
    return rig;
  }
};

TEST_F(RespawnUpdaterTest, OnlyThePlayRunsTheTimers) {
  Rig rig = Make();
  ASSERT_EQ(rig.updater->ReserverList().size(), 2u);
  rig.cropReserver->Reserve(1, 0.1f);
  // Each mode gets 30 frames, 0.5 s, against a wait of 0.1 s. A timer that ran in one of them
  // would be due before the play begins.
  for (GameMode mode : {GameMode::Wait, GameMode::Ready, GameMode::Finish, GameMode::Result}) {
    rig.field->gameData.SetGameMode(mode);
    Frames(30);
  }
  EXPECT_TRUE(rig.cropReserver->anchors.empty());
  rig.field->gameData.SetGameMode(GameMode::Playing);
  // Five frames are 0.083 s, still short of 0.1 s. Had the modes before used up any time, the item
  // could already be here.
  Frames(5);
  EXPECT_TRUE(rig.cropReserver->anchors.empty());
  Frames(3);
  ASSERT_EQ(rig.cropReserver->anchors.size(), 1u);
  // Ranked and built at once, with the appearance pop; the fish layer's objects are left alone.
  const engine::Vec2i at = rig.cropReserver->anchors[0];
  ASSERT_TRUE(rig.field->Map().GetRankData(at));
  ASSERT_EQ(rig.crops->factory->made.size(), 1u);
  EXPECT_EQ(rig.crops->factory->made[0]->shown, 1);
  // The drawn fish still lacks its object, so a refresh of its layer would have made one.
  EXPECT_TRUE(rig.fishes->factory->made.empty());
}

TEST_F(RespawnUpdaterTest, SnowStageRefreshesEveryRespawningLayer) {
  Rig rig = Make();
  SkyProbe sky;
  // Set after the updater was set up, so the sky layer has to be looked up when objects are
  // refreshed. Its presence widens the refresh from the layer that respawned to every respawning
  // layer.
  rig.field->mapInfo.SetSkyLayer(&sky);
  rig.cropReserver->Reserve(1, 0);
  rig.field->gameData.SetGameMode(GameMode::Playing);
  Frames(1);
  ASSERT_EQ(rig.cropReserver->anchors.size(), 1u);
  EXPECT_EQ(rig.crops->factory->made.size(), 1u);
  EXPECT_EQ(rig.fishes->factory->made.size(), 1u);  // the fish that had no object yet
  EXPECT_EQ(sky.refreshed, 1);
  // Five more frames without a respawn must leave the count at one: the refresh follows a
  // placement, not the frame.
  Frames(5);
  EXPECT_EQ(sky.refreshed, 1);  // nothing more came back
}

}  // namespace
