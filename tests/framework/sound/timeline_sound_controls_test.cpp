/*
 * Plays timelines against the sound players and checks what they do. Director builds a timeline
 * with one track bound to a target object, and the control components on that object react when a
 * clip starts and ends. The players need some frames to load their bundles, so a test either waits
 * for that in StartPlayers or leaves the wait out on purpose. The listener, placed-effect and
 * pause tests need no control track: their components react to activation, the time scale and a
 * key press.
 */
#include "framework/sound/timeline_sound_controls.h"
#include "app/register_types.h"
#include "engine/anim/anim_support.h"
#include "engine/anim/timeline_player.h"
#include "engine/core/time.h"
#include "engine/input/input_config.h"
#include "engine/input/input_fixture.h"
#include "framework/sound/bgm_player.h"
#include "framework/sound/se_player.h"
#include "framework/sound/timeline_helpers.h"
#include "sound_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;
using engine::anim::Timeline;
using engine::anim::TimelinePlayer;
using engine::anim::TrackKind;

namespace {

struct SoundTimelineTest : sound_testing::SoundTest {
  BGMPlayer* bgm = nullptr;
  SEPlayer* se = nullptr;
  // Keeps every timeline alive and at a fixed address for the length of the test, since the
  // players are given plain pointers.
  std::vector<std::unique_ptr<Timeline>> timelines;

  void SetUp() override {
    SoundTest::SetUp();
    app::RegisterTypes();
    WriteBundle("bgm", {{"A", 4}, {"B", 4}});
    WriteBundle("se", {{"Shot", 0.3}, {"Loop", 1}});
  }
  // Kept apart from SetUp because some tests run with no players at all, or look at the frames
  // before loading is done. The three frames give the bundles time to arrive.
  void StartPlayers() {
    bgm = &SceneObject::Create("BGMPlayer").AddComponent<BGMPlayer>();
    se = &SceneObject::Create("SEPlayer").AddComponent<SEPlayer>();
    Frames(3);
  }
  // A player of one control track with clips from `start` for `duration`, bound to `target`.
  TimelinePlayer& Director(SceneObject& target, std::vector<std::pair<float, float>> clips, float length = 0) {
    auto& t = *timelines.emplace_back(std::make_unique<Timeline>());
    auto& track = t.AddTrack("Control", TrackKind::Control);
    for (auto [start, duration] : clips)
      track.clips.push_back(engine::anim::TimelineClip::Span(start, duration));
    // The default length of 0 does not cut the clips short: the loop test below leaves it at 0 and
    // its clip of 1.5 seconds is still sounding at 1.2.
    t.SetDuration(length);
    auto& player = SceneObject::Create("Director").AddComponent<TimelinePlayer>();
    player.SetTimeline(&t);
    player.SetBinding("Control", &target);
    return player;
  }
};

}  // namespace

TEST_F(SoundTimelineTest, ControlClipsPlayEffectsAndMusicAndStopTheMusic) {
  StartPlayers();
  SceneObject& target = SceneObject::Create("Target");
  target.AddComponent<TimelinePlayablePlaySE>().fileName = "Shot";
  auto& music = target.AddComponent<TimelinePlayablePlayBGM>();
  music.fileName = "A";
  music.fadeoutDuration = 0.2f;
  SceneObject& stopper = SceneObject::Create("Stopper");
  stopper.AddComponent<TimelinePlayableStopBGM>().fadeoutDuration = 0.2f;
  // One clip drives both controls, because the effect and the music component sit on the same
  // bound object.
  Director(target, {{0, 0.5f}}).Play();
  Frames(4);
  EXPECT_TRUE(se->OneShotSource()->IsPlaying());
  EXPECT_EQ(bgm->CurrentClipName(), "A");
  EXPECT_TRUE(bgm->IsPlaying());
  Director(stopper, {{0, 0.5f}}).Play();
  Frames(1);
  // The name is cleared as soon as the stop is asked for, while the music itself is still fading
  // for 0.2 seconds. That is why IsPlaying is checked after a further 0.3.
  EXPECT_EQ(bgm->CurrentClipName(), "");
  Seconds(0.3f);
  EXPECT_FALSE(bgm->IsPlaying());
}

TEST_F(SoundTimelineTest, WithoutPlayersTheControlsDoNothing) {
  SceneObject& target = SceneObject::Create("Target");
  target.AddComponent<TimelinePlayablePlaySE>().fileName = "Shot";
  target.AddComponent<TimelinePlayablePlayLoopSE>().fileName = "Loop";
  target.AddComponent<TimelinePlayablePlayBGM>().fileName = "A";
  target.AddComponent<TimelinePlayableStopBGM>();
  Director(target, {{0, 0.2f}}).Play();
  // Runs past the clip's end at 0.2, so start, end and the destruction below all happen without a
  // player instance.
  Seconds(0.5f);
  engine::World::Get().Destroy(target);
  Frames(1);
}

TEST_F(SoundTimelineTest, ALoopSoundLastsItsClipUnlessToldToGoOn) {
  StartPlayers();
  // Loading ahead lets the clip rent its source in the very first frame, which the assertion after
  // Frames(1) relies on.
  se->LoadAudioClip("Loop");
  Frames(2);
  SceneObject& target = SceneObject::Create("Target");
  auto& loop = target.AddComponent<TimelinePlayablePlayLoopSE>();
  loop.fileName = "Loop";
  Director(target, {{0, 1.5f}}).Play();
  Frames(1);
  ASSERT_TRUE(loop.SeAudioSource() && loop.SeAudioSource()->HasSource());
  // The plain pointer is taken now because the control drops its holder when the clip ends, and
  // the source is still to be examined after that.
  engine::AudioSource* source = loop.SeAudioSource()->AudioSource();
  Seconds(1.2f);
  EXPECT_TRUE(source->IsPlaying());  // looped past the clip's own length
  // Brings the time to about 1.7 seconds, past the clip's end at 1.5.
  Seconds(0.5f);
  EXPECT_FALSE(loop.SeAudioSource());
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(se->IdleSourceCount(), 1);

  // With the flag off, the end of the clip leaves the sound running and the control keeps its
  // holder, so the source stays rented until the target is destroyed.
  loop.isControlEndSoundStop = false;
  Director(target, {{0, 0.2f}}).Play();
  Seconds(0.5f);
  ASSERT_TRUE(loop.SeAudioSource());
  EXPECT_TRUE(loop.SeAudioSource()->AudioSource()->IsPlaying());
  engine::World::Get().Destroy(target);  // destruction stops it
  Frames(1);
  // One idle source again means the second play reused the first one. Had it made another, two
  // would be idle now.
  EXPECT_EQ(se->IdleSourceCount(), 1);
}

TEST_F(SoundTimelineTest, ALoopClipThatEndsBeforeItsSoundLoadedLeavesNothingRented) {
  // The clip starts in the frame the players are made, long before the bundle is there.
  bgm = &SceneObject::Create("BGMPlayer").AddComponent<BGMPlayer>();
  se = &SceneObject::Create("SEPlayer").AddComponent<SEPlayer>();
  SceneObject& target = SceneObject::Create("Target");
  auto& loop = target.AddComponent<TimelinePlayablePlayLoopSE>();
  loop.fileName = "Loop";
  Director(target, {{0, 0.01f}}).Play();
  // Two frames are enough for the clip of 0.01 seconds to start and end, so the stop request comes
  // before the sound exists.
  Frames(2);
  EXPECT_FALSE(loop.SeAudioSource());
  // The early stop is remembered as a pending request. Once the bundle is loaded the request is
  // used up: no source object is created in the pool and the count returns to 0.
  EXPECT_EQ(se->StopRequestCount(), 1u);
  Seconds(0.5f);
  EXPECT_TRUE(se->AudioClips().contains("Loop"));
  EXPECT_EQ(se->SourcePoolObject()->ChildCount(), 0u);
  EXPECT_EQ(se->StopRequestCount(), 0u);
}

TEST_F(SoundTimelineTest, ALoopVolumeClipRampsOverItsClipRelativeToTheMaster) {
  StartPlayers();
  se->LoadAudioClip("Loop");
  Frames(2);
  se->SetSEMasterVolume(0.8f);
  SEPlayer::HolderPtr held;
  se->PlayClipSet(
      "Loop", true, [&](const SEPlayer::HolderPtr& h) { held = h; }, nullptr);
  auto timeline = anim_support::ReadAsset<Timeline>(R"(
tracks:
  - name: Volume
    kind: Custom
    clips: [{start: 0, duration: 2, behaviour: LoopSEVolumeClip, fields: {loopSEName: Loop, startVolume: 1, endVolume: 0}}]
)");
  auto& director = SceneObject::Create("Director").AddComponent<TimelinePlayer>();
  director.SetTimeline(timeline.get());
  director.Play();
  Seconds(1);
  // Halfway through the clip the ramp from 1 to 0 stands at 0.5, and 0.5 times the master volume
  // of 0.8 is 0.4. The tolerance allows for time advancing in whole frames.
  EXPECT_NEAR(held->AudioSource()->Volume(), 0.4f, 0.02f);
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(held->AudioSource()->Volume(), 0);
  // Ends playback before the local timeline that the director points to is destroyed.
  director.Stop();
}

TEST_F(SoundTimelineTest, TheWaiterEmitsOnEveryStopUntilDisposed) {
  SceneObject& target = SceneObject::Create("Target");
  auto& director = Director(target, {{0, 0.1f}});
  TimelineAnimationWaiter waiter;
  int stops = 0;
  auto sub = waiter.WaitAnimation(director).Subscribe([&] { stops++; });
  EXPECT_EQ(waiter.Director(), &director);
  // Two rounds on one subscription show that it does not complete after the first stop.
  for (int round = 1; round <= 2; ++round) {
    director.Play();
    Seconds(0.3f);
    EXPECT_EQ(stops, round);
  }
  sub.Dispose();
  director.Play();
  Seconds(0.3f);
  EXPECT_EQ(stops, 2);
}

TEST_F(SoundTimelineTest, OnlyTheHighestPriorityListenerIsEnabled) {
  SceneObject::Create("AudioListenerSwitcher").AddComponent<AudioListenerSwitcher>();
  auto agent = [](const char* name, int priority) -> AudioListenerAgent& {
    SceneObject& o = SceneObject::Create(name);
    o.AddComponent<engine::AudioListener>();
    auto& a = o.AddComponent<AudioListenerAgent>();
    a.SetPriority(priority);
    return a;
  };
  AudioListenerAgent& low = agent("Low", 1);
  AudioListenerAgent& high = agent("High", 5);
  // Shares the top priority with High but is created after it, so the order of these calls decides
  // which of the two is enabled.
  AudioListenerAgent& tie = agent("Tie", 5);
  Frames(1);
  EXPECT_FALSE(low.Listener()->Enabled());
  EXPECT_TRUE(high.Listener()->Enabled());
  EXPECT_FALSE(tie.Listener()->Enabled());  // ties go to the one met first
  // No frame runs between a deactivation and the check that follows, so the switch has to happen
  // within the SetActive call.
  high.Object().SetActive(false);
  EXPECT_TRUE(tie.Listener()->Enabled());
  tie.Object().SetActive(false);
  EXPECT_TRUE(low.Listener()->Enabled());
}

TEST_F(SoundTimelineTest, APlacedEffectPlaysOnlyWhileASwitcherExists) {
  StartPlayers();
  auto placed = [](const char* name) -> engine::AudioSource& {
    SceneObject& o = SceneObject::Create(name);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetLoop(true);
    o.AddComponent<PlacementSEPlayer>().fileName = "Loop";
    return source;
  };
  // Created before any switcher exists, and checked before one is made.
  engine::AudioSource& silent = placed("Silent");
  Seconds(0.2f);
  EXPECT_FALSE(silent.IsPlaying());
  SceneObject::Create("AudioListenerSwitcher").AddComponent<AudioListenerSwitcher>();
  se->SetSEMasterVolume(0.5f);
  engine::AudioSource& heard = placed("Heard");
  Seconds(0.2f);
  EXPECT_TRUE(heard.IsPlaying());
  EXPECT_FLOAT_EQ(heard.Volume(), 0.5f);
  // A time scale of 0 brings the volume to 0 within a frame; the master volume stays at 0.5.
  engine::Time::SetScale(0);
  Frames(1);
  EXPECT_FLOAT_EQ(heard.Volume(), 0);
}

namespace {

// Sets up one keyboard player whose Return key triggers "Menu Decision". The category and layout
// names must agree between the player's map list and the map itself, and the category must be
// enabled, for the key to reach the action.
struct TimelineUnpauserTest : testing_support::InputTest {
  void SetUp() override {
    InputTest::SetUp();
    app::RegisterTypes();
    using namespace engine::input;
    config.actions = {{"Menu Decision", ActionType::Button, 0}};
    config.categories = {"Menu"};
    config.layouts = {"Default"};
    InputPlayerDef p0;
    p0.name = "Player0";
    p0.keyboard = true;
    p0.enabledCategories = {"Menu"};
    p0.maps = {{ControllerType::Keyboard, "Menu", "Default"}};
    config.players = {p0};
    config.maps = {{ControllerType::Keyboard,
                    "Menu",
                    "Default",
                    "",
                    {InputBindingDef{"Menu Decision", "Return", AxisRange::Positive, AxisRange::Full, false}}}};
    Input().Mapping().Configure(config);
  }
  // Holds the key for one frame and releases it for another, so that a later call is a new press
  // and not a continued hold.
  void Press() {
    Key("Return", true);
    Frames(1);
    Key("Return", false);
    Frames(1);
  }
  engine::input::InputConfig config;
};

}  // namespace

TEST_F(TimelineUnpauserTest, DecisionResumesOnlyAPausedDirector) {
  Timeline timeline;
  timeline.SetDuration(10);
  SceneObject& o = SceneObject::Create("Director");
  auto& director = o.AddComponent<TimelinePlayer>();
  director.SetTimeline(&timeline);
  auto& unpauser = o.AddComponent<TimelineUnpauser>();
  // The director is assigned after AddComponent has returned, so the component is switched off and
  // on again below with the field in place.
  unpauser.director = &director;
  // The unpauser listens from when it is enabled.
  unpauser.SetEnabled(false);
  unpauser.SetEnabled(true);
  director.Play();
  Frames(1);
  Press();
  EXPECT_TRUE(director.IsPlaying());
  EXPECT_FALSE(unpauser.DirectorPaused());
  director.Pause();
  EXPECT_TRUE(unpauser.DirectorPaused());
  float at = director.Time();
  // Frames without input show that the pause does not end by itself.
  Frames(3);
  EXPECT_EQ(director.State(), engine::anim::PlayState::Paused);
  Press();
  EXPECT_TRUE(director.IsPlaying());
  EXPECT_FALSE(unpauser.DirectorPaused());
  // Playback goes on from the paused time and not from the start. Press runs two frames, so the
  // time has moved by less than 0.1 seconds.
  EXPECT_GE(director.Time(), at);
  EXPECT_LT(director.Time(), at + 0.1f);
}
