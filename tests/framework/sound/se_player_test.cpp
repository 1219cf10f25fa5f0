/*
 * Tests the sound-effect player's two ways to play: one-shots on a single shared source, and clip
 * sets that rent a source from a pool and report through a holder. A cached clip plays inside the
 * call, while an uncached one waits for its load, so many tests cache first. The rest follow a
 * source through stop, hand-back and reuse, and check what overlap entries, stop requests, a
 * stopped clock and a scene change do to the player's state. The final tests use the fixed clip
 * names and the menu's route to the player.
 */
#include "framework/sound/se_player.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/menu/menu_services.h"
#include "framework/sound/sound_file_name_helper.h"
#include "sound_fixture.h"
#include "support/content_dir.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

struct SEPlayerTest : sound_testing::SoundTest {
  SEPlayer* se = nullptr;
  void SetUp() override {
    SoundTest::SetUp();
    WriteBundle("se", {{"SE_001", 0.3}, {"Loop", 1}, {"Short", 0.2}, {"Hit", 0.5}});
    SceneObject& o = SceneObject::Create("SEPlayer");
    se = &o.AddComponent<SEPlayer>();
    // The pool object and the preload list are set right after AddComponent, before a frame runs,
    // so that the player has them when it starts.
    se->seAudioSourcePool = &SceneObject::Create("Pool", &o);
    se->preLoadFileNames = {SoundFileNameHelper::DecisionSE};
    Frames(4);  // started, bundle arrived, preload done
  }
  // Loads a clip so that plays of it happen within the call.
  void Cache(const std::string& name) {
    // An ASSERT in a helper leaves only the helper; the calling test goes on even when the clip is
    // not cached.
    se->LoadAudioClip(name);
    Frames(2);
    ASSERT_TRUE(se->AudioClips().contains(name));
  }
  std::size_t PoolChildren() const { return se->SourcePoolObject()->ChildCount(); }
};

// Counts the two callbacks of a clip set and keeps the holder from the first. The lambdas capture
// this, so a Calls object must stay in place for as long as the player may still call them.
struct Calls {
  int started = 0;
  int played = 0;
  SEPlayer::HolderPtr holder;
  SEPlayer::HolderCallback Start() {
    return [this](const SEPlayer::HolderPtr& h) {
      started++;
      holder = h;
    };
  }
  SEPlayer::HolderCallback Play() {
    return [this](const SEPlayer::HolderPtr&) { played++; };
  }
};

}  // namespace

TEST_F(SEPlayerTest, OneShotsOfACachedClipPlayWithinTheCallAndOverlap) {
  ASSERT_TRUE(se->AudioClips().contains("SE_001"));
  se->PlayOneShot("SE_001");
  se->PlayOneShot("SE_001");
  engine::AudioSource* shot = se->OneShotSource();
  EXPECT_TRUE(shot->IsPlaying());
  // The one-shot source hangs directly under the player, not under the pool, so the pool's rules
  // do not reach it.
  EXPECT_EQ(shot->Object().Parent(), &se->Object());
  se->PlayOneShot("Hit");  // not cached: on a later frame
  Frames(2);
  // SE_001 lasts 0.3 s and is over by now, while Hit lasts 0.5 s and started a frame or two late.
  // After the next 0.2 s both have run out.
  Seconds(0.4f);
  EXPECT_TRUE(shot->IsPlaying());  // the later Hit still sounds
  Seconds(0.2f);
  EXPECT_FALSE(shot->IsPlaying());
}

TEST_F(SEPlayerTest, AClipSetOfACachedClipReportsBothStepsBeforeReturning) {
  Cache("Loop");
  Calls calls;
  se->PlayClipSet("Loop", true, calls.Start(), calls.Play());
  EXPECT_EQ(calls.started, 1);
  EXPECT_EQ(calls.played, 1);
  ASSERT_TRUE(calls.holder->HasSource());
  engine::AudioSource* source = calls.holder->AudioSource();
  EXPECT_TRUE(source->Loop());
  EXPECT_EQ(source->Object().Parent(), se->SourcePoolObject());
  // Loop is 1 s long, so a source still playing after 1.5 s has really started over.
  Seconds(1.5f);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(se->FindFromSourcePool("Loop"), source);
  se->StopPlay(calls.holder, true);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->Object().ActiveSelf());
  EXPECT_EQ(se->IdleSourceCount(), 1);
  // An idle source that played the clip is still found, and is reused.
  EXPECT_EQ(se->FindFromSourcePool("Loop"), source);
  // The idle count falls from 1 to 0 because the same source is rented again instead of a new one
  // being made.
  Calls again;
  se->PlayClipSet("Loop", false, again.Start(), again.Play());
  EXPECT_EQ(again.holder->AudioSource(), source);
  EXPECT_EQ(se->IdleSourceCount(), 0);
}

TEST_F(SEPlayerTest, AStopBeforeTheClipHasLoadedCancelsThePlay) {
  Calls calls;
  se->PlayClipSet("Loop", true, calls.Start(), calls.Play());
  // The first callback comes within the call even without a clip, so the caller has a holder to
  // stop before any source exists.
  EXPECT_EQ(calls.started, 1);
  ASSERT_TRUE(calls.holder);
  EXPECT_FALSE(calls.holder->HasSource());
  se->StopPlay(calls.holder, true);
  // With no source to stop, the stop is kept as a request. It is used up when the clip arrives, so
  // the count returns to 0, the second callback never comes and the pool stays without a child.
  EXPECT_EQ(se->StopRequestCount(), 1u);
  Frames(3);
  EXPECT_EQ(calls.played, 0);
  EXPECT_FALSE(calls.holder->HasSource());
  EXPECT_EQ(se->StopRequestCount(), 0u);
  EXPECT_EQ(PoolChildren(), 0u);
}

TEST_F(SEPlayerTest, APlayedOutSourceGoesBackToThePoolWhenStoppedAndOnlyOnce) {
  Cache("Short");
  Calls calls;
  se->PlayClipSet("Short", false, calls.Start(), calls.Play());
  engine::AudioSource* source = calls.holder->AudioSource();
  // Short lasts 0.2 s, so the source has ended by itself. The holder still refers to it, and
  // StopPlay is what is checked to leave it idle.
  Seconds(0.5f);
  ASSERT_FALSE(source->IsPlaying());
  ASSERT_FALSE(SEPlayer::IsPlaying(*source));
  se->StopPlay(calls.holder, true);
  EXPECT_EQ(se->IdleSourceCount(), 1);
  EXPECT_FALSE(source->Object().ActiveSelf());
  se->StopPlay(calls.holder, true);  // a second stop must not queue it twice
  EXPECT_EQ(se->IdleSourceCount(), 1);
  // Had the second stop queued the source again, both plays would be given the same source and the
  // later one would take over the first.
  Calls a, b;
  se->PlayClipSet("Short", false, a.Start(), a.Play());
  se->PlayClipSet("Short", false, b.Start(), b.Play());
  EXPECT_NE(a.holder->AudioSource(), b.holder->AudioSource());
}

TEST_F(SEPlayerTest, AHandedBackSourceIsIdleOnceAndRentedAgain) {
  Cache("Loop");
  Calls calls;
  se->PlayClipSet("Loop", true, calls.Start(), calls.Play());
  engine::AudioSource* source = calls.holder->AudioSource();
  ASSERT_NE(source, nullptr);
  // This hands the source back without going through its holder, which is not told, so a later
  // stop through that holder meets a source that is already idle.
  se->ReturnAudioSource(*source);
  EXPECT_FALSE(source->Object().ActiveSelf());
  EXPECT_EQ(se->IdleSourceCount(), 1);
  // Neither a second hand-back nor its holder's stop queues it twice.
  se->ReturnAudioSource(*source);
  se->StopPlay(calls.holder, true);
  EXPECT_EQ(se->IdleSourceCount(), 1);

  // One source is idle: the first play takes it and switches it on again, and the second must get
  // another.
  Calls next, other;
  se->PlayClipSet("Loop", false, next.Start(), next.Play());
  se->PlayClipSet("Loop", false, other.Start(), other.Play());
  EXPECT_EQ(next.holder->AudioSource(), source);
  EXPECT_TRUE(source->Object().ActiveSelf());
  EXPECT_NE(other.holder->AudioSource(), source);
  EXPECT_EQ(se->IdleSourceCount(), 0);
}

TEST_F(SEPlayerTest, OverlapDampedPlaysAreQuieterWithinTheirInterval) {
  Cache("Hit");
  se->PlayOneShotOverlap("Hit", 0.5f, 0.25f);
  Seconds(0.1f);
  se->PlayOneShotOverlap("Hit", 0.5f, 0.25f);
  EXPECT_EQ(se->OverlapCount(), 2u);
  // The first entry is now 0.55 s old, past its interval of 0.5 s; the second is 0.45 s old and
  // still counts. It needs only 0.05 s more, but the clock must run for that.
  Seconds(0.45f);
  EXPECT_EQ(se->OverlapCount(), 1u);
  // The interval runs on game time.
  engine::Time::SetScale(0);
  Seconds(0.5f);
  EXPECT_EQ(se->OverlapCount(), 1u);
  engine::Time::SetScale(1);
  Seconds(0.1f);
  EXPECT_EQ(se->OverlapCount(), 0u);
}

TEST_F(SEPlayerTest, PooledSourcesFallSilentWhileTheClockStands) {
  Cache("Loop");
  se->SetSEMasterVolume(0.8f);
  Calls calls;
  se->PlayClipSet("Loop", true, calls.Start(), calls.Play());
  engine::AudioSource* source = calls.holder->AudioSource();
  Frames(1);
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
  // A stopped clock sets the volume of a source already rented to 0. It is not stopped, and the
  // master volume of 0.8 comes back when time runs again.
  engine::Time::SetScale(0);
  Frames(1);
  EXPECT_FLOAT_EQ(source->Volume(), 0);
  // Rented while the clock stands: rent sets the master volume, and the rule
  // writes only on change.
  Calls paused;
  se->PlayClipSet("Loop", true, paused.Start(), paused.Play());
  Frames(1);
  EXPECT_FLOAT_EQ(paused.holder->AudioSource()->Volume(), 0.8f);
  // One-shots are outside that rule and keep the master volume even while the clock stands.
  se->PlayOneShot("SE_001");
  EXPECT_FLOAT_EQ(se->OneShotSource()->Volume(), 0.8f);
  engine::Time::SetScale(1);
  Frames(1);
  EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
}

TEST_F(SEPlayerTest, ASceneChangeKeepsHeldSourcesAndPreloadedClipsOnly) {
  Cache("Loop");
  Cache("Short");
  se->LoadAudioClip("Missing");
  Frames(2);
  Calls held, done;
  se->PlayClipSet("Loop", true, held.Start(), held.Play());
  se->PlayClipSet("Short", false, done.Start(), done.Play());
  se->StopPlay(done.holder, true);
  // The interval of 5 s is far longer than the test, so an overlap count of 0 afterwards comes
  // from the scene change and not from expiry.
  se->PlayOneShotOverlap("Short", 5, 0.5f);
  Calls pending;
  // Hit is not cached, so this play is still waiting for its clip when the stop arrives.
  se->PlayClipSet("Hit", false, pending.Start(), pending.Play());
  se->StopPlay(pending.holder, true);

  se->StopAndUnloadAudioClip();
  Frames(1);
  EXPECT_EQ(se->IdleSourceCount(), 0);
  EXPECT_EQ(PoolChildren(), 1u);  // the held one
  EXPECT_TRUE(held.holder->HasSource());
  EXPECT_EQ(se->StopRequestCount(), 0u);
  EXPECT_EQ(se->OverlapCount(), 0u);
  for (const char* kept : {"SE_001", "Missing"})
    EXPECT_TRUE(se->AudioClips().contains(kept)) << kept;
  for (const char* gone : {"Loop", "Short"})
    EXPECT_FALSE(se->AudioClips().contains(gone)) << gone;
  // The holder keeps its source, but the clip behind it was dropped from the cache and its data
  // unloaded. The source can still be stopped and returned to the pool below.
  EXPECT_FALSE(held.holder->AudioSource()->Clip()->IsLoaded());
  // The cancelled play stays cancelled when its clip arrives after the change.
  Frames(3);
  // The stop requests were cleared by the change, so the cancelled play must not rely on that list
  // to stay silent.
  EXPECT_EQ(pending.played, 0);
  EXPECT_FALSE(pending.holder->HasSource());
  se->PlayOneShot("Missing");  // a name without clip plays nothing
  se->StopPlay(held.holder, true);
  EXPECT_EQ(se->IdleSourceCount(), 1);
}

// Needs no engine fixture: it opens the content's own bundles, not generated ones. A name without
// a clip loads as null, so a renamed clip shows up here.
TEST(SoundFileNameHelperTest, EveryFixedNameIsAClipOfItsBundle) {
  auto bgm = engine::Bundle::Open(testing_support::ContentDir() + "/AssetBundles/bgm");
  auto se = engine::Bundle::Open(testing_support::ContentDir() + "/AssetBundles/se");
  ASSERT_TRUE(bgm && se);
  using H = SoundFileNameHelper;
  for (const char* name :
       {H::MenuBGM, H::MapGroundBGM, H::MapSkyBGM, H::MapUndergroundBGM, H::GameFarmBGM, H::GameBeachBGM, H::GamSkyBGM,
        H::GameUndergroundBGM, H::GameFeverModeBGM, H::GameTimerAlertBGM})
    EXPECT_NE(engine::AudioClip::Load(*bgm, name), nullptr) << name;
  for (const char* name : {H::DecisionSE, H::CancelSE, H::SelectSE})
    EXPECT_NE(engine::AudioClip::Load(*se, name), nullptr) << name;
}

TEST_F(SEPlayerTest, TheMenusSoundThroughThePlayerWhileItLives) {
  engine::AudioSource* shot = se->OneShotSource();
  ASSERT_FALSE(shot->IsPlaying());
  MenuServices::PlaySound(MenuSoundCue::Decision);
  EXPECT_TRUE(shot->IsPlaying()) << "the decision sound is cached from the start";
  // From here on the player and its one-shot source are gone, so the test no longer touches either
  // pointer and asks MenuServices instead. The last call has no expectation; it passes by
  // returning normally.
  engine::World::Get().Destroy(se->Object());
  Frames(1);
  EXPECT_FALSE(MenuServices::SoundPlayer()) << "a player that is gone plays nothing";
  MenuServices::PlaySound(MenuSoundCue::Cancel);
}
