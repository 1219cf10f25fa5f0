/*
 * Plays the helper intro view against a stage timer and a probe gauge, and checks what each
 * reserved effect flag shows and in which order. A test calls SetUp on the view, which builds one
 * group for each flag given, and then Run, which subscribes to the intro and hands back a flag
 * that the completion callback sets. The checks then step frames through Until, because the
 * badges, the backdrop and the effects move on only as frames pass. The timer and the gauge work
 * on the same game data, so the probe can tell how far the count-up had come.
 */
#include "framework/stage/display/helpers/helper_sproutling_effect_view.h"

#include "../display_fixture.h"
#include "framework/stage/display/helpers/field_bless_effect_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

using namespace CorvatApp;
using namespace CorvatApp::Harvest;
using engine::SceneObject;

namespace {

constexpr auto TimerPlus = HelperSproutlingEffectFlag::TimerPlus;
constexpr auto PowerPlus = HelperSproutlingEffectFlag::PowerPlus;
constexpr auto GoddessBless = HelperSproutlingEffectFlag::GoddessBless;

// The fever gauge's side of PowerPlus: notes when its arrival starts and
// what the timer shows then, and takes a moment to play.
class GaugeProbe : public engine::Component, public IHelperEffectView {
 public:
  int applied = 0;
  // A negative start cannot be mistaken for a time that was read from the game data.
  float leftTimeAtStart = -1;
  bool finished = false;
  // The count and the time are taken before the wait and `finished` is set after it, so a test can
  // tell an effect that was only started from one that the intro waited for.
  engine::rx::Routine ApplyEffect(GameData& gameData, engine::SceneObject*) override {
    ++applied;
    leftTimeAtStart = gameData.GameLeftTime().Value();
    co_await engine::rx::WaitSeconds(0.3f);
    finished = true;
  }
};

// Searches the current world on each call, so no pointer is kept that could outlive a test's
// scene.
FieldBlessEffectView* FindBlessView() {
  return engine::World::Get().FindObjectOfType<FieldBlessEffectView>(true);
}

class HelperIntroTest : public display_testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    intro_ = &MakeWith<HelperSproutlingEffectView>("Templates/Stage/Display/HelperIntro");
    timer_ = &MakeWith<StageTimerUI>("Templates/Stage/Display/StageTimer");
    gauge_ = &SceneObject::Create("FeverGauge").AddComponent<GaugeProbe>();
    intro_->timerView = timer_;
    intro_->gaugeView = gauge_;
    intro_->timerPoint = {-2, 2, 0};
    intro_->gaugePoint = {-2, -1, 0};
    // The z of 2 is what the blessing test expects of the badge once it has landed.
    intro_->blessPoint = {0, 0, 2};
    timer_->Initialize(data_);
    data_.SetStageLimitTime(90);
    // Starting from 60, any value above it shows that the time badge has landed, and 90 shows that
    // the count-up is complete.
    data_.SetLeftTime(60);
    Play(GameMode::HelperIntro);
  }
  void TearDown() override {
    // The lookup is not part of the fixture and would stay set for the next test, while the test
    // with three groups relies on the blessing having no view.
    SetBlessEffectViewLookup(nullptr);
    DisplayTest::TearDown();
  }
  // Starts the intro; true once it has completed.
  const bool& Run() {
    intro_->PlayHelperIntro(data_).Subscribe(
        subs_, [] {}, [this] { done_ = true; });
    // Returned by reference, so a caller's `done` turns true later, when the callback runs; a copy
    // would keep the value it had at the call.
    return done_;
  }
  SceneObject& Background() const { return intro_->backGround->Object(); }
  // Steps until `ready` holds; false after `seconds`.
  template <class F>
  bool Until(F ready, float seconds = 10) {
    // The budget counts 60 steps to the second, so the default of 10 allows 600. The condition is
    // asked before each step, and one that already holds costs no frame.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !ready(); ++i)
      Frames(1);
    return ready();
  }

  HelperSproutlingEffectView* intro_ = nullptr;
  StageTimerUI* timer_ = nullptr;
  GaugeProbe* gauge_ = nullptr;
  engine::rx::Disposables subs_;
  bool done_ = false;
};

}  // namespace

TEST_F(HelperIntroTest, WithNoReservedEffectTheIntroEndsAtOnceAndNothingShows) {
  intro_->SetUp(HelperSproutlingEffectFlag::None);
  EXPECT_TRUE(intro_->UseHelperDataList().empty());
  const bool& done = Run();
  EXPECT_TRUE(done) << "within the call";
  Frames(2);
  EXPECT_FALSE(Background().ActiveSelf());
  EXPECT_EQ(intro_->effectSetParent->ChildCount(), 0u);
}

TEST_F(HelperIntroTest, TheBlessingAloneStandsInTheMiddleAndSpreadsOverTheFieldWhenItsBadgeLands) {
  SceneObject& blessObject = Make("Templates/Stage/Display/FieldBlessEffect");
  FieldBlessEffectView* bless = blessObject.GetComponent<FieldBlessEffectView>();
  // Has to be in place before SetUp, which finds the view and switches its leftover effect off;
  // both are checked before the intro runs.
  SetBlessEffectViewLookup(&FindBlessView);
  bless->goddessGroundEndEffect->Object().SetActive(true);  // left over from the last play

  intro_->SetUp(GoddessBless);
  ASSERT_EQ(intro_->UseHelperDataList().size(), 1u);
  const auto& used = intro_->UseHelperDataList()[0];
  EXPECT_EQ(used.View(), bless);
  EXPECT_EQ(used.effectSet->Object().LocalPosition(), engine::Vec3(0));
  EXPECT_FALSE(bless->goddessGroundEndEffect->Object().ActiveSelf()) << "set-up clears the lasting blessing";
  EXPECT_FALSE(Background().ActiveSelf());

  const bool& done = Run();
  Frames(1);
  EXPECT_TRUE(Background().ActiveSelf());
  SceneObject& icon = *used.effectSet->iconObj;
  ASSERT_TRUE(Until([&] { return icon.ActiveSelf(); }, 1));
  const engine::Vec3 start = icon.Position();
  // The backdrop closes as the last (here the only) badge is thrown.
  ASSERT_TRUE(Until([&] { return Background().LocalScale().y < 0.5f; }, 3));
  EXPECT_TRUE(icon.ActiveSelf()) << "still in flight as the backdrop closes";
  EXPECT_NE(icon.Position(), start);
  ASSERT_TRUE(Until([&] { return bless->goddessGroundEffect->Object().ActiveSelf(); }, 3));
  EXPECT_FALSE(icon.ActiveSelf()) << "the badge has landed";
  EXPECT_NEAR(icon.Position().z, 2.0f, 0.01f);
  EXPECT_FALSE(bless->goddessGroundEndEffect->Object().ActiveSelf());
  EXPECT_FALSE(done);
  // The two waits bracket the one second delay: after 0.9 seconds the lasting effect must still be
  // off, after 1.1 it must be on.
  Seconds(0.9f);
  EXPECT_FALSE(bless->goddessGroundEndEffect->Object().ActiveSelf());
  Seconds(0.2f);
  EXPECT_TRUE(bless->goddessGroundEndEffect->Object().ActiveSelf()) << "a second later the blessing stays";
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(HelperIntroTest, TheTimerCountsUpCompletelyBeforeTheNextGroupSomersaults) {
  intro_->sproutlingPosInterval = {2, 0, 0};
  intro_->SetUp(TimerPlus | PowerPlus | GoddessBless);  // no gimmick bridge: the blessing has no view
  const auto& list = intro_->UseHelperDataList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].helperData->HelperFlag(), TimerPlus);
  EXPECT_EQ(list[1].helperData->HelperFlag(), PowerPlus);
  EXPECT_EQ(list[2].helperData->HelperFlag(), GoddessBless);
  EXPECT_EQ(list[2].View(), nullptr);
  // Groups are centred on their parent: three of them with a spacing of 2 stand at -2, 0 and 2,
  // while a lone group stands at 0.
  EXPECT_EQ(list[0].effectSet->Object().LocalPosition(), engine::Vec3(-2, 0, 0));
  EXPECT_EQ(list[2].effectSet->Object().LocalPosition(), engine::Vec3(2, 0, 0));

  const bool& done = Run();
  SceneObject& powerIcon = *list[1].effectSet->iconObj;
  // Read once the badge is shown but before its group's turn, so finding the same position later
  // proves that it has not moved yet.
  const engine::Vec3 powerStart = [&] {
    Until([&] { return powerIcon.ActiveSelf(); }, 2);
    return powerIcon.Position();
  }();
  ASSERT_TRUE(Until([&] { return data_.GameLeftTime().Value() > 60; }, 5)) << "the time plus badge lands";
  EXPECT_EQ(powerIcon.Position(), powerStart) << "the next group waits for the count-up";
  EXPECT_EQ(gauge_->applied, 0);
  ASSERT_TRUE(Until([&] { return gauge_->applied > 0; }, 5));
  EXPECT_FLOAT_EQ(gauge_->leftTimeAtStart, 90.0f) << "the count-up finished before the gauge's turn";
  EXPECT_FALSE(done);
  ASSERT_TRUE(Until([&] { return done; }, 5));
  EXPECT_TRUE(gauge_->finished);
  EXPECT_EQ(gauge_->applied, 1);
  EXPECT_FALSE(list[2].effectSet->iconObj->ActiveSelf()) << "the blessing's badge flew and went";
}

TEST_F(HelperIntroTest, ARetryBuildsItsOwnGroupsInPlaceOfTheLastPlays) {
  intro_->SetUp(TimerPlus | PowerPlus);
  EXPECT_EQ(intro_->effectSetParent->ChildCount(), 2u);
  intro_->SetUp(PowerPlus);
  // The frame lets the removal of the first set-up's two groups take effect before the children
  // are counted.
  Frames(1);
  EXPECT_EQ(intro_->effectSetParent->ChildCount(), 1u);
  EXPECT_EQ(intro_->UseHelperDataList()[0].helperData->HelperFlag(), PowerPlus);
}
