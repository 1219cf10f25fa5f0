#pragma once
// Plain versions of the link and rank rules, written for clarity over speed,
// that the real ones must agree with; and random fields to compare them on.

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "field_fixture.h"
#include "framework/field/items/item_data_utility.h"
#include "framework/field/links/map_link_updater.h"
#include "framework/field/ranks/map_rank_updater.h"

namespace field_test {

using OffsetSet = std::set<std::pair<int, int>>;

// Groups as offset sets, seeded in scan order: a seed takes every unfrozen,
// ungrouped cell that links with the seed's item and touches the group, until nothing more joins.
inline std::vector<OffsetSet> BruteForceLinks(const FieldCellDataMap& map) {
  const int w = map.Row(), h = map.Column();
  std::vector<std::vector<int>> owner(static_cast<std::size_t>(h), std::vector<int>(static_cast<std::size_t>(w), -1));
  std::vector<OffsetSet> groups;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!map.GetCell(y, x) || owner[y][x] >= 0) continue;
      const int id = static_cast<int>(groups.size());
      const FieldItemData* item = map.GetCell(y, x)->ItemData();
      OffsetSet g{{x, y}};
      owner[y][x] = id;
      for (bool grew = true; grew;) {
        grew = false;
        for (int yy = 0; yy < h; ++yy) {
          for (int xx = 0; xx < w; ++xx) {
            const auto& c = map.GetCell(yy, xx);
            if (!c || owner[yy][xx] >= 0 || c->IsOnFreeze() || !ItemDataUtility::IsLinkable(item, c->ItemData()))
              continue;
            const bool touches =
                g.count({xx - 1, yy}) || g.count({xx + 1, yy}) || g.count({xx, yy - 1}) || g.count({xx, yy + 1});
            if (!touches) continue;
            g.insert({xx, yy});
            owner[yy][xx] = id;
            grew = true;
          }
        }
      }
      groups.push_back(g);
    }
  }
  return groups;
}

inline OffsetSet AsSet(const LinkedFieldCellData& group) {
  OffsetSet s;
  for (const auto& c : group)
    s.insert({c->Offset().x, c->Offset().y});
  return s;
}

// The live groups agree with the plain version, in the same order, and every cell maps to its group.
inline void ExpectLinksAgree(const FieldCellDataMap& map) {
  const auto expected = BruteForceLinks(map);
  const auto& live = map.LinkList();
  ASSERT_EQ(live.size(), expected.size());
  std::size_t i = 0;
  for (const auto& group : live) {
    EXPECT_EQ(AsSet(*group), expected[i]) << "group " << i;
    // The seed, the group's lowest then leftmost cell, comes first.
    auto seed = *expected[i].begin();
    for (const auto& p : expected[i]) {
      if (p.second < seed.second || (p.second == seed.second && p.first < seed.first)) seed = p;
    }
    const auto first = group->LinkedData.front()->Offset();
    EXPECT_EQ(std::make_pair(first.x, first.y), seed);
    for (const auto& c : *group)
      EXPECT_EQ(map.GetLinkData(c->Offset()), group);
    ++i;
  }
}

struct PlainBlock {
  const FieldItemData* item;
  int rank;
  int x, y;
  friend bool operator==(const PlainBlock&, const PlainBlock&) = default;
};

// The rank rule written out square by square. `ranks` holds the cells' ranks
// before the run and receives the new ones; returns the blocks in scan order.
inline std::vector<PlainBlock> BruteForceRanks(const FieldCellDataMap& map, std::vector<std::vector<int>>& ranks) {
  const int w = map.Row(), h = map.Column();
  std::vector<std::vector<bool>> marked(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const auto& c = map.GetCell(y, x);
      if (!c) {
        marked[y][x] = true;
      } else if (c->ItemData()->IsFixedRank()) {
        ranks[y][x] = c->ItemData()->FixedRank();
        marked[y][x] = true;
      } else if (c->IsOnFreeze()) {
        ranks[y][x] = 1;
        marked[y][x] = true;
      }
    }
  }
  for (int r = 10; r >= 1; --r) {
    for (bool keeping : {true, false}) {
      for (int y = 0; y + r <= h; ++y) {
        for (int x = 0; x + r <= w; ++x) {
          bool ok = true;
          for (int i = 0; i < r && ok; ++i) {
            for (int j = 0; j < r && ok; ++j) {
              const auto& c = map.GetCell(y + i, x + j);
              ok = !marked[y + i][x + j] && c && c->ItemData() == map.GetCell(y, x)->ItemData() &&
                   (!keeping || ranks[y + i][x + j] >= r);
            }
          }
          if (!ok) continue;
          for (int i = 0; i < r; ++i) {
            for (int j = 0; j < r; ++j) {
              ranks[y + i][x + j] = r;
              marked[y + i][x + j] = true;
            }
          }
        }
      }
    }
  }
  std::vector<PlainBlock> blocks;
  std::vector<std::vector<bool>> covered(static_cast<std::size_t>(h), std::vector<bool>(static_cast<std::size_t>(w)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (covered[y][x] || !map.GetCell(y, x)) continue;
      const int r = ranks[y][x];
      blocks.push_back({map.GetCell(y, x)->ItemData(), r, x, y});
      for (int i = 0; i < r && y + i < h; ++i) {
        for (int j = 0; j < r && x + j < w; ++j)
          covered[y + i][x + j] = true;
      }
    }
  }
  return blocks;
}

inline std::vector<std::vector<int>> RankSnapshot(const FieldCellDataMap& map) {
  std::vector<std::vector<int>> ranks(static_cast<std::size_t>(map.Column()),
                                      std::vector<int>(static_cast<std::size_t>(map.Row())));
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (const auto& c = map.GetCell(y, x)) ranks[y][x] = c->Rank();
    }
  }
  return ranks;
}

// Reranks and checks the result against the plain version started from the same ranks.
inline void RerankAndCompare(FieldCellDataMap& map) {
  auto ranks = RankSnapshot(map);
  const auto expected = BruteForceRanks(map, ranks);
  map.UpdateRank();
  EXPECT_EQ(RankSnapshot(map), ranks);
  std::vector<PlainBlock> actual;
  for (const auto& b : map.RankList())
    actual.push_back({b->Item(), b->Rank(), b->Offset().x, b->Offset().y});
  EXPECT_EQ(actual, expected);
}

// A palette of items that link, merge and freeze in every way the rules know.
struct Palette {
  ItemBook book;
  std::vector<const FieldItemData*> items;
  Palette() {
    const auto* tomato = book.CropKind(CropType::Crop_01);
    const auto* carrot = book.CropKind(CropType::Crop_02);
    items = {book.Crop(tomato, 1),
             book.Crop(tomato, 3),
             book.Crop(carrot, 3),
             book.Tank(TypeDataID::FishTank_Tuna, FishTankType::Filled),
             book.Tank(TypeDataID::FishTank_RedSnapper, FishTankType::Filled),
             book.Coconut(CoconutType::Coconut),
             book.Plain(ItemType::FodderRoll),
             book.Plain(ItemType::Obstacle),
             book.Plain(ItemType::Obstacle, 1)};
  }
  // Few kinds on most of the field, so that large squares and groups occur.
  const FieldItemData* Pick(engine::Random& random) const {
    const int roll = random.Range(0, 10);
    if (roll < 6) return items[static_cast<std::size_t>(roll % 2)];
    return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
  }
};

// Fills the grid at random: `fill` of the cells hold an item, `frozen` of those are frozen.
inline void FillRandom(FieldCellDataMap& map, const Palette& palette, engine::Random& random, float fill,
                       float frozen) {
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (!random.Chance(fill)) {
        map.SetData(y, x, nullptr);
        continue;
      }
      auto cell = std::make_shared<FieldCellData>(palette.Pick(random), 1, x, y);
      if (random.Chance(frozen)) cell->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
      map.SetData(y, x, cell);
    }
  }
}

}  // namespace field_test
