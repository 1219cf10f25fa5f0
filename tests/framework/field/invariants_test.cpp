/*
 * Runs a field through seeded random changes and tests, after each one, that cells, link groups
 * and rank blocks still describe the same grid. FieldWork owns the map and the random source; Step
 * makes one change, hands the map to RerankAndCompare and then calls CheckInvariants. Place and
 * Freeze relink only part of the field, while Thaw and Destroy relink it whole and compare the
 * links as well. The test repeats this on several field sizes and also requires that the frozen
 * branch of Place was reached.
 */
#include <gtest/gtest.h>

#include <set>

#include "brute_force.h"
#include "framework/field/geometry/cell_data_utility.h"

namespace {

using namespace field_test;
using engine::Vec2i;

// A field worked by random place, lift, freeze, thaw and destroy steps, the
// way the item layers and hazards change it, checking the grid's invariants after each.
class FieldWork {
 public:
  // The map needs its stage before it can be filled, and links and ranks are built from the filled
  // cells, so that CheckInvariants already holds before the first step.
  FieldWork(int w, int h, std::uint64_t seed) : stage(MakeStage(w, h)), random(seed) {
    map.SetUp(stage);
    FillRandom(map, palette, random, 0.6f, 0.0f);
    map.UpdateLink();
    map.UpdateRank();
  }

  void Step() {
    // The upper bound is exclusive, so the values are 0 to 5: Place gets two chances in six and
    // each other step one.
    switch (random.Range(0, 6)) {
      case 0:
      case 1: Place(); break;
      case 2: Lift(); break;
      case 3: Freeze(); break;
      case 4: Thaw(); break;
      default: Destroy(); break;
    }
    // The steps do not rebuild ranks themselves, yet the invariants want a block behind each
    // occupied cell, so this has to come first.
    RerankAndCompare(map);
    CheckInvariants();
  }

  void CheckInvariants() const {
    std::set<const FieldCellData*> grouped;
    const auto* links = map.LinkUpdater();
    // A record is either in the live list or in the pool. One returned twice, or pooled while
    // still live, makes the sum exceed the record count.
    EXPECT_EQ(links->PoolCount() + map.LinkList().size(), links->RecordCount()) << "a record is live and free at once";
    for (const auto& group : map.LinkList()) {
      ASSERT_FALSE(group->LinkedData.empty());
      for (const auto& c : *group) {
        EXPECT_TRUE(grouped.insert(c.get()).second) << "a cell in two groups";
        EXPECT_EQ(map.GetCell(c->Offset().y, c->Offset().x), c) << "a grouped cell is not in the grid";
        EXPECT_EQ(map.GetLinkData(c->Offset()), group);
        // The front cell is exempt because some items, such as obstacles, do not link even to
        // themselves and so stand in a group of one.
        EXPECT_TRUE(ItemDataUtility::IsLinkable(group->Item(), c->ItemData()) || c == group->LinkedData.front());
      }
      for (const auto& b : group->RankBindData)
        EXPECT_EQ(map.GetLinkData(b->Offset()), group) << "a block in a group other than its anchor's";
    }
    std::set<const RankBindCellData*> blocks;
    for (const auto& b : map.RankList())
      blocks.insert(b.get());
    std::size_t covered = 0;
    for (int y = 0; y < map.Column(); ++y) {
      for (int x = 0; x < map.Row(); ++x) {
        const auto& cell = map.GetCell(y, x);
        const auto& group = map.GetLinkData({x, y});
        if (group) {
          // A record that went back to the pool can be reused for other cells, so a grid entry
          // still pointing at it would name a foreign group.
          EXPECT_TRUE(map.LinkList().Contains(group.get())) << "a cell names a free record";
        }
        const auto& block = map.GetRankData({x, y});
        if (!cell) {
          EXPECT_EQ(group, nullptr);
          EXPECT_EQ(block, nullptr);
          continue;
        }
        EXPECT_EQ(cell->Offset(), Vec2i(x, y));
        EXPECT_TRUE(grouped.count(cell.get())) << "an occupied cell without a group at " << x << "," << y;
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(blocks.count(block.get()));
        EXPECT_EQ(block->Item(), cell->ItemData());
        EXPECT_EQ(block->Rank(), cell->Rank());
        // The position inside the block is the cell's offset less the block's: cell (5, 3) in a
        // block at (4, 2) is looked up as BindCell(1, 1).
        const Vec2i in = Vec2i(x, y) - block->Offset();
        EXPECT_EQ(block->BindCell(in.y, in.x), cell);
        ++covered;
      }
    }
    // Each occupied cell was found in a listed block above, so equal totals rule out overlaps and
    // gaps. Blocks of rank 2 and 1 must cover 4 + 1 = 5 cells; if they shared one, only 4 would be
    // counted.
    std::size_t area = 0;
    for (const auto& b : map.RankList())
      area += static_cast<std::size_t>(b->Rank() * b->Rank());
    EXPECT_EQ(area, covered) << "blocks overlap or leave cells out";
  }

  // Counts the put-downs that took the frozen branch, so the test can tell that this branch ran at
  // all.
  int frozenPaths = 0;

 private:
  // A put-down of up to four cells of one item, relinked the way the layers do:
  // through its own group, or frozen when it would take in a group that holds a frozen cell.
  void Place() {
    std::vector<Vec2i> empty;
    for (int y = 0; y < map.Column(); ++y) {
      for (int x = 0; x < map.Row(); ++x) {
        if (!map.GetCell(y, x)) empty.emplace_back(x, y);
      }
    }
    if (empty.empty()) return;
    const FieldItemData* item = palette.Pick(random);
    std::vector<FieldCellPtr> placed;
    Vec2i at = empty[static_cast<std::size_t>(random.Range(0, static_cast<int>(empty.size())))];
    // A random walk that ends early at the map's edge or at an occupied cell. Since each cell
    // enters the map at once, stepping back onto the walk's own trail ends it too.
    for (int k = 0; k < 4; ++k) {
      if (!map.IsOnMap(at.y, at.x) || map.GetCell(at.y, at.x)) break;
      placed.push_back(std::make_shared<FieldCellData>(item, 1, at.x, at.y));
      map.SetData(at, placed.back());
      at += MapLinkUpdater::CheckOffsetArray[static_cast<std::size_t>(random.Range(0, 4))];
    }
    // This must be decided before any relinking, while the neighbours still have their old groups.
    if (TakesInFrozenGroup(placed)) {
      ++frozenPaths;
      OrderedSet<FieldCellData> region;
      for (const auto& c : placed)
        region.Add(c);
      CellDataUtility::GetFreezableNeighboringCell(region, placed, map);
      map.UpdateFrozenLink(region.Items());
      return;
    }
    // One relink can take in several placed cells, so a cell that a live group already lists is
    // skipped. Three linkable cells in a row need one call, not three.
    for (const auto& c : placed) {
      const auto& group = map.GetLinkData(c->Offset());
      if (!group || !map.LinkList().Contains(group.get()) || std::find(group->begin(), group->end(), c) == group->end())
        map.UpdateLink(c->Offset());
    }
  }

  bool TakesInFrozenGroup(const std::vector<FieldCellPtr>& placed) const {
    for (const auto& c : placed) {
      for (const auto& d : MapLinkUpdater::CheckOffsetArray) {
        const Vec2i n = c->Offset() + d;
        const auto& other = map.GetCell(n.y, n.x);
        if (!other || !ItemDataUtility::IsLinkable(c->ItemData(), other->ItemData())) continue;
        const auto& group = map.GetLinkData(n);
        if (!group) continue;
        // The whole neighbouring group is searched, as the frozen cell may lie far from the cell
        // that touches the new one.
        for (const auto& g : *group) {
          if (g->IsOnFreeze()) return true;
        }
      }
    }
    return false;
  }

  void Lift() {
    if (map.LinkList().empty()) return;
    const auto& live = map.LinkList().Items();
    map.RemoveLinkedCell(live[static_cast<std::size_t>(random.Range(0, static_cast<int>(live.size())))]);
  }

  // Picks evenly among the accepted cells and returns null when there are none, which callers must
  // test. The plain function pointer admits only lambdas without captures.
  FieldCellPtr RandomCell(bool (*accept)(const FieldCellData&)) {
    std::vector<FieldCellPtr> cells;
    for (int y = 0; y < map.Column(); ++y) {
      for (int x = 0; x < map.Row(); ++x) {
        const auto& c = map.GetCell(y, x);
        if (c && accept(*c)) cells.push_back(c);
      }
    }
    if (cells.empty()) return nullptr;
    return cells[static_cast<std::size_t>(random.Range(0, static_cast<int>(cells.size())))];
  }

  // A snowflake strikes a cell: it freezes and its freezable region stands apart.
  void Freeze() {
    FieldCellPtr cell = RandomCell(
        [](const FieldCellData& c) { return !c.IsOnFreeze() && CellDataUtility::IsFreezable(c.ItemData()); });
    if (!cell) return;
    // The cell must be frozen before its region is collected and relinked, so that both work from
    // the new state.
    cell->SetFreezeCondition(FreezeCondition::State::Frozen_Fully);
    OrderedSet<FieldCellData> region;
    CellDataUtility::GetFreezableNeighboringCell(region, FieldCellSpan(&cell, 1), map);
    map.UpdateFrozenLink(region.Items());
  }

  void Thaw() {
    FieldCellPtr cell = RandomCell([](const FieldCellData& c) { return c.IsOnFreeze(); });
    if (cell) cell->SetFreezeCondition(FreezeCondition::State::Default);
    // The relink runs even when no cell was frozen, so the comparison that follows always looks at
    // links from a full pass.
    map.UpdateLink();
    ExpectLinksAgree(map);
  }

  // A hazard breaks a block; the field relinks as a whole.
  void Destroy() {
    if (map.RankList().empty()) return;
    const auto& blocks = map.RankList().Items();
    map.RemoveBindData(blocks[static_cast<std::size_t>(random.Range(0, static_cast<int>(blocks.size())))]);
    map.UpdateLink();
    ExpectLinksAgree(map);
  }

  Palette palette;
  StageData stage;
  FieldCellDataMap map;
  engine::Random random;
};

TEST(FieldGridInvariants, HoldThroughRandomPlaceLiftFreezeAndDestroy) {
  struct Run {
    int w, h, steps;
    std::uint64_t seed;
  };
  int frozenPaths = 0;
  for (Run run : {Run{16, 12, 400, 1}, Run{16, 12, 400, 2}, Run{9, 4, 400, 3}, Run{32, 32, 80, 4}}) {
    FieldWork work(run.w, run.h, run.seed);
    work.CheckInvariants();
    // A fatal assertion in a helper leaves only that helper, so the loop checks for failure itself
    // and stops at the first broken step, whose seed and number the trace gives.
    for (int i = 0; i < run.steps && !HasFailure(); ++i) {
      SCOPED_TRACE(::testing::Message() << "seed " << run.seed << " step " << i);
      work.Step();
    }
    frozenPaths += work.frozenPaths;
    if (HasFailure()) return;
  }
  EXPECT_GT(frozenPaths, 0) << "no put-down met a frozen group";
}

}  // namespace
