/*
 * Checks how the cells of a field are divided into square rank blocks, first on small drawn grids
 * and then against a brute-force ranking on random ones. A grid is drawn with its top row first,
 * so the last string is y = 0, and a capital letter is a frozen cell. Changing a cell does not
 * update links or ranks by itself: the links are rebuilt first and the ranks after them. Earlier
 * blocks influence the next ranking, so several tests rank, change cells and rank again.
 */
#include <gtest/gtest.h>

#include "brute_force.h"
#include "field_fixture.h"

namespace {

using namespace field_test;
using engine::Vec2i;
using Rows = std::vector<std::string>;

class RankBlocks : public ::testing::Test {
 protected:
  // Has to stay the first member: the item pointers below are initialised from it in declaration
  // order, and `legend` copies them last.
  ItemBook book;
  const FieldItemCropType* tomato = book.CropKind(CropType::Crop_01);
  const FieldItemCropType* carrot = book.CropKind(CropType::Crop_02);
  const FieldItemData* a = book.Crop(tomato, 3);
  const FieldItemData* c = book.Crop(carrot, 3);
  const FieldItemData* t = book.Tank(TypeDataID::FishTank_Tuna, FishTankType::Filled);
  const FieldItemData* s = book.Tank(TypeDataID::FishTank_RedSnapper, FishTankType::Filled);
  const FieldItemData* f = book.Plain(ItemType::Obstacle, 2);
  const FieldItemData* o = book.Plain(ItemType::Obstacle, 1);
  std::map<char, const FieldItemData*> legend{{'a', a}, {'c', c}, {'t', t}, {'s', s}, {'f', f}, {'o', o}};

  void Put(DrawnGrid& g, int x, int y, const FieldItemData* item) {
    // `SetData` takes the row before the column, while the cell itself takes x before y.
    g.map.SetData(y, x, std::make_shared<FieldCellData>(item, 1, x, y));
  }
};

TEST_F(RankBlocks, WorkedFigures) {
  struct Case {
    const char* what;
    std::initializer_list<std::string> rows;
    Rows ranks;
  };
  // In the two-wide column the squares stack up from the bottom, at y = 0 and y = 2, and the fifth
  // row is left single. In the last case the missing corner rules out 4 x 4, so the 3 x 3 at the
  // lower left is taken before any 2 x 2.
  const Case cases[] = {
      {"a 2 x 2 square", {"aa", "aa"}, {"22", "22"}},
      {"3 x 2: left square, right column single", {"aaa", "aaa"}, {"221", "221"}},
      {"a frozen cell breaks every square", {"aaa", "aAa", "aaa"}, {"111", "111", "111"}},
      {"fixed rank 2 whatever surrounds it", {"aaa", "ffa", "ffa"}, {"111", "221", "221"}},
      {"fixed rank 1 never merges", {"oo", "oo"}, {"11", "11"}},
      {"two crop kinds at one stage", {"ac", "ac"}, {"11", "11"}},
      {"two filled fish link but never merge", {"ts", "st"}, {"11", "11"}},
      {"narrower than the rank", {"a", "a", "a"}, {"1", "1", "1"}},
      {"a column two wide", {"aa", "aa", "aa", "aa", "aa"}, {"11", "22", "22", "22", "22"}},
      {"largest first", {"aaaa", "aaaa", "aaaa", "aaa."}, {"1111", "3331", "3331", "333."}},
  };
  for (const auto& k : cases) {
    DrawnGrid g(k.rows, legend);
    g.Relink();
    EXPECT_EQ(g.Ranks(), k.ranks) << k.what;
  }
}

TEST_F(RankBlocks, BlockAnchorsAtItsLowerLeftCellAndJoinsItsGroup) {
  DrawnGrid g({"aa.", "aaa"}, legend);
  g.Relink();
  const auto block = g.map.GetRankData({1, 1});
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->Rank(), 2);
  EXPECT_EQ(block->Offset(), Vec2i(0, 0));
  EXPECT_EQ(block->Item(), a);
  // `BindCell` takes row then column within the block, `At` takes x then y, so the indices look
  // swapped.
  EXPECT_EQ(block->BindCell(1, 0), g.At(0, 1));
  EXPECT_EQ(block->BindCell(0, 1), g.At(1, 0));
  const auto group = g.map.GetLinkData({0, 0});
  ASSERT_EQ(group->RankBindData.size(), 2u);
  EXPECT_EQ(group->RankBindData[0], block);
  EXPECT_EQ(group->RankBindData[1]->Offset(), Vec2i(2, 0));
  EXPECT_EQ(g.map.RankList().size(), 2u);
}

TEST_F(RankBlocks, ExistingBlockIsKeptOverANewSquareOfTheSameSize) {
  DrawnGrid g({".aa", ".aa"}, legend);
  g.Relink();
  // The field is now three wide and two high. Ranked from nothing it would read "221", as in the
  // worked figures; the block already standing at x = 1 is kept, so the new column stays single.
  Put(g, 0, 0, a);
  Put(g, 0, 1, a);
  g.Relink();
  EXPECT_EQ(g.Ranks(), (Rows{"122", "122"}));
}

TEST_F(RankBlocks, LargerSquareWinsOverAnOldBlockItOverlaps) {
  DrawnGrid g({"....", "aa..", "aa.."}, legend);
  g.Relink();
  ASSERT_EQ(g.Ranks(), (Rows{"....", "22..", "22.."}));
  // Fills all but the cell at (0, 2), so the only 3 x 3 square starts at x = 1. It takes the right
  // half of the old block, whose left two cells fall back to rank 1.
  for (const auto& p : {Vec2i(2, 0), Vec2i(3, 0), Vec2i(2, 1), Vec2i(3, 1), Vec2i(1, 2), Vec2i(2, 2), Vec2i(3, 2)})
    Put(g, p.x, p.y, a);
  g.Relink();
  EXPECT_EQ(g.Ranks(), (Rows{".333", "1333", "1333"}));
}

TEST_F(RankBlocks, FrozenBlockAndRemovals) {
  DrawnGrid g({"Aa", "aa"}, legend);
  g.Relink();
  EXPECT_TRUE(g.map.GetRankData({0, 1})->IsOnFreeze());
  EXPECT_FALSE(g.map.GetRankData({0, 0})->IsOnFreeze());
  const auto block = g.map.GetRankData({1, 0});
  g.map.RemoveBindData(block);
  // Row before column again: this is the cell at x = 1, y = 0 that the removed block held. One
  // frozen cell had left four single blocks, so three remain.
  EXPECT_EQ(g.map.GetCell(0, 1), nullptr);
  EXPECT_EQ(g.map.GetLinkData({1, 0}), nullptr);
  EXPECT_EQ(g.map.GetRankData({1, 0}), nullptr);
  EXPECT_EQ(g.map.RankList().size(), 3u);
  EXPECT_NE(g.map.GetCell(0, 0), nullptr);
  g.map.RemoveCellData(0, 0);
  EXPECT_EQ(g.map.GetCell(0, 0), nullptr);
  EXPECT_EQ(g.map.GetRankData({0, 0}), nullptr);
  // Outside the 2 x 2 field, where a removal must simply do nothing.
  g.map.RemoveCellData(5, 5);
}

TEST(RankBruteForce, RerankAgreesOnRandomGridsFromAnyEarlierRanks) {
  Palette palette;
  // The fixed seed gives the same grids on each run, so a failure can be repeated.
  engine::Random random(7);
  struct Size {
    int w, h;
  };
  for (Size s : {Size{16, 12}, Size{32, 32}, Size{3, 17}}) {
    for (int round = 0; round < 10; ++round) {
      StageData stage = MakeStage(s.w, s.h);
      FieldCellDataMap map;
      map.SetUp(stage);
      FillRandom(map, palette, random, 0.9f, round % 2 ? 0.05f : 0.0f);
      map.UpdateLink();
      RerankAndCompare(map);
      // Earlier ranks matter to the keeping pass: change a few cells and rank again.
      for (int k = 0; k < 10; ++k) {
        const int x = random.Range(0, s.w), y = random.Range(0, s.h);
        map.SetData(y, x,
                    random.Chance(0.5f) ? nullptr : std::make_shared<FieldCellData>(palette.Pick(random), 1, x, y));
      }
      map.UpdateLink();
      RerankAndCompare(map);
      // A fatal assertion inside a helper only leaves that helper, so the loops have to stop here
      // themselves.
      if (HasFailure()) return;
    }
  }
}

}  // namespace
