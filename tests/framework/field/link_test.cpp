/*
 * Tests how cells are gathered into link groups, on small drawn grids whose top text row is the
 * highest y. A full relink scans from the lowest, leftmost cell and floods outwards; other cases
 * relink one offset, with or without a mask, or a frozen region. Group records are pooled, so
 * several tests also check that a released record leaves the grid and returns to the pool exactly
 * once. The last test compares full relinks on random grids with the brute-force helper.
 */
#include <gtest/gtest.h>

#include "brute_force.h"
#include "field_fixture.h"

namespace {

using namespace field_test;
using engine::Vec2i;

class LinkGroups : public ::testing::Test {
 protected:
  ItemBook book;
  const FieldItemCropType* tomato = book.CropKind(CropType::Crop_01);
  const FieldItemData* a = book.Crop(tomato, 3);
  const FieldItemData* b = book.Crop(tomato, 1);
  const FieldItemData* r = book.Plain(ItemType::FodderRoll);
  // Letters used in the drawings. An upper-case letter has no entry of its own and stands for the
  // frozen form of the lower-case one.
  std::map<char, const FieldItemData*> legend{{'a', a}, {'b', b}, {'r', r}};
};

TEST_F(LinkGroups, SameAssetLinksOtherStageStandsAlone) {
  DrawnGrid g({"aab"}, legend);
  g.Relink();
  ASSERT_EQ(g.map.LinkList().size(), 2u);
  EXPECT_EQ(Offsets(*g.map.GetLinkData({0, 0})), (std::vector<Vec2i>{{0, 0}, {1, 0}}));
  EXPECT_EQ(Offsets(*g.map.GetLinkData({2, 0})), (std::vector<Vec2i>{{2, 0}}));
  EXPECT_EQ(g.map.GetLinkData({2, 0})->Item(), b);
}

TEST_F(LinkGroups, FloodOrderIsUpDownRightLeftFromTheLowestLeftmostCell) {
  DrawnGrid g(
      {
          "r..",
          "r.r",
          "rrr",
      },
      legend);
  g.Relink();
  ASSERT_EQ(g.map.LinkList().size(), 1u);
  // The flood goes depth first: from (0, 0) it climbs to (0, 2) before it turns right along the
  // bottom row, and it takes (2, 1) last.
  EXPECT_EQ(Offsets(*g.map.LinkList().Items()[0]),
            (std::vector<Vec2i>{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {2, 1}}));
}

TEST_F(LinkGroups, FrozenCellGathersOnlyNeighboursThatTheScanReachesAfterIt) {
  struct Case {
    const char* where;
    std::initializer_list<std::string> rows;
    std::size_t groups;
  };
  // The scan runs row by row from the bottom left. A neighbour below or to the left is reached
  // first and does not take in the frozen cell, so two groups result. One above or to the right is
  // still free when the frozen cell starts its own group.
  const Case cases[] = {
      {"above", {".a.", ".A.", "..."}, 1},
      {"right", {"...", ".Aa", "..."}, 1},
      {"below", {"...", ".A.", ".a."}, 2},
      {"left", {"...", "aA.", "..."}, 2},
  };
  for (const auto& c : cases) {
    DrawnGrid g(c.rows, legend);
    g.Relink();
    EXPECT_EQ(g.map.LinkList().size(), c.groups) << c.where;
    EXPECT_EQ(g.map.GetLinkData({1, 1})->LinkedData.front(), g.At(1, 1)) << c.where;
  }
}

TEST_F(LinkGroups, FrozenRelinkMakesEveryCellAGroupOfOne) {
  DrawnGrid g({"aa", "aa", "r."}, legend);
  g.Relink();
  ASSERT_EQ(g.map.LinkList().size(), 2u);
  const auto square = g.map.GetLinkData({0, 1});
  // A copy of the list, because the relink below breaks up the very group it comes from.
  std::vector<FieldCellPtr> cells(square->LinkedData);
  for (auto& c : cells)
    c->SetFreezeCondition(FreezeCondition::State::Frozen_Fully);
  g.map.UpdateFrozenLink(cells);
  // Four single cells and the fodder roll make five groups.
  EXPECT_EQ(g.map.LinkList().size(), 5u);
  for (const auto& c : cells) {
    ASSERT_EQ(g.map.GetLinkData(c->Offset())->size(), 1u);
    EXPECT_EQ(g.map.GetLinkData(c->Offset())->LinkedData[0], c);
  }
  // The fodder roll's group was not touched.
  EXPECT_EQ(g.map.GetLinkData({0, 0})->size(), 1u);
}

TEST_F(LinkGroups, OneGroupRelinkAtAnEmptyOffsetDropsItsGroup) {
  DrawnGrid g({"a.r"}, legend);
  g.Relink();
  g.map.SetData(0, 0, nullptr);
  g.map.UpdateLink({0, 0});
  EXPECT_EQ(g.map.GetLinkData({0, 0}), nullptr);
  EXPECT_EQ(g.map.LinkList().size(), 1u);
  // An offset with neither cell nor group must leave the other groups alone.
  g.map.UpdateLink({1, 0});
  EXPECT_EQ(g.map.LinkList().size(), 1u);
}

TEST_F(LinkGroups, MaskKeepsNeighbouringGroupsApart) {
  DrawnGrid g({"aa.aa"}, legend);
  g.Relink();
  // Holding the records themselves lets the later comparisons show that the groups were left in
  // place, not rebuilt with the same cells.
  const auto left = g.map.GetLinkData({0, 0});
  const auto right = g.map.GetLinkData({3, 0});
  g.map.SetData(0, 2, std::make_shared<FieldCellData>(a, 1, 2, 0));
  BitCheckMap mask(5, 1);
  // Only the new cell is marked, so the flood may not step into its neighbours at x = 1 and x = 3.
  mask.Check(2, 0, 1);
  g.map.UpdateLink({2, 0}, &mask);
  EXPECT_EQ(g.map.LinkList().size(), 3u);
  EXPECT_EQ(g.map.GetLinkData({0, 0}), left);
  EXPECT_EQ(g.map.GetLinkData({4, 0}), right);
  EXPECT_EQ(g.map.GetLinkData({2, 0})->size(), 1u);
  // Without the mask the put-down joins both neighbours into one group.
  g.map.UpdateLink({2, 0});
  ASSERT_EQ(g.map.LinkList().size(), 1u);
  // Right is tried before left, so the flood from x = 2 takes 3 and 4 first and then 1 and 0.
  EXPECT_EQ(Offsets(*g.map.GetLinkData({0, 0})), (std::vector<Vec2i>{{2, 0}, {3, 0}, {4, 0}, {1, 0}, {0, 0}}));
}

TEST_F(LinkGroups, RemovedGroupLeavesTheGridAndItsRecordReturns) {
  DrawnGrid g({"aar", "aar"}, legend);
  g.Relink();
  const auto* updater = g.map.LinkUpdater();
  const std::size_t records = updater->RecordCount();
  // The copy keeps the record reachable after its removal, which the second removal below depends
  // on.
  const auto group = g.map.GetLinkData({0, 0});
  g.map.RemoveLinkedCell(group);
  for (const auto& o : {Vec2i(0, 0), Vec2i(1, 0), Vec2i(0, 1), Vec2i(1, 1)}) {
    EXPECT_EQ(g.map.GetLinkData(o), nullptr);
    EXPECT_EQ(g.map.GetCell(o.y, o.x), nullptr);
    EXPECT_EQ(g.map.GetRankData(o), nullptr);
  }
  EXPECT_EQ(g.map.LinkList().size(), 1u);
  // The two rolls are stacked in one column and cannot form a square, so each keeps a block of its
  // own.
  EXPECT_EQ(g.map.RankList().size(), 2u);
  // Removing it again must not put the record into the pool twice.
  g.map.RemoveLinkedCell(group);
  EXPECT_EQ(updater->PoolCount() + g.map.LinkList().size(), records);
  for (int i = 0; i < 50; ++i)
    g.Relink();
  // Fifty relinks are served from the pool; a record lost on each pass would force new ones to be
  // made.
  EXPECT_EQ(updater->RecordCount(), records);
}

// A released group no longer names cells that its successor did not take.
TEST_F(LinkGroups, ReleasedGroupLeavesNoStaleEntries) {
  DrawnGrid g({"aaa"}, legend);
  g.Relink();
  BitCheckMap mask(3, 1);
  mask.Check(0, 0, 1);
  // Only the first cell may join the new group. The other two stay on the map but have no group
  // until they are relinked.
  g.map.UpdateLink({0, 0}, &mask);
  EXPECT_EQ(g.map.GetLinkData({0, 0})->size(), 1u);
  EXPECT_EQ(g.map.GetLinkData({1, 0}), nullptr);
  EXPECT_EQ(g.map.GetLinkData({2, 0}), nullptr);
}

TEST(LinkBruteForce, FullRelinkAgreesOnRandomGrids) {
  Palette palette;
  engine::Random random(20261229);
  struct Size {
    int w, h, rounds;
  };
  for (Size s : {Size{16, 12, 20}, Size{32, 32, 6}, Size{1, 9, 20}, Size{7, 5, 20}}) {
    for (int round = 0; round < s.rounds; ++round) {
      StageData stage = MakeStage(s.w, s.h);
      FieldCellDataMap map;
      map.SetUp(stage);
      // Rounds 0 to 3 already give all four pairs of these two values, so six rounds are enough
      // for the largest grid.
      FillRandom(map, palette, random, round % 2 ? 1.0f : 0.7f, round % 3 ? 0.1f : 0.0f);
      map.UpdateLink();
      ExpectLinksAgree(map);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
