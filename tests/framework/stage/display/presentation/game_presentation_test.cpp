// The stage's start and finish presentations from the shipped template,
// through real frames: play starts when the count-down ends, not when the
// challenge intro does, and "GO!" follows at once; the finish waits for both
// the banner and the jingle, whichever ends later; a new play drops what the
// last one left running. The camera rig comes in on Ready and goes out on
// Finish, and a new play stops a move where it stands.

#include <gtest/gtest.h>

#include "engine/anim/timeline_player.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/stage/display/display_fixture.h"
#include "framework/stage/display/presentation/game_camera_controller.h"
#include "framework/stage/display/presentation/game_presentation_view.h"
#include "framework/stage/display/timer/count_down_view.h"

namespace {

using namespace CorvatApp::Harvest;
using engine::anim::TimelinePlayer;

// Plays the shipped presentation view and counts how often its start and finish signals reach a
// subscriber, while a second fixture moves the camera rig by game mode alone. In the first, SetUp
// instantiates the template under a canvas and calls Initialize once; SetUp on the view is called
// again wherever a test begins a new play. Each PlayReadyGoAnim or PlayFinishAnim returns a
// signal, and the subscription to it is held in a local while frames run. The camera tests need no
// content, just a rig and the game data it listens to.
class GamePresentation : public display_testing::DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>([] { return engine::Vec2(1920, 1080); }));
    auto& canvas = engine::SceneObject::Create("Display");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    view_ = db_->LoadTemplate("Templates/Stage/Display/GamePresentation")
                ->Instantiate(&canvas)
                .GetComponent<GamePresentationView>();
    ASSERT_NE(view_, nullptr);
    // The tests dereference these references without further checks, so a template that lacks one
    // stops here.
    ASSERT_TRUE(view_->challengeStageDirector && view_->startCountDownDirector && view_->gameGoDirector &&
                view_->timeUpDirector);
    ASSERT_EQ(view_->announceViewList.size(), 1u);
    view_->Initialize(data_);
    view_->SetUp(data_);
  }
  static bool Shown(const engine::Ref<TimelinePlayer>& d) { return d->Object().ActiveInHierarchy(); }
  // Runs frame by frame and counts 1/60 second for each. The condition is tested before a frame is
  // run, so one that already holds gives 0; one that never holds gives about the limit, which is
  // why callers check the outcome as well as the time.
  template <class F>
  float SecondsUntil(F done, float limit) {
    float t = 0;
    for (; t < limit && !done(); t += 1.0f / 60)
      Frames(1);
    return t;
  }

  GamePresentationView* view_ = nullptr;
};

TEST_F(GamePresentation, EverythingIsHiddenUntilPlayed) {
  for (const auto* d :
       {&view_->challengeStageDirector, &view_->startCountDownDirector, &view_->gameGoDirector, &view_->timeUpDirector})
    EXPECT_FALSE(Shown(*d));
  EXPECT_FALSE(view_->announceViewList[0]->Object().ActiveSelf());
}

TEST_F(GamePresentation, PlayStartsWhenTheCountDownEndsWhileTheChallengeIntroGoesOn) {
  for (bool challenge : {true, false}) {
    SCOPED_TRACE(challenge ? "challenge stage" : "normal stage");
    // Clears what the pass before left behind, so the normal stage starts with the challenge intro
    // hidden.
    view_->SetUp(data_);
    int started = 0;
    auto start = view_->PlayReadyGoAnim(challenge).Subscribe([&] { ++started; });
    EXPECT_TRUE(Shown(view_->startCountDownDirector));
    EXPECT_EQ(Shown(view_->challengeStageDirector), challenge);
    const float countDown = view_->startCountDownDirector->Duration();
    // If the intro ended first, the later check that it is still on could not hold, so this
    // premise is tested by itself.
    ASSERT_LT(countDown, view_->challengeStageDirector->Duration()) << "the intro must outlast the count-down here";

    const float t = SecondsUntil([&] { return started > 0; }, 10);
    EXPECT_EQ(started, 1);
    // The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(t, countDown, 0.05f);
    EXPECT_FALSE(Shown(view_->startCountDownDirector));
    EXPECT_TRUE(Shown(view_->gameGoDirector) && view_->gameGoDirector->IsPlaying()) << "GO! follows at once";
    EXPECT_EQ(Shown(view_->challengeStageDirector), challenge) << "the intro is still on";

    // A late subscriber of the ended count-down hears of it at once.
    int late = 0;
    // Nobody subscribes while this second count-down runs. The subscription comes 0.1 s after its
    // end, and must still be answered on the spot.
    auto again = view_->PlayReadyGoAnim(challenge);
    Seconds(countDown + 0.1f);
    auto lateSub = again.Subscribe([&] { ++late; });
    EXPECT_EQ(late, 1);

    Seconds(2);
    EXPECT_FALSE(Shown(view_->gameGoDirector));
    EXPECT_FALSE(Shown(view_->challengeStageDirector)) << "each timeline hides when it stops";
    // Still 1 after the second run: the first subscriber belongs to its own count-down and isn't
    // called for another.
    EXPECT_EQ(started, 1);
  }
}

TEST_F(GamePresentation, ARetryDuringTheCountDownDropsTheOldStartAndStartsAfresh) {
  int oldStarts = 0;
  auto old = view_->PlayReadyGoAnim(true).Subscribe([&] { ++oldStarts; });
  Seconds(1.5f);
  view_->SetUp(data_);
  EXPECT_FALSE(Shown(view_->startCountDownDirector));
  EXPECT_FALSE(Shown(view_->challengeStageDirector));
  // Hidden is not enough: a timeline still running unseen could end later and start the play.
  EXPECT_FALSE(view_->startCountDownDirector->IsPlaying());

  int starts = 0;
  auto fresh = view_->PlayReadyGoAnim(false).Subscribe([&] { ++starts; });
  // Tells a restart from a resumption. Carried on from 1.5 s, the count-down would end within
  // these 2 s; started afresh it needs about 3, so it ends only in the following 1.1 s.
  Seconds(2);
  EXPECT_EQ(starts, 0) << "the count-down starts again from 3";
  Seconds(1.1f);
  EXPECT_EQ(starts, 1);
  // The dropped start is neither fired by SetUp nor by the end of the new count-down.
  EXPECT_EQ(oldStarts, 0);
}

TEST_F(GamePresentation, TheFinishWaitsForTheJingleWhenItIsLonger) {
  int finished = 0;
  auto finish = view_->PlayFinishAnim().Subscribe([&] { ++finished; });
  EXPECT_TRUE(Shown(view_->timeUpDirector));
  EXPECT_EQ(bgm_->CurrentClipName(), GamePresentationView::StageFinishJingle);
  const float banner = view_->timeUpDirector->Duration();
  // Goes 0.2 s past the banner's end, so that the jingle is all that the finish can still be
  // waiting for.
  Seconds(banner + 0.2f);
  EXPECT_FALSE(view_->timeUpDirector->IsPlaying());
  EXPECT_TRUE(bgm_->IsPlaying()) << "the jingle is longer than the banner";
  EXPECT_EQ(finished, 0);
  const float t = SecondsUntil([&] { return finished > 0; }, 10);
  EXPECT_EQ(finished, 1);
  EXPECT_LT(t, 8);
  // Another clip may be playing by now, so only the jingle itself has to be over.
  EXPECT_FALSE(bgm_->IsPlaying() && bgm_->CurrentClipName() == GamePresentationView::StageFinishJingle);
  // Unlike the count-down and intro timelines, this one doesn't hide when it stops.
  EXPECT_TRUE(Shown(view_->timeUpDirector)) << "the banner stays up for the result";
}

TEST_F(GamePresentation, TheFinishWaitsForTheBannerWhenTheJingleEndsFirst) {
  int finished = 0;
  auto finish = view_->PlayFinishAnim().Subscribe([&] { ++finished; });
  Frames(3);
  // Ends the jingle early, which leaves the banner as the longer of the two.
  bgm_->Stop(0);
  Seconds(0.5f);
  EXPECT_EQ(finished, 0) << "the banner is still coming in";
  EXPECT_TRUE(view_->timeUpDirector->IsPlaying());
  const float t = SecondsUntil([&] { return finished > 0; }, 5);
  EXPECT_EQ(finished, 1);
  // Adds up the whole wait: 3 frames (0.05 s) before the stop, the 0.5 s after it and the t
  // counted since, which together must come to the banner's length.
  EXPECT_NEAR(t + 0.5f + 3.0f / 60, view_->timeUpDirector->Duration(), 0.1f);
}

TEST_F(GamePresentation, TheLastSecondsAnnouncementIsSetUpWithThePresentation) {
  CountDownAnnounceView& announce = *view_->announceViewList[0];
  data_.SetStageLimitTime(60);
  data_.SetLeftTime(20);
  // Set up again once the times are in place, so the announcement starts from 20 seconds left and
  // has yet to appear.
  view_->SetUp(data_);
  Play(GameMode::Playing);
  // The drop from 20 to 9 brings the play into its last seconds.
  data_.SetLeftTime(9);
  EXPECT_TRUE(announce.Object().ActiveSelf());
  Play(GameMode::Finish);
  EXPECT_FALSE(announce.Object().ActiveSelf());
}

class CameraRig : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    rig_ = &engine::SceneObject::Create("Rig").AddComponent<GameCameraController>();
    rig_->basePosition = {0, 2, -6};
    rig_->outPosition = {0, 4, -10};
    // Neither the base nor the out point, so a rig found at the out point must have been put there
    // by its own set-up.
    rig_->Object().SetPosition({5, 5, 5});
    rig_->Initialize(data_);
    rig_->SetUp();
  }
  engine::Vec3 At() const { return rig_->Object().Position(); }

  GameCameraController* rig_ = nullptr;
  GameData data_;
};

TEST_F(CameraRig, ComesInForTheCountDownAndGoesOutAtTimeUp) {
  EXPECT_EQ(At(), rig_->outPosition) << "it waits out before the start";
  data_.SetGameMode(GameMode::HelperIntro);
  Seconds(1);
  EXPECT_EQ(At(), rig_->outPosition);
  data_.SetGameMode(GameMode::Ready);
  Seconds(0.4f);
  // The way from z -10 to -6 is half done at -8 after 0.4 s, so the full move takes 0.8 s.
  EXPECT_NEAR(At().z, -8, 0.1f) << "halfway in, linearly";
  // Now 0.9 s in all, past the end of the move, so the position can be compared exactly.
  Seconds(0.5f);
  EXPECT_EQ(At(), rig_->basePosition);
  data_.SetGameMode(GameMode::Playing);
  Seconds(1);
  EXPECT_EQ(At(), rig_->basePosition);
  data_.SetGameMode(GameMode::Finish);
  Seconds(0.9f);
  EXPECT_EQ(At(), rig_->outPosition);
  data_.SetGameMode(GameMode::Finish);
  EXPECT_FALSE(rig_->IsMoving()) << "a repeated mode moves nothing";
}

TEST_F(CameraRig, ANewPlayStopsTheMoveWhereItStandsAndTheNextCountDownStartsFromThere) {
  data_.SetGameMode(GameMode::Ready);
  Seconds(0.4f);
  const engine::Vec3 midway = At();
  // Setting up in mid-move stops the rig but doesn't send it back to the out point.
  rig_->SetUp();
  data_.SetGameMode(GameMode::Wait);
  Seconds(1);
  EXPECT_EQ(At(), midway);
  EXPECT_FALSE(rig_->IsMoving());
  data_.SetGameMode(GameMode::Ready);
  Seconds(0.4f);
  // From about -8 to -6, half the way is about -7. It is again reached after 0.4 s, so a shorter
  // move takes the same time and runs slower.
  EXPECT_NEAR(At().z, (midway.z + rig_->basePosition.z) / 2, 0.1f);
  // Stops the second move halfway too, leaving the rig where it is.
  rig_->ResetTween();
  const engine::Vec3 held = At();
  Seconds(1);
  EXPECT_EQ(At(), held);
}

}  // namespace
