/*
 * Checks on a bare engine how pauses and time-scale requests combine, and how a custom clip holds
 * a timeline. Calls on the two managers change the pause count and the request list at once, but
 * engine::Time::Scale follows only when a frame has run, so the tests step a frame before they
 * read it. The timeline test uses neither manager and steps frames until the player stops playing.
 */
#include <gtest/gtest.h>

#include "engine/anim/timeline_player.h"
#include "engine/core/time.h"
#include "framework/register_framework_types.h"
#include "framework/time_scale_manager.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;

namespace {
// The scene objects hold the managers; these pointers only borrow them and are set anew for each
// test.
struct PauseTest : testing_support::EngineTest {
  TimeScaleManager* scales = nullptr;
  PauseManager* pause = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    scales = &engine::SceneObject::Create("TimeScaleManager").AddComponent<TimeScaleManager>();
    pause = &engine::SceneObject::Create("PauseManager").AddComponent<PauseManager>();
  }
};
}  // namespace

TEST_F(PauseTest, PausesNestAndTheLastUnpauseRunsAgain) {
  pause->Pause();
  pause->Pause();
  pause->UnPause(false);
  Frames(1);
  EXPECT_TRUE(pause->IsPause());
  EXPECT_EQ(pause->PauseCount(), 1);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  pause->UnPause(false);
  Frames(1);
  EXPECT_FALSE(pause->IsPause());
  EXPECT_EQ(engine::Time::Scale(), 1.0f);

  pause->UnPause(false);  // not paused: nothing changes, and no request is taken away
  EXPECT_EQ(pause->PauseCount(), 0);
  EXPECT_TRUE(scales->Requests().empty());
}

TEST_F(PauseTest, AForcedUnpauseEndsEveryPauseAtOnce) {
  pause->Pause();
  pause->Pause();
  EXPECT_TRUE(pause->PauseCheck());
  // With true the count drops from 2 to 0 in one call, where false takes off a single pause.
  pause->UnPause(true);
  EXPECT_EQ(pause->PauseCount(), 0);
  EXPECT_TRUE(scales->Requests().empty());
}

TEST_F(PauseTest, TheSmallestRequestAppliesFromTheNextFrameAndOthersComeBackAfterAPause) {
  // Of the requests 2 and 0.5 the smaller applies. The pause brings the scale to 0, and once it is
  // gone 0.5 is the smallest again.
  scales->AddTimeScale(2);
  scales->AddTimeScale(0.5f);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);  // not before the manager's step
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 0.5f);
  pause->Pause();
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 0.0f);
  pause->UnPause(false);
  scales->RemoveTimeScale(3);  // no such request
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 0.5f);
  EXPECT_EQ(scales->Requests(), (std::vector<float>{2, 0.5f}));
  // SetupParam clears the requests: with 2 and 0.5 still listed the next frame would read 0.5, not
  // 1.
  scales->SetupParam();
  Frames(1);
  EXPECT_EQ(engine::Time::Scale(), 1.0f);
}

// A pauser clip holds its timeline where the clip ends; one the play head
// never entered holds nothing, and a resumed timeline runs on to the next.
TEST_F(PauseTest, APauserClipHoldsItsTimelineAtTheEndOfEachClipItEntered) {
  RegisterFrameworkTypes();
  engine::anim::Timeline timeline;
  timeline.SetDuration(4);
  auto& track = timeline.AddTrack("Hold", engine::anim::TrackKind::Custom);
  // The clips cover 0.5 to 1.0 and 2.0 to 2.5 seconds, hence holds just past 1.0 and 2.5.
  for (float start : {0.5f, 2.0f}) {
    auto clip = engine::anim::TimelineClip::Span(start, 0.5f);
    clip.behaviour.name = "TimelinePauserClip";
    track.clips.push_back(clip);
  }
  auto& director = engine::SceneObject::Create("Story").AddComponent<engine::anim::TimelinePlayer>();
  director.SetTimeline(&timeline);
  director.Play();
  // The limit of 120 frames ends the wait if the clip never holds; the state check below then
  // fails.
  for (int i = 0; i < 120 && director.IsPlaying(); ++i)
    Frames(1);
  ASSERT_EQ(director.State(), engine::anim::PlayState::Paused);
  EXPECT_GE(director.Time(), 1.0f);
  EXPECT_LT(director.Time(), 1.1f);

  director.Resume();
  for (int i = 0; i < 120 && director.IsPlaying(); ++i)
    Frames(1);
  ASSERT_EQ(director.State(), engine::anim::PlayState::Paused);
  EXPECT_GE(director.Time(), 2.5f);
  EXPECT_LT(director.Time(), 2.6f);

  // A timeline stopped inside a clip stays stopped.
  director.Stop();
  director.Play();
  // 0.7 lies inside the first clip, so Stop arrives while that clip is still running.
  for (int i = 0; i < 120 && director.Time() < 0.7f; ++i)
    Frames(1);
  director.Stop();
  EXPECT_EQ(director.State(), engine::anim::PlayState::Stopped);
}
