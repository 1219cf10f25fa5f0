// Fishing by button presses on the shipped fish beach: catching block by
// block in the catch order, letting go when idle, the single result of every
// procedure, several players on one group, fever and the long-battle
// achievement.

#include <gtest/gtest.h>

#include "framework/layers/fish/fish_fixture.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/orders/game_order_holder.h"

namespace {

using namespace fish_test;
using Result = FieldFishingProc::Result;

class FishingTest : public ShippedFishTest {
 protected:
  Fisher& NewFisher(int id) {
    Fisher& f = engine::SceneObject::Create("Fisher" + std::to_string(id), root).AddComponent<Fisher>();
    f.id = id;
    return f;
  }
  // The vector is captured by reference, so it has to outlive the last result the procedure can
  // send. The expectation does not stop the test, which is why the pointer is checked again before
  // subscribing.
  std::shared_ptr<FieldFishingProc> Start(Fisher& f, engine::Vec2i at, std::vector<Result>& results) {
    auto proc = layer->HarvestProc(f, at);
    EXPECT_NE(proc, nullptr);
    if (proc) proc->OnFinished().Subscribe(subs, [&results](Result r) { results.push_back(r); });
    return proc;
  }
  // One press: the button down for a frame, then up for a frame.
  void Press(std::initializer_list<Fisher*> fishers, int times = 1) {
    // Each press takes two frames, and the frame with the button up is what makes the next one a
    // new press. All the fishers go down in the same frame.
    for (int i = 0; i < times; ++i) {
      for (Fisher* f : fishers)
        f->press = true;
      Frames(1);
      for (Fisher* f : fishers)
        f->press = false;
      Frames(1);
    }
  }
  // Counts cells, not blocks; the grids here are one row high, so each block is one cell and the
  // two agree. Every linked cell must be a fish cell, because the cast is used without a check.
  int CaughtBy(int player) {
    int n = 0;
    for (const LinkedFieldCellPtr& g : mapInfo.FieldDataMap().LinkList())
      for (const FieldCellPtr& c : *g)
        n += AsFishCell(c)->playerID == player ? 1 : 0;
    return n;
  }
  engine::rx::Disposables subs;
};

TEST_F(FishingTest, ThreePressesCatchAOneBlockGroupAndShipIt) {
  Draw({"t..."}, Tanks());
  Fisher& f = NewFisher(0);
  std::vector<Result> results;
  std::vector<HarvestBatch> booked;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) { booked.push_back(b); });
  auto proc = Start(f, {0, 0}, results);
  EXPECT_EQ(records.sounds, (std::vector<std::string>{"SE_022"}));
  Frames(1);
  // A group being fished can no longer be carried away, yet it stays harvestable so that another
  // player can join in.
  EXPECT_EQ(CellAt(0, 0)->FishState, FishCellData::State::OnHarvest);
  EXPECT_FALSE(layer->CanPickUp(*CellAt(0, 0)));
  EXPECT_TRUE(layer->IsHarvestable({0, 0}));
  Press({&f}, 2);
  EXPECT_TRUE(results.empty());
  Press({&f}, 1);
  ASSERT_EQ(results, (std::vector<Result>{Result::Success}));
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  ASSERT_EQ(booked.size(), 1u);
  EXPECT_EQ(booked[0].size(), 1u);
  EXPECT_EQ(booked[0][0]->playerID, 0);
  EXPECT_EQ(Pending(), 1u);
  // A finished procedure leaves the updater, so later frames cannot finish it twice.
  EXPECT_EQ(layer->fishingProcUpdater->Count(), 0u);
  EXPECT_EQ(records.sounds.back(), "SE_012");
}

// With the shipped timing (3 presses, 1 s, then 0.2 s a block): idling with
// nothing caught fails after 1.2 s; with blocks caught, the last goes then
// and one more every 0.2 s, and the next release due with nothing left fails.
TEST_F(FishingTest, IdlingLetsTheCatchGoAndThenFails) {
  const float first = timeData->FishStartEscapeTime() + timeData->FishEscapeInterval();
  {
    Draw({"tt.."}, Tanks());
    Fisher& f = NewFisher(0);
    std::vector<Result> results;
    auto proc = Start(f, {0, 0}, results);
    // With the shipped timing this stops at 1.1 s, just before the limit of 1.2 s, and the next
    // wait ends at 1.25 s, just after it.
    Seconds(first - 0.1f);
    EXPECT_TRUE(results.empty());
    Seconds(0.15f);
    ASSERT_EQ(results, (std::vector<Result>{Result::Failed}));
    EXPECT_EQ(records.sounds.back(), "SE_025");
    EXPECT_EQ(CellAt(0, 0)->FishState, FishCellData::State::Harvestable);
    EXPECT_NE(ItemAt(0, 0), nullptr);
  }
  {
    Play();
    // Two blocks of different fish in one group.
    Draw({"ts.."}, Tanks());
    Fisher& f = NewFisher(1);
    std::vector<Result> results;
    auto proc = Start(f, {0, 0}, results);
    Press({&f}, 3);
    EXPECT_EQ(CaughtBy(1), 1);
    // At about 1.25 s the only caught block is released, but that alone is no failure. The next
    // release is due at 1.4 s and finds nothing left, so the result arrives during the following
    // wait.
    Seconds(first + 0.05f);
    EXPECT_EQ(CaughtBy(1), 0);
    EXPECT_TRUE(results.empty());
    Seconds(timeData->FishEscapeInterval());
    EXPECT_EQ(results, (std::vector<Result>{Result::Failed}));
  }
}

TEST_F(FishingTest, TwoPlayersCatchTheirOwnBlocksAndFinishTogether) {
  Draw({"tsr."}, Tanks());
  Fisher& a = NewFisher(0);
  Fisher& b = NewFisher(1);
  std::vector<Result> ra, rb;
  std::vector<HarvestBatch> booked;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& batch) { booked.push_back(batch); });
  auto pa = Start(a, {0, 0}, ra);
  auto pb = Start(b, {2, 0}, rb);
  Press({&a}, 3);
  // a holds the block at the harvest cell; b takes the next open ones from its own cell.
  EXPECT_EQ(CellAt(0, 0)->playerID, 0);
  Press({&b}, 3);
  EXPECT_EQ(CellAt(2, 0)->playerID, 1);
  EXPECT_TRUE(ra.empty() && rb.empty());
  // Player b now takes the middle block, the last free one. That completes the group for both
  // players, although a has not pressed since its first catch.
  Press({&b}, 3);
  EXPECT_EQ(ra, (std::vector<Result>{Result::Success}));
  EXPECT_EQ(rb, (std::vector<Result>{Result::Success}));
  ASSERT_EQ(booked.size(), 2u);
  // Each procedure books its own batch; only the total of three cells is checked, not how they are
  // divided.
  EXPECT_EQ(booked[0].size() + booked[1].size(), 3u);
  EXPECT_EQ(ItemAt(1, 0), nullptr);
}

TEST_F(FishingTest, StunFreezeOrAVanishedTankCancelsAndFreesTheCatch) {
  enum class Why { Stun, Freeze, Gone };
  for (Why why : {Why::Stun, Why::Freeze, Why::Gone}) {
    Play();
    Draw({"ts.."}, Tanks());
    Fisher& f = NewFisher(0);
    std::vector<Result> results;
    auto proc = Start(f, {0, 0}, results);
    Press({&f}, 3);
    ASSERT_EQ(CaughtBy(0), 1);
    if (why == Why::Stun) f.stunned = true;
    // Only the first cell is frozen, but the whole group has to be let go, as the check on the
    // second cell shows.
    if (why == Why::Freeze) CellAt(0, 0)->SetFreezeCondition(FreezeCondition::State::Frozen_Crack);
    if (why == Why::Gone) mapInfo.FieldDataMap().RemoveLinkedCell(mapInfo.FieldDataMap().GetLinkData({0, 0}));
    Frames(1);
    EXPECT_EQ(results, (std::vector<Result>{Result::Cancel})) << static_cast<int>(why);
    // When the group has been removed, its cells are no longer on the grid to be looked at.
    if (why != Why::Gone) {
      EXPECT_EQ(CaughtBy(0), 0);
      EXPECT_EQ(CellAt(1, 0)->FishState, FishCellData::State::Harvestable);
    }
    f.stunned = false;
  }
}

TEST_F(FishingTest, FeverCatchesTheWholeGroupAtOnce) {
  Draw({"tsr."}, Tanks());
  Fisher& a = NewFisher(0);
  Fisher& b = NewFisher(1);
  std::vector<Result> ra, rb;
  auto pb = Start(b, {2, 0}, rb);
  // One block is already held by b when fever starts, so a's catch has to cover blocks held by
  // another player too. No press from a is needed.
  Press({&b}, 3);
  gameData.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  auto pa = Start(a, {0, 0}, ra);
  Frames(1);
  EXPECT_EQ(ra, (std::vector<Result>{Result::Success}));
  EXPECT_EQ(ItemAt(0, 0), nullptr);
  EXPECT_EQ(ItemAt(2, 0), nullptr);
}

// The held group does not age, and tanks put down beside it join the catch at once.
TEST_F(FishingTest, AGroupThatGrowsWhileFishedIsFollowed) {
  Draw({"t.t."}, Tanks());
  Fisher& f = NewFisher(0);
  std::vector<Result> results;
  std::vector<HarvestBatch> booked;
  auto pre = gameData.Order().OnPreHarvest().Subscribe([&](const HarvestBatch& b) { booked.push_back(b); });
  auto proc = Start(f, {0, 0}, results);
  Press({&f}, 2);
  // The second tank arrives after two of the three presses. The third press still catches the
  // first tank, so the progress made is not lost when the group changes.
  Move({2, 0}, {1, 0});
  Press({&f}, 1);
  EXPECT_EQ(CaughtBy(0), 1);
  EXPECT_TRUE(results.empty()) << "the new tank is still free";
  EXPECT_EQ(CellAt(1, 0)->FishState, FishCellData::State::OnHarvest);
  EXPECT_FALSE(layer->CanPickUp(*CellAt(1, 0)));
  const float waited = CellAt(0, 0)->ElapsedTime;
  Seconds(0.5f);
  EXPECT_EQ(CellAt(0, 0)->ElapsedTime, waited);
  // The joined tank shows the same waiting time as the group it was put beside.
  EXPECT_EQ(CellAt(1, 0)->ElapsedTime, waited);
  Press({&f}, 3);
  ASSERT_EQ(results, (std::vector<Result>{Result::Success}));
  ASSERT_EQ(booked.size(), 1u);
  EXPECT_EQ(booked[0].size(), 2u);
  EXPECT_EQ(ItemAt(1, 0), nullptr);
}

TEST_F(FishingTest, ALongBattleOfThirtyPressesEarnsItsAchievement) {
  // Ten blocks of alternating fish: thirty presses to catch them all.
  Draw({"tstststststs"}, Tanks());
  // The arguments are row, then column: this cuts the twelve drawn tanks to ten. Links and ranks
  // are derived from the cells, so both are rebuilt afterwards.
  mapInfo.FieldDataMap().RemoveCellData(0, 10);
  mapInfo.FieldDataMap().RemoveCellData(0, 11);
  mapInfo.FieldDataMap().UpdateLink();
  mapInfo.FieldDataMap().UpdateRank();
  Fisher& f = NewFisher(2);
  std::vector<Result> results;
  auto proc = Start(f, {0, 0}, results);
  // Nine blocks take 27 presses and two more go into the tenth, so the group is one press short.
  Press({&f}, 29);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(records.unlockedBy.empty());
  Press({&f}, 1);
  EXPECT_EQ(results, (std::vector<Result>{Result::Success}));
  EXPECT_EQ(proc->TotalPushCount(), 30);
  EXPECT_EQ(records.unlockedBy,
            (std::vector<std::pair<StageAchievement, int>>{{StageAchievement::FishinaBattleForLongPeriod, 2}}));
}

TEST_F(FishingTest, TimeUpStopsTheCountingButNotTheCompletion) {
  Draw({"t..."}, Tanks());
  Fisher& f = NewFisher(0);
  std::vector<Result> results;
  auto proc = Start(f, {0, 0}, results);
  Press({&f}, 2);
  gameData.SetGameMode(GameMode::Finish);
  // Two presses before time-up and three after would be enough if they counted. The two idle
  // seconds also pass the 1.2 s limit without a failure, so the escape clock stands still as well.
  Press({&f}, 3);
  Seconds(2);
  EXPECT_TRUE(results.empty());
  gameData.FeverData().SetFeverMode(FeverModeData::Mode::Fever);
  Frames(1);
  EXPECT_EQ(results, (std::vector<Result>{Result::Success}));
}

TEST_F(FishingTest, ARetryForgetsRunningProceduresWithoutAResult) {
  Draw({"t..."}, Tanks());
  Fisher& f = NewFisher(0);
  std::vector<Result> results;
  // Only a weak pointer is kept, so the updater has to keep the procedure alive; its expiry after
  // the restart shows that no owner remains.
  std::weak_ptr<FieldFishingProc> weak = Start(f, {0, 0}, results);
  Play();
  EXPECT_EQ(layer->fishingProcUpdater->Count(), 0u);
  EXPECT_TRUE(weak.expired());
  EXPECT_TRUE(results.empty());
}

}  // namespace
