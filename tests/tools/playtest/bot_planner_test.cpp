// The playtest bot's planning on small drawn grids: the growth and merge
// rules it predicts, and the moves it picks from them.

#include <gtest/gtest.h>

#include "bot/planner.h"

namespace playtest::bot {
namespace {

std::vector<Vec2i> Relative(const FieldView& v, Vec2i pick) {
  std::vector<Vec2i> rel;
  for (Vec2i c : v.GroupCells(v.At(pick).group))
    rel.push_back(c - pick);
  return rel;
}

// Lifts the group at `pick`, turns it and puts it down at `target`.
PutDownResult Put(const FieldView& v, Vec2i pick, int turns, Vec2i target) {
  return EvaluatePutDown(v, Turned(Relative(v, pick), turns), v.At(pick), target, v.GroupCells(v.At(pick).group));
}

TEST(BotFieldView, DrawnGridsLinkCellsOfOneItemOnly) {
  // Bottom row first in the grid: (0,0) is the lower left "a1".
  FieldView v = FieldView::Draw(R"(
    a1 a2 xx
    a1 a1 ##
  )");
  ASSERT_EQ(v.width, 3);
  ASSERT_EQ(v.height, 2);
  EXPECT_EQ(v.GroupCells(v.At({0, 0}).group).size(), 3u);  // the three a1, not the a2
  EXPECT_NE(v.At({1, 1}).group, v.At({0, 0}).group);
  EXPECT_FALSE(v.At({2, 1}).locatable);
  EXPECT_FALSE(v.At({2, 0}).movable);
  EXPECT_EQ(FieldView::Draw(v.ToString()).ToString(), v.ToString());
}

TEST(BotPlanner, BlocksAreWorthMoreTheLargerTheyAre) {
  EXPECT_EQ(BlockItems(1), 1);
  EXPECT_EQ(BlockItems(2), 6);
  EXPECT_EQ(BlockItems(3), 18);
  int square = 0;
  // A 2 x 3 region: one 2 x 2 block and two single cells.
  EXPECT_EQ(RegionItems({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {1, 2}}, &square), 8);
  EXPECT_EQ(square, 2);
}

TEST(BotPlanner, TurnsAreClockwiseSeenFromAboveAsTheCarriedGroupTurns) {
  // +z (up the grid) turns to +x, as the carrying layer turns (dx, dy) into (dy, -dx).
  EXPECT_EQ(Turned({{0, 1}, {1, 0}}, 1), (std::vector<Vec2i>{{1, 0}, {0, -1}}));
  EXPECT_EQ(Turned({{0, 1}}, -1), (std::vector<Vec2i>{{-1, 0}}));
  EXPECT_EQ(Turned({{2, 1}}, 2), (std::vector<Vec2i>{{-2, -1}}));
}

TEST(BotPlanner, PutDownPredictsGrowthRipenessAndWithering) {
  struct Case {
    const char* name;
    const char* grid;
    Vec2i pick, target;
    bool valid, grows, withers;
    int stage, size;
  };
  const Case cases[] = {
      {"beside an older group both take one stage past it",
       R"(
        a1 .. a2 a2
        .. .. .. ..)",
       {0, 1},
       {1, 1},
       true,
       true,
       false,
       3,
       3},
      {"beside a group one merge from withering it withers",
       R"(
        a1 .. a6
        .. .. ..)",
       {0, 1},
       {1, 1},
       true,
       true,
       true,
       7,
       2},
      {"another kind does not grow",
       R"(
        a1 .. b2
        .. .. ..)",
       {0, 1},
       {1, 1},
       true,
       false,
       false,
       1,
       1},
      {"groups of the kind are reached through one another",
       R"(
        a1 .. a2 a3
        .. .. .. ..)",
       {0, 1},
       {1, 1},
       true,
       true,
       false,
       4,
       3},
      {"the cells a group leaves count as free",
       R"(
        a1 a1 .. b1
        .. .. .. ..)",
       {0, 1},
       {1, 1},
       true,
       false,
       false,
       1,
       2},
      {"an obstacle blocks",
       R"(
        a1 .. ##
        .. .. ..)",
       {0, 1},
       {2, 1},
       false,
       false,
       false,
       0,
       0},
      {"no cell blocks",
       R"(
        a1 .. xx
        .. .. ..)",
       {0, 1},
       {2, 1},
       false,
       false,
       false,
       0,
       0},
      {"off the grid blocks",
       R"(
        a1 a1 ..
        .. .. ..)",
       {0, 1},
       {2, 1},
       false,
       false,
       false,
       0,
       0},
      {"the dust box is no place for a move",
       R"(
        a1 ~~ a2
        .. .. ..)",
       {0, 1},
       {1, 1},
       false,
       false,
       false,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FieldView v = FieldView::Draw(c.grid);
    const PutDownResult r = Put(v, c.pick, 0, c.target);
    EXPECT_EQ(r.valid, c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(r.grows, c.grows);
    EXPECT_EQ(r.withers, c.withers);
    EXPECT_EQ(r.stage, c.stage);
    EXPECT_EQ(r.size, c.size);
  }
}

TEST(BotPlanner, BothBotsThrowARipeGroupThatAnOrderWants) {
  FieldView v = FieldView::Draw(R"(
    a3 a3 .. b1
    a3 a3 .. ..
    .. .. .. b1
  )");
  v.orders = {{0, 6}};
  for (Skill s : {Skill::Casual, Skill::Expert}) {
    const Plan p = PlanMove(v, s);
    EXPECT_EQ(p.kind, Plan::Kind::Harvest);
    EXPECT_EQ(v.At(p.pick).kind, 0);
  }
}

// Juice neither grows nor spoils, and thrown to no order it scores a tenth
// of what the fever box gets for it: the expert keeps a big juice block for
// the fever unless an order wants it or the play is nearly over, and in the
// fever sweeps the box over it before anything else.
TEST(BotPlanner, TheExpertKeepsABigJuiceThatNoOrderWantsForTheFeverBox) {
  const char* big = R"(
    G1 G1 G1 .. G0
    G1 G1 G1 .. ..
    G1 G1 G1 .. a3
  )";
  const char* small = R"(
    .. .. .. .. ..
    G1 G1 .. .. ..
    G1 G1 .. .. a3
  )";
  struct Case {
    const char* what;
    const char* grid;
    Skill skill;
    bool juiceOrdered, fever;
    float timeLeft;
    Plan::Kind want;  // on the juice
  };
  const Case cases[] = {
      {"the casual throws it", big, Skill::Casual, false, false, 60, Plan::Kind::Harvest},
      {"the expert keeps it", big, Skill::Expert, false, false, 60, Plan::Kind::Wait},
      {"an order wants it", big, Skill::Expert, true, false, 60, Plan::Kind::Harvest},
      {"the play is nearly over", big, Skill::Expert, false, false, 5, Plan::Kind::Harvest},
      {"a fever is on", big, Skill::Expert, false, true, 60, Plan::Kind::Sweep},
      {"a small block is not worth keeping", small, Skill::Expert, false, false, 60, Plan::Kind::Harvest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldView v = FieldView::Draw(c.grid);
    if (c.juiceOrdered) v.orders = {{106, 2}};
    v.fever = c.fever;
    v.timeLeft = c.timeLeft;
    ASSERT_NE(v.At({0, 0}).group, v.At({4, 2}).group) << "coconuts and juice link apart";
    const Plan p = PlanMove(v, c.skill);
    const bool onJuice = v.At(p.pick).kind == 106 && v.At(p.pick).harvestable;
    if (c.want == Plan::Kind::Wait) {
      EXPECT_FALSE(onJuice && (p.kind == Plan::Kind::Harvest || p.kind == Plan::Kind::Sweep)) << v.ToString();
    } else {
      EXPECT_EQ(p.kind, c.want) << v.ToString();
      EXPECT_TRUE(onJuice) << v.ToString();
    }
  }
}

TEST(BotPlanner, CasualCompletesASquareOfOneKind) {
  // Moving the lone a1 into the corner makes a 2 x 2 of a2; a move beside it
  // elsewhere would only grow the group.
  FieldView v = FieldView::Draw(R"(
    a1 .. .. ..
    .. .. .. ..
    a1 a1 .. ..
    a1 .. .. ..
  )");
  const Plan p = PlanMove(v, Skill::Casual);
  ASSERT_EQ(p.kind, Plan::Kind::Move);
  EXPECT_EQ(p.pick, Vec2i(0, 3));
  EXPECT_EQ(p.target, Vec2i(1, 0));
  EXPECT_EQ(p.turns, 0);
}

TEST(BotPlanner, ExpertTurnsAGroupWhereOnlyTheTurnedShapeMakesASquare) {
  // The upright pair fits beside the lower pair only when laid flat: turned,
  // the four cells make one 2 x 2 block worth 6 items instead of 4 single ones.
  FieldView v = FieldView::Draw(R"(
    .. .. .. .. a1
    .. .. .. .. a1
    .. .. .. .. ..
    a2 a2 .. .. ..
  )");
  const Plan p = PlanMove(v, Skill::Expert);
  ASSERT_EQ(p.kind, Plan::Kind::Move);
  EXPECT_NE(p.turns, 0);
  const PutDownResult r = Put(v, p.pick, p.turns, p.target);
  EXPECT_TRUE(r.grows);
  EXPECT_EQ(r.square, 2);
  EXPECT_EQ(r.stage, 3);
}

TEST(BotPlanner, ExpertNeverWithersAGroupAndKeepsGrowingOneThatIsNotWorthThrowingYet) {
  FieldView v = FieldView::Draw(R"(
    a6 a6 .. a1
    a6 a6 .. ..
  )");
  const Plan p = PlanMove(v, Skill::Expert);
  // The only growth would wither the block: the ripe block is thrown instead.
  EXPECT_EQ(p.kind, Plan::Kind::Harvest);
  EXPECT_EQ(v.At(p.pick).stage, 6);

  FieldView young = FieldView::Draw(R"(
    a3 a3 .. a1
    a3 .. .. a1
  )");
  const Plan grow = PlanMove(young, Skill::Expert);
  EXPECT_EQ(grow.kind, Plan::Kind::Move) << young.ToString();
  EXPECT_EQ(PlanMove(young, Skill::Casual).kind, Plan::Kind::Harvest);
}

TEST(BotPlanner, ACarriedGroupIsThrownWhenRipeElsePutDownOrDiscarded) {
  FieldView v = FieldView::Draw(R"(
    ## ## ~~
    ## .. ##
  )");
  v.carried = std::vector<Vec2i>{{0, 0}, {1, 0}};
  v.carriedCell.kind = 0;
  v.carriedCell.crop = true;
  v.carriedCell.stage = 1;
  // Two cells fit nowhere: into the dust box.
  Plan p = PlanMove(v, Skill::Casual);
  EXPECT_EQ(p.kind, Plan::Kind::Discard);
  EXPECT_EQ(p.target, Vec2i(2, 1));

  v.carried = std::vector<Vec2i>{{0, 0}};
  p = PlanMove(v, Skill::Casual);
  EXPECT_EQ(p.kind, Plan::Kind::PutDown);
  EXPECT_EQ(p.target, Vec2i(1, 0));

  v.carriedCell.stage = 3;
  v.carriedCell.harvestable = true;
  EXPECT_EQ(PlanMove(v, Skill::Expert).kind, Plan::Kind::Harvest);
}

TEST(BotPlanner, AWitheredGroupThatCannotBeThrownGoesIntoTheDustBox) {
  FieldView v = FieldView::Draw(R"(
    w7 .. ~~
    .. .. ##
  )");
  v.At({0, 1}).harvestable = false;
  const Plan p = PlanMove(v, Skill::Casual);
  EXPECT_EQ(p.kind, Plan::Kind::Move);
  EXPECT_EQ(p.target, Vec2i(2, 1));
  v.At({0, 1}).harvestable = true;
  EXPECT_EQ(PlanMove(v, Skill::Casual).kind, Plan::Kind::Harvest);
}

TEST(BotPlanner, NothingToDoIsAWait) {
  const FieldView v = FieldView::Draw(R"(
    a1 .. b1
    ## .. ..
  )");
  EXPECT_EQ(PlanMove(v, Skill::Expert).kind, Plan::Kind::Wait);
}

// A farm field like the first one was at its start.
constexpr const char* kFirstFarm = R"(
  xx xx .. .. .. .. .. .. .. .. .. .. .. .. xx xx
  .. .. c1 .. .. .. .. .. .. .. .. .. .. t1 .. ..
  .. .. c1 c1 .. .. .. .. .. .. .. .. t1 t1 .. ..
  .. .. .. .. .. .. .. .. .. .. .. .. .. .. .. ..
  .. .. .. .. .. ## ## .. .. .. .. .. .. .. .. ..
  .. .. .. .. .. ## ## ~~ ~~ .. t1 .. .. .. .. ..
  .. .. .. .. .. .. ~~ ## ## ~~ .. .. c1 .. .. ..
  .. .. t1 .. .. .. ~~ ## ## ~~ .. .. .. .. .. ..
  .. .. .. .. .. .. ~~ ~~ ~~ ~~ .. .. .. .. .. ..
  .. .. t1 t1 .. .. .. .. .. .. .. .. c1 c1 .. ..
  .. .. .. t1 .. .. .. .. .. .. .. .. c1 .. .. ..
  xx xx .. .. .. .. .. .. .. .. .. .. .. .. xx xx
)";

int PlayThrough(Skill skill, int plans, bool* withered) {
  FieldView v = FieldView::Draw(kFirstFarm);
  v.orders = {{'c' - 'a', 100}, {'t' - 'a', 100}};
  int items = 0;
  for (int i = 0; i < plans; ++i) {
    const Plan p = PlanMove(v, skill);
    if (p.kind == Plan::Kind::Wait) break;
    items += Apply(v, p);
    for (const Cell& c : v.cells)
      *withered = *withered || c.withered;
  }
  return items;
}

TEST(BotPlanner, OnTheFirstFarmTheExpertHarvestsMoreThanTheCasualAndWithersNothing) {
  bool witheredCasual = false, witheredExpert = false;
  const int casual = PlayThrough(Skill::Casual, 30, &witheredCasual);
  const int expert = PlayThrough(Skill::Expert, 30, &witheredExpert);
  EXPECT_GT(casual, 0);
  EXPECT_GT(expert, casual);
  EXPECT_FALSE(witheredCasual);
  EXPECT_FALSE(witheredExpert);
  // Every crop of the start field ripens and is thrown in the end: 7 carrots and 8 tomatoes.
  EXPECT_GE(expert, 15);
}

TEST(BotPlanner, BothBotsSwipeOverWholeIceFromAFreeCellBeforeAnythingElse) {
  // Ripe crops the orders want, and a frozen group of three beside them: the
  // ice comes first, from the free cell nearest it, through every whole-ice cell.
  FieldView v = FieldView::Draw(R"(
    a3 a3 .. b1
    .. .. .. b1
    .. .. .. b1
  )");
  v.orders = {{0, 2}};
  for (Vec2i c : {Vec2i{3, 2}, Vec2i{3, 1}, Vec2i{3, 0}}) {
    v.At(c).frozen = v.At(c).frozenFully = true;
    v.At(c).movable = false;
  }
  v.At({3, 2}).frozenFully = false;  // already cracked
  for (Skill s : {Skill::Casual, Skill::Expert}) {
    const Plan p = PlanMove(v, s);
    ASSERT_EQ(p.kind, Plan::Kind::Crack);
    ASSERT_EQ(p.path.size(), 3u);
    EXPECT_TRUE(v.At(p.path.front()).Empty()) << "a drag from an item would lift it";
    EXPECT_EQ(p.path[1], Vec2i(3, 0));
    EXPECT_EQ(p.path[2], Vec2i(3, 1));
  }
  // Once no whole ice is left, the frozen group thaws ripe and the bot goes back to harvesting.
  FieldView after = v;
  Apply(after, PlanMove(v, Skill::Casual));
  EXPECT_FALSE(after.At({3, 0}).frozen);
  EXPECT_TRUE(after.At({3, 0}).harvestable);
  EXPECT_EQ(PlanMove(after, Skill::Casual).kind, Plan::Kind::Harvest);
}

}  // namespace
}  // namespace playtest::bot

namespace playtest::bot {
namespace {

// Fish tanks: an empty group goes beside a filled tank to take its fish, and
// filled groups are shipped at once, before their fish swim off.
TEST(BotPlanner, EmptyTanksGoBesideFishAndFilledTanksAreShippedFirst) {
  FieldView v = FieldView::Draw(R"(
    .. .. .. .. ..
    T0 T0 .. .. T1
    .. .. .. .. ..
  )");
  EXPECT_EQ(FieldView::Draw(v.ToString()).ToString(), v.ToString());
  const PutDownResult beside = Put(v, {0, 1}, 0, {2, 1});
  EXPECT_TRUE(beside.valid && beside.grows);
  EXPECT_EQ(beside.ripening, 2);
  EXPECT_FALSE(Put(v, {0, 1}, 0, {0, 0}).grows);
  for (Skill skill : {Skill::Casual, Skill::Expert}) {
    const Plan plan = PlanMove(v, skill);
    EXPECT_EQ(plan.kind, Plan::Kind::Harvest);
    EXPECT_EQ(plan.pick, Vec2i(4, 1));
  }
  // With the fish shipped the empty pair has nothing to fill from; beside one it moves.
  FieldView w = FieldView::Draw(R"(
    T0 T0 .. .. ..
    .. .. .. .. ..
    .. .. .. T2 ##
  )");
  w.At({3, 0}).movable = false;
  const Plan plan = PlanMove(w, Skill::Expert);
  ASSERT_EQ(plan.kind, Plan::Kind::Move);
  FieldView after = w;
  Apply(after, plan);
  int filled = 0;
  for (const Cell& c : after.cells)
    filled += c.tank && c.filled ? 1 : 0;
  EXPECT_EQ(filled, 3);
}

}  // namespace
}  // namespace playtest::bot
