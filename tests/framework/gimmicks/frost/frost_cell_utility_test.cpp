// The freezing rules: what freezes, the tests over cells and groups, writing
// and overwriting freeze states, how far a frozen region reaches, and the
// thaw check a lift asks of the sky stage.

#include "framework/gimmicks/frost/frost_cell_utility.h"

#include <gtest/gtest.h>

#include "framework/field/data/stage_map_info.h"
#include "framework/field/field_fixture.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"

namespace {

using namespace field_test;
using State = FreezeCondition::State;

class FrostRules : public ::testing::Test {
 protected:
  // The item pointers below are filled from this book, and members are initialized in the order of
  // their declaration, so it has to stay first.
  ItemBook items;
  const FieldItemData* crop = items.Crop(items.CropKind(CropType::Crop_01), 2);
  const FieldItemData* tank = items.Tank(TypeDataID{}, FishTankType::Filled);
  const FieldItemData* snow = items.Plain(ItemType::Snowflake);
  const FieldItemData* roll = items.Plain(ItemType::FodderRoll);
  const FieldItemData* rock = items.Plain(ItemType::Obstacle);
  const FieldItemData* coconut = items.Coconut(CoconutType{});
  // An item of the crop type that counts as empty. Its type alone would make it freezable, which
  // is why the writing tests need it as a separate case.
  const FieldItemData* empty = items.Plain(ItemType::Crop, -1, true);

  static FieldCellPtr Cell(const FieldItemData* item, State s = State::Default) {
    auto c = std::make_shared<FieldCellData>(item, 1, 0, 0);
    c->SetFreezeCondition(s);
    return c;
  }
};

TEST_F(FrostRules, CropsTanksRollsAndSnowflakesFreezeAndNothingElse) {
  for (const FieldItemData* i : {crop, tank, roll, snow})
    EXPECT_TRUE(FrostCellUtility::IsFreezable(i));
  // A null item is a valid question and answers false.
  for (const FieldItemData* i : {rock, coconut, static_cast<const FieldItemData*>(nullptr)})
    EXPECT_FALSE(FrostCellUtility::IsFreezable(i));
  // Comparing with an array fixes the order of the types as well as the set.
  EXPECT_EQ(FrostCellUtility::FreezableTypeList,
            (std::array{ItemType::Crop, ItemType::FishTank, ItemType::FodderRoll, ItemType::Snowflake}));
}

TEST_F(FrostRules, FrozenAndDefrostableOverCellsAndGroups) {
  std::vector<FieldCellPtr> none;
  // With no cells nothing is frozen, and nothing stands in the way of a thaw either, so the two
  // questions are not opposites.
  EXPECT_FALSE(FrostCellUtility::IsOnFreeze(none));
  EXPECT_TRUE(FrostCellUtility::IsDefrostable(none));

  std::vector<FieldCellPtr> cracked{Cell(crop), Cell(crop, State::Frozen_Crack)};
  EXPECT_TRUE(FrostCellUtility::IsOnFreeze(cracked));
  EXPECT_TRUE(FrostCellUtility::IsDefrostable(cracked)) << "cracks alone let the region thaw";
  // A single fully frozen cell blocks the thaw of the whole list, whatever the cracked ones beside
  // it say.
  std::vector<FieldCellPtr> full{Cell(crop, State::Frozen_Crack), Cell(crop, State::Frozen_Fully)};
  EXPECT_FALSE(FrostCellUtility::IsDefrostable(full));

  auto group = [](const std::vector<FieldCellPtr>& cells) {
    auto g = std::make_shared<LinkedFieldCellData>();
    for (const auto& c : cells)
      g->Add(c);
    return g;
  };
  // Over groups, one frozen cell in any group makes the whole frozen, while a thaw needs every
  // group to be free of fully frozen cells. The group added below breaks that second rule on its
  // own.
  std::vector<LinkedFieldCellPtr> groups{group({Cell(crop)}), group(cracked)};
  EXPECT_TRUE(FrostCellUtility::IsOnFreeze(groups));
  EXPECT_TRUE(FrostCellUtility::IsDefrostable(groups));
  groups.push_back(group(full));
  EXPECT_FALSE(FrostCellUtility::IsDefrostable(groups));
  std::vector<LinkedFieldCellPtr> thawed{group({Cell(crop)})};
  EXPECT_FALSE(FrostCellUtility::IsOnFreeze(thawed));
}

// Overwriting lets ice only weaken once it has cracked: Frozen_Fully never replaces Frozen_Crack,
// while Frozen_Crack and Default replace any frozen state. A value outside the known states, such
// as 7, leaves the cell as it was.
TEST_F(FrostRules, WritingAndOverwritingFreezeStates) {
  struct Case {
    State before, written, after;
  };
  for (const Case& c : {Case{State::Default, State::Frozen_Fully, State::Frozen_Fully},
                        Case{State::Frozen_Crack, State::Frozen_Fully, State::Frozen_Crack},
                        Case{State::Frozen_Fully, State::Frozen_Crack, State::Frozen_Crack},
                        Case{State::Frozen_Crack, State::Default, State::Default},
                        Case{State::Frozen_Fully, State::Default, State::Default},
                        Case{State::Frozen_Fully, static_cast<State>(7), State::Frozen_Fully}}) {
    FieldCellPtr cell = Cell(crop, c.before);
    FrostCellUtility::OverwriteFreezeCondition(*cell, c.written);
    EXPECT_EQ(cell->FreezeState(), c.after) << static_cast<int>(c.before) << "<-" << static_cast<int>(c.written);
  }
  // The list form applies the same rule to each cell: the cracked crop stays cracked, the thawed
  // tank freezes and the empty planter is passed over.
  std::vector<FieldCellPtr> cells{Cell(crop, State::Frozen_Crack), Cell(tank), Cell(empty)};
  FrostCellUtility::OverwriteFreezeCondition(cells, State::Frozen_Fully);
  EXPECT_EQ(cells[0]->FreezeState(), State::Frozen_Crack);
  EXPECT_EQ(cells[1]->FreezeState(), State::Frozen_Fully);
  EXPECT_EQ(cells[2]->FreezeState(), State::Default) << "an empty planter never freezes";
  // SetFreezeCondition writes without looking at the old state, so the crack becomes full ice. The
  // empty planter is still left out.
  FrostCellUtility::SetFreezeCondition(cells, State::Frozen_Fully);
  EXPECT_EQ(cells[0]->FreezeState(), State::Frozen_Fully);
  EXPECT_EQ(cells[2]->FreezeState(), State::Default);
}

TEST_F(FrostRules, ARegionSpreadsThroughAnyFreezableChainAndStopsAtObstaclesAndCoconuts) {
  // c crop, t tank, s snowflake, f fodder roll, r rock, n coconut.
  DrawnGrid grid({"ctr.c",  //
                  ".s.nc",  //
                  "ff.cc"},
                 {{'c', crop}, {'t', tank}, {'s', snow}, {'f', roll}, {'r', rock}, {'n', coconut}});
  // A snowflake lands on the middle one: its region freezes fully, cracks stay cracked.
  grid.At(0, 0)->SetFreezeCondition(State::Frozen_Crack);
  OrderedSet<FieldCellData> region;
  // The search starts from the one cell at (1, 1) and goes from neighbour to neighbour. It takes
  // the tank and crop above and the two rolls below, and stops at the rock at (2, 2) and at the
  // gaps. The right-hand cells are freezable but no chain leads to them.
  CellDataUtility::GetFreezableNeighboringCell(region, FieldCellSpan(&grid.At(1, 1), 1), grid.map);
  FrostCellUtility::OverwriteFreezeCondition(region.Items(), State::Frozen_Fully);
  std::vector<std::string> drawn;
  // Row 0 is the bottom of the drawing, so y runs downwards to give the lines in the order in
  // which the grid was written.
  for (int y = 2; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < 5; ++x) {
      const FieldCellPtr& c = grid.At(x, y);
      // F is fully frozen, K frozen but not fully, - not frozen and . no cell. Fully is asked
      // first, which leaves K for the cracked cells.
      line += !c ? '.' : c->FreezeState() == State::Frozen_Fully ? 'F' : c->IsOnFreeze() ? 'K' : '-';
    }
    drawn.push_back(line);
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"FF-.-",  //
                                             ".F.--",  //
                                             "KF.--"}));
  // The cracked roll at (0, 0) belongs to the region, but the four fully frozen cells keep it from
  // thawing.
  EXPECT_FALSE(FrostCellUtility::IsDefrostable(region.Items()));
}

// The sky stage's layer as the lift sees it.
struct SkyLayer : IFrozenObjectRefresher, IFrostDefroster {
  std::vector<engine::Vec2i> asked;
  void UpdateAllFreezeObj() override {}
  // A span does not own what it points to, so the offsets are copied to be readable after the call
  // returns.
  void CheckDefrost(std::span<const engine::Vec2i> offsets) override { asked.assign(offsets.begin(), offsets.end()); }
};

TEST_F(FrostRules, ALiftAsksTheSkyStageToThawAroundItUpRightDownLeftAndElsewhereNothing) {
  StageData stage = MakeStage(4, 4);
  StageMapInfo mapInfo;
  mapInfo.SetUp({0, 0, 0}, stage);
  FrostCellUtility::CheckPickupDefrost(mapInfo, {1, 1});  // no sky layer: nothing to ask

  SkyLayer sky;
  mapInfo.SetSkyLayer(&sky);
  FrostCellUtility::CheckPickupDefrost(mapInfo, {1, 1});
  // Around (1, 1) these are the cells up, right, down and left, in that order. The lifted cell
  // itself is not asked about, and the vector comparison fails on a changed order too.
  EXPECT_EQ(sky.asked, (std::vector<engine::Vec2i>{{1, 2}, {2, 1}, {1, 0}, {0, 1}}));
}

}  // namespace
