/*
 * Checks the achievement service against three kinds of back-end: one in memory, one that takes
 * some frames to become ready, and one for a store that never does. The fixture builds the service
 * and puts the back-end in place before the service becomes active. Tests then unlock, clear and
 * query through the service, and step frames to move the back-end towards readiness.
 */
#include <gtest/gtest.h>

#include "framework/achievement/achievement_service.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;

namespace {

// A back-end that becomes ready after some frames and counts unlocks.
struct SlowBackEnd : AchievementActual {
  // Each Update takes one off, so the back-end reports ready after three updates.
  int framesToReady = 3;
  int unlockCalls = 0;
  AchievementMock flags;
  bool IsInitialized() override { return framesToReady <= 0; }
  // Forwards to the other overload with -1 for the player, so a call through either one is counted
  // once.
  void Unlock(AchievementID a) override { Unlock(a, -1); }
  void Unlock(AchievementID a, int player) override {
    unlockCalls++;
    flags.Unlock(a, player);
  }
  void Clear(AchievementID a) override { flags.Clear(a); }
  void Start(engine::Component&) override {}
  void Update() override { framesToReady--; }
  bool IsUnlocked(AchievementID a) override { return flags.IsUnlocked(a); }
};

struct AchievementServiceTest : testing_support::EngineTest {
  AchievementService& MakeService(std::unique_ptr<AchievementActual> backEnd = nullptr) {
    auto& o = engine::SceneObject::Create("AchievementService");
    // The object is inactive while it is put together, so the service does not begin its work
    // before it has been given its back-end.
    o.SetActive(false);
    auto& s = o.AddComponent<AchievementService>();
    // Without an argument the service keeps its default back-end, the one in memory.
    if (backEnd) s.SetBackEnd(std::move(backEnd));
    o.SetActive(true);
    return s;
  }
};

// An unlocking site: it asks first and unlocks only what is still locked.
void UnlockOnce(AchievementService& s, AchievementID id, int player) {
  if (!s.IsUnlocked(id)) s.Unlock(id, player);
}

}  // namespace

TEST_F(AchievementServiceTest, UnlockingTwiceCallsTheBackEndOnceAndClearLocksAgain) {
  auto backEnd = std::make_unique<SlowBackEnd>();
  // Ownership moves to the service on the next line. This pointer is kept only to read the counter
  // while the service lives.
  SlowBackEnd* raw = backEnd.get();
  auto& s = MakeService(std::move(backEnd));
  // No frame has run, so the back-end does not report ready yet, but the unlock reaches it all the
  // same.
  UnlockOnce(s, AchievementID::BigHarvest, 2);
  UnlockOnce(s, AchievementID::BigHarvest, 2);
  EXPECT_TRUE(s.IsUnlocked(AchievementID::BigHarvest));
  EXPECT_EQ(raw->unlockCalls, 1);
  s.Clear(AchievementID::BigHarvest);
  EXPECT_FALSE(s.IsUnlocked(AchievementID::BigHarvest));
}

TEST_F(AchievementServiceTest, TheInMemoryBackEndKnowsOnlyItsThirtyTwoFlags) {
  AchievementMock mock;
  // Flags exist for 0 to 31. An unlock of 40 is ignored, and 32, the first value past the end,
  // reads as locked.
  mock.Unlock(static_cast<AchievementID>(40));
  EXPECT_FALSE(mock.IsUnlocked(static_cast<AchievementID>(40)));
  EXPECT_FALSE(mock.IsUnlocked(static_cast<AchievementID>(32)));
  mock.Unlock(AchievementID::HarvestMaster, -1);
  EXPECT_TRUE(mock.IsUnlocked(AchievementID::HarvestMaster));
  EXPECT_EQ(std::size(EnumNames(AchievementID{})), std::size_t{kAchievementCount});
  EXPECT_EQ(AchievementName(AchievementID::FishinaBattleForLongPeriod), "FishinaBattleForLongPeriod");
}

TEST_F(AchievementServiceTest, TheStoreBackEndIsAShellThatNeverBecomesReady) {
  auto& s = MakeService(std::make_unique<AchievementSteam>());
  int ready = 0;
  s.OnInitiated([&] { ready++; });
  s.Unlock(AchievementID::BigHarvest, 0);
  // Enough frames for the slow back-end above to become ready, while this one stays as it was.
  Frames(5);
  EXPECT_FALSE(s.Initiated());
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(s.IsUnlocked(AchievementID::BigHarvest));
  s.Clear(AchievementID::BigHarvest);
  EXPECT_FALSE(s.IsUnlocked(AchievementID::BigHarvest));
}

TEST_F(AchievementServiceTest, CallbacksWaitForTheBackEndAndRunAtOnceAfterwards) {
  auto& s = MakeService(std::make_unique<SlowBackEnd>());
  int early = 0;
  int late = 0;
  s.OnInitiated([&] { early++; });
  Frames(1);
  EXPECT_FALSE(s.Initiated());
  EXPECT_EQ(early, 0);
  Frames(5);
  EXPECT_TRUE(s.Initiated());
  // Several frames have passed since the back-end became ready, yet the callback ran just once.
  EXPECT_EQ(early, 1);
  s.OnInitiated([&] { late++; });
  // No frame lies between the registration and this check, so the callback ran inside the call.
  EXPECT_EQ(late, 1);
}

TEST_F(AchievementServiceTest, ANewRunStartsWithEveryAchievementLocked) {
  auto& first = MakeService();
  first.Unlock(AchievementID::FarmFestival, -1);
  Frames(1);
  EXPECT_TRUE(first.Initiated());  // the in-memory back-end is ready at once
  // The old engine has to be gone before the new one is built. Assigning straight away would
  // construct the second while the first still exists. The reference to the first service is not
  // to be used from here on.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  auto& again = MakeService();
  for (auto& e : EnumNames(AchievementID{}))
    EXPECT_FALSE(again.IsUnlocked(e.value)) << e.name;
  EXPECT_EQ(AchievemnetUnlocker::StageClearAchievemnets.back().count, 100);
}
