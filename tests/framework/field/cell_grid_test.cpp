/*
 * Checks cells, the grid that holds them, its locatable layout, the pick-up marks and the spawn
 * mask on small fields whose answers can be worked out by hand. The FieldCellGrid tests share a
 * stage and a layout at different tile positions, so one place has both a layout offset and a grid
 * offset, and the two must not be mixed. Their cells are placed without relinking, so they depend
 * on occupancy alone; the log test relinks first, because groups and rank blocks are built there.
 * Random picks are drawn repeatedly and checked against the offsets the rules allow.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "field_fixture.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace field_test;
using engine::Vec2i;

// An item made with isEmpty set does not take a freeze: the planter is given Frozen_Fully and
// still reads Default. The crop keeps each state it is given, and either frozen state blocks
// ranking up, so IsRankUpEnable has to be the reverse of IsOnFreeze in every row.
TEST(FieldCell, FreezeState) {
  ItemBook book;
  const FieldItemData* crop = book.Crop(book.CropKind(CropType::Crop_01), 1);
  const FieldItemData* planter = book.Plain(ItemType::Crop, -1, true);
  struct Case {
    const FieldItemData* item;
    FreezeCondition::State set;
    FreezeCondition::State expect;
    bool frozen;
  };
  using S = FreezeCondition::State;
  const Case cases[] = {
      {crop, S::Frozen_Crack, S::Frozen_Crack, true},
      {crop, S::Frozen_Fully, S::Frozen_Fully, true},
      {crop, S::Default, S::Default, false},
      {planter, S::Frozen_Fully, S::Default, false},
  };
  for (const auto& c : cases) {
    FieldCellData cell(c.item, 1, 2, 3);
    cell.SetFreezeCondition(c.set);
    EXPECT_EQ(cell.FreezeState(), c.expect);
    EXPECT_EQ(cell.IsOnFreeze(), c.frozen);
    EXPECT_EQ(cell.IsRankUpEnable(), !c.frozen);
  }
  // The arguments are item, rank, x, y, so the last two come back as the offset.
  FieldCellData cell(crop, 1, 2, 3);
  EXPECT_EQ(cell.Offset(), Vec2i(2, 3));
  EXPECT_FALSE(cell.IsOnProcess());
  EXPECT_TRUE(cell.IsRespawnable());
}

// A 4 x 3 stage at tile (10, 20) whose layout is placed one right of and two above it.
class FieldCellGrid : public testing_support::EngineTest {
 protected:
  // The declaration order matters: roll is made by book, and map is destroyed before the stage and
  // layout it was set up from.
  ItemBook book;
  const FieldItemData* roll = book.Plain(ItemType::FodderRoll);
  StageLayoutData layout;
  StageData stage = MakeStage(4, 3, {10, 20, 0});
  FieldCellDataMap map;

  void SetUp() override {
    EngineTest::SetUp();
    // Layout offsets (x, y) that are locatable: a 3 x 1 strip and one cell above it.
    layout.position = {11, 22, 0};
    layout.size = {3, 2, 0};
    layout.layoutData.Create(3, 2);
    // Grid offsets are these plus (1, 2), the layout's position (11, 22) less the stage's (10,
    // 20). The strip becomes (1, 2) to (3, 2), and the single cell becomes (1, 3), just outside
    // grid rows 0 to 2.
    for (const auto& l : {Vec2i(0, 0), Vec2i(1, 0), Vec2i(2, 0), Vec2i(0, 1)})
      layout.layoutData.SetItem(l, true);
    stage.layoutData = &layout;
    // This is a grid offset; the same cell is (1, 0) in the layout, the middle of the strip.
    stage.dustBoxOffset = {2, 2};
    map.SetUp(stage);
  }
  // Fills one cell with a rank 1 roll, replacing what was there. Groups and ranks stay as they
  // were, so a test that reads them must update them itself.
  void Put(Vec2i o) { map.SetData(o, std::make_shared<FieldCellData>(roll, 1, o.x, o.y)); }
};

TEST_F(FieldCellGrid, LayoutOffsetsConvertByThePositions) {
  const FieldLayoutDataMap& l = map.LayoutMap();
  EXPECT_EQ(l.LayoutToMapOffset(0, 0), Vec2i(1, 2));
  // The arguments are y then x, so this asks about grid cell (1, 2) and undoes the conversion
  // above.
  EXPECT_EQ(l.MapToLayoutOffset(2, 1), Vec2i(0, 0));
  // Only the strip's cells that lie on the grid's top row, and (1, 3) off the grid.
  std::set<std::pair<int, int>> locatable;
  // The sweep runs past every edge of the grid, so negative and too large offsets must be answered
  // with false as well.
  for (int y = -1; y < 5; ++y) {
    for (int x = -1; x < 6; ++x) {
      if (map.IsLocatable({x, y})) locatable.insert({x, y});
    }
  }
  EXPECT_EQ(locatable, (std::set<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}, {1, 3}}));
}

TEST_F(FieldCellGrid, LocatableEmptyCell) {
  Put({2, 2});
  struct Case {
    Vec2i offset;
    bool expect;
  };
  // In order: free and in the strip, occupied, on the grid but not in the layout, in the layout
  // but off the grid, and left of both.
  for (Case c :
       {Case{{1, 2}, true}, Case{{2, 2}, false}, Case{{0, 0}, false}, Case{{1, 3}, false}, Case{{-1, 2}, false}}) {
    EXPECT_EQ(map.IsLocatableEmptyCell(c.offset), c.expect) << c.offset.x << "," << c.offset.y;
  }
}

TEST_F(FieldCellGrid, DustBoxCellIsLocatableButLeftOutOnRequest) {
  const auto& l = map.LayoutMap();
  EXPECT_EQ(l.LocatableList(), (std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 0}, {0, 1}}));
  EXPECT_EQ(l.LocatableListExceptDustbox(), (std::vector<Vec2i>{{0, 0}, {2, 0}, {0, 1}}));
  // If the dust box were one of four equally likely picks, 50 draws would miss it less than once
  // in a million runs.
  for (int i = 0; i < 50; ++i) {
    const auto o = map.GetRandomLocatableCellOffset(true);
    ASSERT_TRUE(o);
    EXPECT_NE(*o, stage.dustBoxOffset);
  }
}

TEST_F(FieldCellGrid, RandomEmptyCellIsAGridOffsetAndNoneWhenAllAreTaken) {
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 60; ++i) {
    const auto o = map.GetRandomLocatableEmptyCellOffset();
    ASSERT_TRUE(o);
    EXPECT_TRUE(map.IsLocatable(*o));
    seen.insert({o->x, o->y});
  }
  // The dust box cell (2, 2) belongs here, since this pick does not leave it out. All three cells
  // must turn up, which 60 draws make practically certain if they are equally likely.
  EXPECT_EQ(seen, (std::set<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 2}}));
  for (const auto& o : {Vec2i(1, 2), Vec2i(2, 2), Vec2i(3, 2)})
    Put(o);
  // (1, 3) lies above the grid: locatable in the layout, yet no cell to fill.
  EXPECT_EQ(map.GetRandomLocatableEmptyCellOffset(), std::nullopt);
}

// Only the layout limits a pattern, not what stands on the cells: both allowed bases cover the
// occupied (2, 2). Base (3, 2) would need (4, 2), and base (1, 3) would need (2, 3), neither of
// which is locatable.
TEST_F(FieldCellGrid, PatternIsSettableOverOccupiedCells) {
  BlockPatternData pair;
  pair.Offsets = {{0, 0}, {1, 0}};
  Put({2, 2});
  for (int i = 0; i < 20; ++i) {
    const auto o = map.GetRandomLocatableCellOffset(pair);
    ASSERT_TRUE(o);
    EXPECT_TRUE(*o == Vec2i(1, 2) || *o == Vec2i(2, 2)) << o->x << "," << o->y;
  }
  BlockPatternData wide;
  wide.Offsets = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
  // Four cells in a row cannot fit the strip of three, so there is no base to return.
  EXPECT_FALSE(map.GetRandomLocatableCellOffset(wide));
}

TEST_F(FieldCellGrid, PickUpMarks) {
  BlockPatternData pair;
  pair.Offsets = {{0, 0}, {1, 0}};
  map.SetPlayerPickUpMap({2, 1});
  // One marked cell under the pattern is enough: from (1, 1) the pair covers (1, 1) and (2, 1),
  // and only the second is marked.
  EXPECT_TRUE(map.IsOnPlayerPickUpMap({1, 1}, pair));
  EXPECT_TRUE(map.IsOnPlayerPickUpMap({2, 1}, pair));
  EXPECT_FALSE(map.IsOnPlayerPickUpMap({0, 1}, pair));
  EXPECT_FALSE(map.IsOnPlayerPickUpMap({2, 0}, pair));
  // A pattern hanging over an edge (the grid is 4 x 3) reads only its cells on the grid.
  map.SetPlayerPickUpMap({0, 2});
  map.SetPlayerPickUpMap({3, 0});
  EXPECT_TRUE(map.IsOnPlayerPickUpMap({-1, 2}, pair));
  EXPECT_TRUE(map.IsOnPlayerPickUpMap({3, 0}, pair));
  // Both cells of the pair are off the grid here, at x -2 and -1, so nothing is read; the next two
  // bases miss the grid by a whole row.
  EXPECT_FALSE(map.IsOnPlayerPickUpMap({-2, 2}, pair));
  EXPECT_FALSE(map.IsOnPlayerPickUpMap({3, 3}, pair));
  EXPECT_FALSE(map.IsOnPlayerPickUpMap({0, -1}, pair));
  map.ClearPlayerPickUpMap();
  EXPECT_FALSE(map.IsOnPlayerPickUpMap({1, 1}, pair));
}

// The pick-up marks keep a row in one 32-bit word: a wider stage is refused.
TEST(FieldCellGridSize, AStageWiderThanAMarkRowIsRefused) {
  FieldCellDataMap map;
  // The limit applies to the width: Row counts the cells along x, and Column the rows along y.
  StageData widest = MakeStage(BitCheckMap::MaxRow, 2, {0, 0, 0});
  EXPECT_NO_THROW(map.SetUp(widest));
  StageData wider = MakeStage(BitCheckMap::MaxRow + 1, 2, {0, 0, 0});
  EXPECT_THROW(map.SetUp(wider), std::invalid_argument);
}

TEST(FieldCellGridLayout, WithoutALayoutNothingIsLocatable) {
  StageData stage = MakeStage(3, 3);
  FieldCellDataMap map;
  map.SetUp(stage);
  EXPECT_FALSE(map.IsLocatable({0, 0}));
  EXPECT_FALSE(map.GetRandomLocatableCellOffset(false));
  // Lookups off the grid give null instead of failing, also at y 3, one past the last row. A map
  // that was never set up answers the same way for every offset tried here.
  EXPECT_EQ(map.GetLinkData({-1, 0}), nullptr);
  EXPECT_EQ(map.GetRankData({0, 3}), nullptr);
  FieldCellDataMap unset;
  EXPECT_EQ(unset.GetLinkData({0, 0}), nullptr);
  EXPECT_TRUE(unset.LinkList().empty());
}

TEST(FieldSpawnableMap, OffsetsAndLists) {
  SpawnableMapData mask({2, 0, 0}, {3, 2, 0});
  EXPECT_TRUE(mask.GetSpawnableList().empty());
  mask.Create(3, 2);
  EXPECT_TRUE(mask.GetSpawnableList().empty());
  // SetItem takes y then x here, while the list returns (x, y): the item set with 1, 2 is listed
  // as (2, 1).
  mask.SetItem(0, 0, true);
  mask.SetItem(0, 1, true);
  mask.SetItem(1, 2, true);
  EXPECT_EQ(mask.GetSpawnableList(), (std::vector<Vec2i>{{0, 0}, {1, 0}, {2, 1}}));
  const engine::Vec3i stagePos{0, 0, 0};
  EXPECT_EQ(mask.SpawnableToMapOffset(stagePos, 0, 0), Vec2i(2, 0));
  EXPECT_EQ(mask.MapToSpawnableOffset(stagePos, 0, 2), Vec2i(0, 0));
  BlockPatternData pair;
  pair.Offsets = {{0, 0}, {1, 0}};
  // The base is an offset in the mask, not in the map. From (1, 0) the pair needs (2, 0), which is
  // not set, and from (2, 1) it needs x 3, past the mask's width of 3.
  EXPECT_TRUE(mask.IsPatternSpawnable({0, 0}, pair));
  EXPECT_FALSE(mask.IsPatternSpawnable({1, 0}, pair));
  EXPECT_FALSE(mask.IsPatternSpawnable({2, 1}, pair));
  StageData fresh;
  EXPECT_EQ(fresh.stageType, GameStageType::None);
  EXPECT_EQ(fresh.limitTime, 60);
  EXPECT_EQ(fresh.borderScore, (std::array<std::int32_t, 3>{0, 0, 0}));
}

// The grid's three development logs over a 2 x 2 block of tomatoes and a
// carrot beside it, with shipped items so that the names show; in any other
// build they log nothing.
TEST(FieldCellGridDump, LogsCellsGroupsAndBlocksInDevelopmentBuildsOnly) {
  for (const bool development : {false, true}) {
    SCOPED_TRACE(development);
    const auto engine = testing_support::MakeTestEngine(development);
    app::RegisterTypes();
    auto& db = engine->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    const auto* tomato = db.Load<FieldItemCrop>("Game/Items/Crops/Tomato1");
    const auto* carrot = db.Load<FieldItemCrop>("Game/Items/Crops/Carrot1");
    ASSERT_TRUE(tomato && carrot);
    DrawnGrid grid({"tt.", "ttc"}, {{'t', tomato}, {'c', carrot}});
    grid.Relink();
    ASSERT_EQ(grid.map.GetRankData({0, 0})->Rank(), 2);

    // The listener writes into lines, so lines is declared first and outlives it. Listening starts
    // after loading and relinking, which keeps their messages out of the comparison.
    std::vector<std::string> lines;
    auto listener = engine::Log::Listen([&](const engine::LogMessage& m) { lines.push_back(m.text); });
    // Hands over the collected lines and leaves the list empty, so each dump is compared alone.
    auto take = [&] { return std::exchange(lines, {}); };
    grid.map.DebugLinkMap("Links");
    const std::vector<std::string> links = take();
    grid.map.DebugRankMapData("Ranks");
    const std::vector<std::string> ranks = take();
    // A cell that says it stands elsewhere than where the grid holds it.
    grid.At(2, 0)->SetOffset({5, 5});
    grid.map.DebugDataMap("Cells");
    const std::vector<std::string> cells = take();
    if (!development) {
      EXPECT_TRUE(links.empty() && ranks.empty() && cells.empty());
      continue;
    }
    // Groups in the order the scan found them, each group's cells in flood order.
    EXPECT_EQ(links, (std::vector<std::string>{"Links", "LinkDataCount: 2", "Item: Tomato1--------------------",
                                               "Offset: (0, 0)", "Offset: (0, 1)", "Offset: (1, 1)", "Offset: (1, 0)",
                                               "Item: Carrot1--------------------", "Offset: (2, 0)"}));
    // The count is of cells, not blocks: each of the four tomatoes is listed with the rank 2 of
    // the block they form.
    EXPECT_EQ(ranks, (std::vector<std::string>{
                         "Ranks", "Count: 5", "Offset: (0, 0), Rank: 2, Item: Tomato1",
                         "Offset: (1, 0), Rank: 2, Item: Tomato1", "Offset: (2, 0), Rank: 1, Item: Carrot1",
                         "Offset: (0, 1), Rank: 2, Item: Tomato1", "Offset: (1, 1), Rank: 2, Item: Tomato1"}));
    EXPECT_EQ(cells, (std::vector<std::string>{"Cells", "Count: 5",
                                               "MapOffset: (0, 0), CellOffset: (0, 0), Item: Tomato1, Rank: 2",
                                               "MapOffset: (1, 0), CellOffset: (1, 0), Item: Tomato1, Rank: 2",
                                               "MapOffset: (2, 0), CellOffset: (5, 5), Item: Carrot1, Rank: 1",
                                               "MapOffset: (0, 1), CellOffset: (0, 1), Item: Tomato1, Rank: 2",
                                               "MapOffset: (1, 1), CellOffset: (1, 1), Item: Tomato1, Rank: 2"}));
  }
}

}  // namespace
