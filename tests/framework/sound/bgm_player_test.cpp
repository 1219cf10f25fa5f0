/*
 * Drives the music player through its two channels: a new clip takes the other channel and fades
 * in while the old one fades out, and the player follows time scale and master volume on each
 * frame. The clips are generated and loaded from a bundle, so a first play of a name needs frames
 * before it sounds. Frames are 1/60 s, which makes a fade of 0.5 s exactly 30 steps; most expected
 * rates are counted that way. The last tests cover the fader and the waiter that work beside the
 * player.
 */
#include "framework/sound/bgm_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "framework/sound/sound_waiter.h"
#include "sound_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

struct BGMPlayerTest : sound_testing::SoundTest {
  BGMPlayer* bgm = nullptr;
  void SetUp() override {
    // The base set-up comes first: it makes the directory that WriteBundle writes to and adds the
    // audio system. The bundle must exist before the player asks for it.
    SoundTest::SetUp();
    WriteBundle("bgm", {{"A", 4}, {"B", 4}, {"C", 4}, {"D", 4}, {"Jingle", 0.5}});
    bgm = &SceneObject::Create("BGMPlayer").AddComponent<BGMPlayer>();
    Frames(3);  // started, and the bundle has arrived
  }
  engine::AudioSource& Source(int i) { return *bgm->Channel(i); }
  std::string ClipOn(int i) { return Source(i).Clip() ? Source(i).Clip()->Name() : ""; }
};

}  // namespace

TEST_F(BGMPlayerTest, TheFirstClipStartsWithoutDelayAndFadesInOnUnscaledTime) {
  // The arguments after the name are fade-in, fade-out, delay and loop. The delay of 2 s is
  // ignored here because no clip is playing before this one.
  bgm->Play("A", 0.5f, 0.5f, 2.0f, true);
  EXPECT_EQ(bgm->CurrentClipName(), "A");
  EXPECT_FALSE(bgm->IsPlaying());  // still loading
  for (int i = 0; i < 5 && !bgm->IsPlaying(); ++i)
    Frames(1);
  ASSERT_TRUE(bgm->IsPlaying());
  EXPECT_EQ(bgm->CurrentChannel(), 0);
  EXPECT_TRUE(bgm->IsLoopPlaying());
  // The first step of the fade runs in the frame the source starts.
  EXPECT_NEAR(bgm->FadeRate(0), 1 / 30.0f, 1e-4f);
  // 0.25 s is 15 frames; with the step already taken that makes 16 of 30. The next 18 frames pass
  // the end, where the rate is held at 1.
  Seconds(0.25f);
  EXPECT_NEAR(bgm->FadeRate(0), 16 / 30.0f, 1e-4f);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(bgm->FadeRate(0), 1);
  EXPECT_FLOAT_EQ(Source(0).Volume(), 1);
}

TEST_F(BGMPlayerTest, ANewClipWaitsItsDelayInRealTimeWhileTheOldOneFadesOut) {
  bgm->Play("A", 0, 0.5f, 0, true);
  Frames(2);
  ASSERT_TRUE(Source(0).IsPlaying());
  engine::Time::SetScale(0);  // a pause does not hold the fades
  bgm->Play("B", 0.5f, 0.5f, 0.25f, true);
  // The current channel changes in the call itself, before B has waited out its delay and sounds.
  EXPECT_EQ(bgm->CurrentChannel(), 1);
  Seconds(0.2f);
  EXPECT_FALSE(Source(1).IsPlaying());
  // One step in the call, then one a frame.
  EXPECT_NEAR(bgm->FadeRate(0), 1 - 13 / 30.0f, 1e-4f);
  Seconds(0.1f);
  EXPECT_TRUE(Source(1).IsPlaying());
  EXPECT_EQ(ClipOn(1), "B");
  // 33 frames have now run since the call, more than the 30 steps of A's fade-out. B began about
  // 15 frames in, so it is near 0.6.
  Seconds(0.25f);
  EXPECT_FALSE(Source(0).IsPlaying());  // stopped at the end of its fade
  EXPECT_FLOAT_EQ(bgm->FadeRate(0), 0);
  EXPECT_GT(bgm->FadeRate(1), 0.3f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(bgm->FadeRate(1), 1);
}

TEST_F(BGMPlayerTest, TheCurrentNameIsIgnoredAlsoWhileItLoads) {
  bgm->Play("A", 0, 0, 0, true);
  // This call comes before the clip has loaded. If it were not ignored, it would move the current
  // channel to 1.
  bgm->Play("A", 0, 0, 0, true);
  EXPECT_EQ(bgm->CurrentChannel(), 0);
  Frames(2);
  bgm->Play("A", 0, 0, 0, true);
  EXPECT_EQ(bgm->CurrentChannel(), 0);
  EXPECT_TRUE(Source(0).IsPlaying());
  EXPECT_FALSE(Source(1).IsPlaying());
}

TEST_F(BGMPlayerTest, ThreeQuickPlaysLeaveTheLastAlone) {
  bgm->LoadAudioClip("A");
  bgm->LoadAudioClip("B");
  bgm->LoadAudioClip("C");
  Frames(2);
  bgm->Play("A", 0, 0.5f, 0, true);
  bgm->Play("B", 0, 0.5f, 0, true);
  Frames(3);
  EXPECT_TRUE(Source(0).IsPlaying());  // A fading out
  EXPECT_TRUE(Source(1).IsPlaying());  // B
  // Both channels are busy, so C takes channel 0 at once and cuts off A, whose 30-step fade-out
  // has run only a few steps.
  bgm->Play("C", 0, 0.5f, 0, true);
  EXPECT_EQ(ClipOn(0), "C");
  EXPECT_TRUE(Source(1).IsPlaying());  // B fades out now
  Seconds(0.6f);
  EXPECT_TRUE(Source(0).IsPlaying());
  EXPECT_FALSE(Source(1).IsPlaying());
  EXPECT_EQ(bgm->CurrentClipName(), "C");
}

TEST_F(BGMPlayerTest, PitchFollowsTheTimeScaleButNotAStoppedClock) {
  bgm->Play("A", 0, 0, 0, true);
  Frames(2);
  // Pairs of time scale and expected pitch. Scale 0 comes after 2, so a pitch that was merely left
  // unchanged would read 2 and fail.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {2, 2}, {0, 1}, {1, 1}};
  for (auto [scale, pitch] : cases) {
    engine::Time::SetScale(scale);
    Frames(1);
    EXPECT_FLOAT_EQ(Source(0).Pitch(), pitch) << "time scale " << scale;
  }
}

TEST_F(BGMPlayerTest, MasterVolumeScalesBothChannelsFromTheNextFrame) {
  bgm->Play("A", 0, 0, 0, true);
  Frames(2);
  bgm->Play("B", 0, 1, 0, true);
  Seconds(0.5f);
  float fading = bgm->FadeRate(0);
  bgm->SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(Source(1).Volume(), 1);
  // B's fade-out of A takes 60 steps, so the volume lags the fade rate by up to 1/60, or about
  // 0.008 at half master volume; the tolerance of 0.01 covers that.
  Frames(1);
  EXPECT_FLOAT_EQ(Source(1).Volume(), 0.5f);
  // The volume is set before the frame's fade step.
  EXPECT_NEAR(Source(0).Volume(), 0.5f * bgm->FadeRate(0), 0.01f);
  bgm->SetMasterVolume(0);
  Frames(1);
  EXPECT_FLOAT_EQ(Source(0).Volume(), 0);
  EXPECT_FLOAT_EQ(Source(1).Volume(), 0);
  EXPECT_FLOAT_EQ(bgm->FadeRate(1), 1);
  EXPECT_LT(bgm->FadeRate(0), fading);  // the fade went on underneath
}

TEST_F(BGMPlayerTest, StopRightAfterPlayStillStartsTheLoadingClip) {
  bgm->Play("A", 0, 0, 0, true);
  // Stop clears the name at once, but the pending load still starts its clip. The second Stop,
  // made while it sounds, is the one that ends it.
  bgm->Stop(0.5f);
  EXPECT_EQ(bgm->CurrentClipName(), "");
  Frames(2);
  EXPECT_TRUE(bgm->IsPlaying());
  bgm->Stop(0.25f);
  Seconds(0.3f);
  EXPECT_FALSE(bgm->IsPlaying());
}

TEST_F(BGMPlayerTest, UnloadingKeepsTheClipsOfBothChannelsAndNamesWithoutClip) {
  bgm->LoadAudioClip("D");
  bgm->LoadAudioClip("Missing");
  bgm->Play("A", 0, 0, 0, true);
  Frames(2);
  bgm->Play("B", 0, 0.1f, 0, true);
  Frames(2);
  bgm->Play("C", 0, 0.1f, 0, true);  // A's channel now carries C
  // B's fade-out is long over, yet its clip is kept because it still sits on channel 1. A was
  // replaced on channel 0, and D was never played.
  Seconds(0.3f);
  ASSERT_TRUE(bgm->IsLoadedAudioClip("D"));
  bgm->UnloadUnusedAudioClip();
  for (const char* kept : {"B", "C", "Missing"})
    EXPECT_TRUE(bgm->IsLoadedAudioClip(kept)) << kept;
  for (const char* gone : {"A", "D"})
    EXPECT_FALSE(bgm->IsLoadedAudioClip(gone)) << gone;
  EXPECT_TRUE(Source(0).IsPlaying());
  EXPECT_TRUE(Source(0).Clip()->IsLoaded());
}

TEST_F(BGMPlayerTest, FaderSilencesItsSourceOnGameTime) {
  auto& source = SceneObject::Create("Jingle").AddComponent<engine::AudioSource>();
  auto& fader = source.Object().AddComponent<BgmFader>();
  fader.audioSource = &source;
  fader.duration = 1;
  Seconds(0.5f);
  // One frame changes the volume by 1/60, about 0.017, so 0.02 allows a single step either way.
  EXPECT_NEAR(source.Volume(), 0.5f, 0.02f);
  engine::Time::SetScale(0);
  Seconds(0.5f);
  EXPECT_NEAR(source.Volume(), 0.5f, 0.02f);
  engine::Time::SetScale(1);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(source.Volume(), 0);
  fader.duration = 0;
  Frames(1);
  EXPECT_FLOAT_EQ(source.Volume(), 0);
}

TEST_F(BGMPlayerTest, SoundWaiterCompletesWhenTheJingleHasPlayedOutOrIsReplaced) {
  bgm->Play("A", 0, 0, 0, true);
  Frames(2);
  SoundWaiter waiter;
  bool done = false;
  auto sub = waiter.PlayBgmAsObservable("Jingle", 0, 0, 0).Subscribe([&] { done = true; });
  EXPECT_EQ(waiter.PrevClipName(), "A");
  Seconds(0.4f);
  EXPECT_FALSE(done);
  Seconds(0.2f);
  EXPECT_TRUE(done);

  bool replaced = false;
  auto sub2 = waiter.PlayBgmAsObservable("A", 0, 0, 0).Subscribe([&] { replaced = true; });
  // A lasts 4 s, so after these frames it can't have played out; the completion below comes from B
  // replacing it.
  Frames(2);
  EXPECT_FALSE(replaced);
  bgm->Play("B", 0, 0, 0, true);
  Frames(2);
  EXPECT_TRUE(replaced);
}
