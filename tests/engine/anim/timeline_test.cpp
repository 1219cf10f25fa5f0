/*
 * Runs small timelines through TimelinePlayer on live scene objects and checks what the playhead
 * does to whatever each track is bound to. Tracks find their targets by track name through
 * SetBinding, or act on the player's own object when a test binds nothing. Probe records animated
 * values and marker calls, while clip callbacks append to the shared journal, so their order can
 * be compared as a list. Time moves when a test calls Seconds or Frames, and each step adds to the
 * last. Checks after a step therefore depend on the sum of the steps before it.
 */
#include <gtest/gtest.h>

#include "anim_support.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/timeline_player.h"
#include "engine/core/time.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::anim;
using anim_support::Probe;
using anim_support::ReadAsset;

namespace {

// What custom clips and control clips were told, in order.
std::vector<std::string> journal;

struct Ramp final : TimelineBehaviour {
  float from = 0;
  float to = 1;
  void OnClipStart(SceneObject*) override { journal.push_back("start"); }
  void OnClipStop(SceneObject*) override { journal.push_back("stop"); }
  void OnClipProcess(SceneObject* bound, float local, float duration) override {
    // Linear in clip-local time: from 1 to 0 over 1 s, local 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
    // The clip must have a duration above zero.
    bound->GetComponent<Probe>()->value = from + (to - from) * (local / duration);
  }
  static void Describe(Describer<Ramp>& d) {
    d.Field("from", &Ramp::from);
    d.Field("to", &Ramp::to);
  }
};

class Controlled final : public Component, public TimelineControlled {
 public:
  // Starts at -1, which no time within a clip can equal, so a value near 0.25 proves that
  // OnControlTime was called.
  float lastTime = -1;
  void OnControlStart() override { journal.push_back("control start"); }
  void OnControlStop() override { journal.push_back("control stop"); }
  void OnControlTime(float t) override { lastTime = t; }
};

struct TimelineTest : testing_support::EngineTest {
  void SetUp() override {
    EngineTest::SetUp();
    // Components and behaviours are registered under the names that curves, markers and assets use
    // for them, such as "Probe.value" or "behaviour: Ramp", so this comes before a test builds a
    // timeline.
    Probe::Register();
    Types::AddComponent<TimelinePlayer>("TimelinePlayer");
    TimelineBehaviours::Add<Ramp>("Ramp");
    // The journal is a global that outlives each fixture; without this, events of an earlier test
    // in the same process would show up in the next one's list.
    journal.clear();
  }
  // A timeline of one animation track that takes Probe.value from 0 to 10 over 2 s.
  std::unique_ptr<Timeline> Ramp10() {
    // The track gets a raw pointer to the clip, so the fixture keeps ownership. The reference into
    // the vector is good until the next emplace_back, and is not used beyond this function.
    auto& clip_ = clips_.emplace_back(std::make_unique<AnimationClip>());
    clip_->AddCurve("Probe.value", {Keyframe::At(0, 0), Keyframe::At(2, 10)});
    auto t = std::make_unique<Timeline>();
    t->AddTrack("Value", TrackKind::Animation).clips.push_back(TimelineClip::Span(0, 2, clip_.get()));
    return t;
  }
  // Assets outlive the players that use them, as loaded content does.
  Timeline* Keep(std::unique_ptr<Timeline> t) {
    // The returned pointer stays valid as the vector grows, because growing moves the owning
    // pointers and not the timelines they own.
    timelines_.push_back(std::move(t));
    return timelines_.back().get();
  }
  std::vector<std::unique_ptr<AnimationClip>> clips_;
  // Declared after clips_ and so destroyed first: no timeline is left holding a pointer to a clip
  // that is gone.
  std::vector<std::unique_ptr<Timeline>> timelines_;
};

}  // namespace

TEST_F(TimelineTest, ActivationCustomTracksAndMarkersFollowThePlayhead) {
  Timeline* timeline = Keep(ReadAsset<Timeline>(R"(
duration: 2
tracks:
  - name: Wait
    kind: Activation
    postPlayback: Inactive
    clips: [{start: 0.5, duration: 1}]
  - name: Volume
    kind: Custom
    clips: [{start: 0, duration: 1, behaviour: Ramp, fields: {from: 1, to: 0}}]
    markers:
      - {time: 0.75, component: Probe, operation: Hit}
      - {time: 0, component: Probe, operation: Say, argument: begin}
)"));
  EXPECT_FLOAT_EQ(timeline->Duration(), 2);
  SceneObject& director = SceneObject::Create("Director");
  SceneObject& wait = SceneObject::Create("Wait");
  SceneObject& sound = SceneObject::Create("Sound");
  Probe& probe = sound.AddComponent<Probe>();
  auto& player = director.AddComponent<TimelinePlayer>();
  player.SetTimeline(timeline);
  player.SetBinding("Wait", &wait);
  player.SetBinding("Volume", &sound);
  int stops = 0;
  // The handler captures a local by reference and is tied to the player's lifetime.
  player.Stopped().Subscribe(player.Lifetime(), [&] { stops++; });

  player.Play();
  EXPECT_FALSE(wait.ActiveSelf());  // outside its clips from the first frame
  Seconds(0.25f);
  EXPECT_NEAR(probe.value, 0.75f, 0.02f);
  EXPECT_EQ(probe.said, std::vector<std::string>{"begin"});
  // The playhead is now at about 0.75, inside the Wait clip (0.5 to 1.5) and level with the Hit
  // marker, which is expected to fire in the next step and not yet in this one.
  Seconds(0.5f);
  EXPECT_TRUE(wait.ActiveSelf());
  EXPECT_EQ(probe.hits, 0);
  Seconds(0.1f);
  EXPECT_EQ(probe.hits, 1);
  // About 1.15 s in, past the end of the ramp at 1.
  Seconds(0.3f);
  // The ramp's last frame is processed before it stops, so it ends on its end value.
  EXPECT_FLOAT_EQ(probe.value, 0);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "stop"}));
  // About 1.65 s in: the Wait clip ended at 1.5 and its track leaves the object inactive, while
  // the player itself runs on to 2.
  Seconds(0.5f);
  EXPECT_FALSE(wait.ActiveSelf());
  EXPECT_EQ(stops, 0);
  // About 2.15 s in, past the end. The player stops once and rewinds to 0, and the rewind must not
  // fire the markers again, so the counts below stay at one.
  Seconds(0.5f);
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(player.State(), PlayState::Stopped);
  EXPECT_FLOAT_EQ(player.Time(), 0);
  EXPECT_EQ(probe.hits, 1);
  EXPECT_EQ(probe.said.size(), 1u);
}

TEST_F(TimelineTest, PauseResumeSetTimeEvaluateAndStop) {
  Timeline* timeline = Keep(Ramp10());
  // A marker that pauses the player itself, as presentations that wait for a press do.
  const_cast<TimelineTrack&>(timeline->Tracks()[0]).markers.push_back(TimelineMarker{1, "TimelinePlayer", "Pause", {}});
  SceneObject& o = SceneObject::Create("o");
  Probe& probe = o.AddComponent<Probe>();
  auto& player = o.AddComponent<TimelinePlayer>();
  player.SetTimeline(timeline);
  int paused = 0, played = 0, stopped = 0;
  player.Paused().Subscribe(player.Lifetime(), [&] { paused++; });
  player.Played().Subscribe(player.Lifetime(), [&] { played++; });
  player.Stopped().Subscribe(player.Lifetime(), [&] { stopped++; });

  player.Play();
  // Runs past the marker at 1 s, which pauses the player there. The extra 0.1 s must not move the
  // playhead, nor must the half second after it.
  Seconds(1.1f);
  EXPECT_EQ(player.State(), PlayState::Paused);
  EXPECT_NEAR(player.Time(), 1, 0.02f);
  Seconds(0.5f);
  EXPECT_NEAR(player.Time(), 1, 0.02f);

  player.SetTime(1.5f);
  // Applies the new time while the player is still paused. The curve climbs 5 per second, so 1.5 s
  // gives 7.5.
  player.Evaluate();
  EXPECT_FLOAT_EQ(probe.value, 7.5f);
  player.Play();  // resumes from where it stands
  // Resuming counts as a second Played event.
  EXPECT_EQ(played, 2);
  Seconds(0.25f);
  // 1.5 + 0.25 = 1.75 s, times 5 per second, is 8.75.
  EXPECT_NEAR(probe.value, 8.75f, 0.1f);
  EXPECT_EQ(paused, 1);  // the marker behind the playhead does not fire again

  player.Stop();
  // Stopping a stopped player raises no second event.
  player.Stop();
  EXPECT_EQ(stopped, 1);
  EXPECT_FLOAT_EQ(player.Time(), 0);
}

TEST_F(TimelineTest, WrapModesAtTheEnd) {
  Timeline* timeline = Keep(Ramp10());
  struct Case {
    TimelineWrap wrap;
    PlayState state;
    float time;
    int stops;
  };
  // Each case plays 2.5 s of a 2 s timeline. None stops and rewinds to 0, Hold stays at 2 and
  // still counts as playing, and Loop is 0.5 s into its second round. Neither Hold nor Loop raises
  // Stopped.
  for (Case c : {Case{TimelineWrap::None, PlayState::Stopped, 0, 1}, Case{TimelineWrap::Hold, PlayState::Playing, 2, 0},
                 Case{TimelineWrap::Loop, PlayState::Playing, 0.5f, 0}}) {
    SceneObject& o = SceneObject::Create("o");
    Probe& probe = o.AddComponent<Probe>();
    auto& player = o.AddComponent<TimelinePlayer>();
    player.SetTimeline(timeline);
    player.SetWrap(c.wrap);
    int stops = 0;
    player.Stopped().Subscribe(player.Lifetime(), [&] { stops++; });
    player.Play();
    Seconds(2.5f);
    EXPECT_EQ(player.State(), c.state) << static_cast<int>(c.wrap);
    EXPECT_NEAR(player.Time(), c.time, 0.02f) << static_cast<int>(c.wrap);
    EXPECT_EQ(stops, c.stops) << static_cast<int>(c.wrap);
    // With None the last value, 10, stays on the probe although the time went back to 0. A looping
    // player has begun again and stands near 2.5 instead.
    if (c.wrap != TimelineWrap::Loop) {
      EXPECT_FLOAT_EQ(probe.value, 10);
    }
    Destroy(o);
    Frames(1);
  }
}

TEST_F(TimelineTest, UnscaledPlayersRunWhileTimeStands) {
  Timeline* timeline = Keep(Ramp10());
  SceneObject& a = SceneObject::Create("a");
  SceneObject& b = SceneObject::Create("b");
  a.AddComponent<Probe>();
  b.AddComponent<Probe>();
  auto& scaled = a.AddComponent<TimelinePlayer>();
  auto& unscaled = b.AddComponent<TimelinePlayer>();
  scaled.SetTimeline(timeline);
  unscaled.SetTimeline(timeline);
  unscaled.SetUpdateMode(TimelineUpdate::UnscaledGameTime);
  // Both players share one timeline, so the update mode is what sets them apart: the scaled one
  // must stay at exactly 0 while the other covers a second and reaches 5.
  Time::SetScale(0);
  scaled.Play();
  unscaled.Play();
  Seconds(1);
  EXPECT_FLOAT_EQ(scaled.Time(), 0);
  EXPECT_NEAR(unscaled.Time(), 1, 0.02f);
  EXPECT_NEAR(b.GetComponent<Probe>()->value, 5, 0.1f);
}

TEST_F(TimelineTest, ControlClipsStartEffectsAndTellTheirComponents) {
  Timeline* timeline = Keep(std::make_unique<Timeline>());
  // The explicit length leaves the player running after the control clip has ended.
  timeline->SetDuration(2);
  timeline->AddTrack("Effect", TrackKind::Control).clips.push_back(TimelineClip::Span(0.5f, 1));
  SceneObject& o = SceneObject::Create("o");
  SceneObject& effect = SceneObject::Create("Effect");
  auto& controlled = effect.AddComponent<Controlled>();
  auto& particles = SceneObject::Create("Sparks", &effect).AddComponent<ParticleSystem>();
  // With play on awake off, activating the parent object is not enough to start the particles; the
  // control clip has to do it.
  particles.SetPlayOnAwake(false);
  // Starts inactive, so that the clip has to switch it on.
  effect.SetActive(false);
  auto& player = o.AddComponent<TimelinePlayer>();
  player.SetTimeline(timeline);
  player.SetBinding("Effect", &effect);

  player.Play();
  Seconds(0.25f);
  EXPECT_FALSE(effect.ActiveSelf());
  Seconds(0.5f);
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_TRUE(particles.IsPlaying());
  // The component is told the time within the clip, not the timeline's: 0.75 - 0.5 = 0.25.
  EXPECT_NEAR(controlled.lastTime, 0.25f, 0.02f);
  Seconds(1);
  EXPECT_FALSE(effect.ActiveSelf());
  EXPECT_FALSE(particles.IsEmitting());
  // One start and one stop in all, however many frames the clip covered.
  EXPECT_EQ(journal, (std::vector<std::string>{"control start", "control stop"}));
}
