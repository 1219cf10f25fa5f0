// What the real mixer renders: levels, rates, overlapping one-shots and
// placement in space, read back from the loopback mix.

#include "audio_fixture.h"
#include "engine/audio/audio_listener.h"
#include "engine/scene/world.h"

using namespace engine;
using namespace audio_testing;

namespace {

class AudioMixTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    StartAudio(AudioBackend::Loopback);
  }
  // The magnitude of `hz` in the left channel over the next `frames` frames,
  // after two frames that let a change settle.
  double Measure(double hz, int frames = 10, int channel = 0) {
    Mix(2);
    return Magnitude(Channel(Mix(frames), channel), hz);
  }
};

TEST_F(AudioMixTest, ToneComesBackAtTheVolumeSetWhilePlaying) {
  AudioSource& s = NewSource();
  s.SetClip(Tone(440, 1, 0.5));
  s.SetLoop(true);
  s.Play();
  double full = Measure(440);
  // A mono sound in the middle of a stereo mix: half of 0.5 on each side, give or take the pan law.
  EXPECT_GT(full, 0.25);
  EXPECT_LT(full, 0.5);
  for (float volume : {0.5f, 0.25f, 0.8f}) {
    s.SetVolume(volume);
    EXPECT_NEAR(Measure(440) / full, volume, 0.02) << "volume " << volume;
  }
  s.SetMute(true);
  EXPECT_LT(Measure(440), 1e-4);
  EXPECT_TRUE(s.IsPlaying());
  s.SetMute(false);
  s.SetVolume(1);
  EXPECT_NEAR(Measure(440) / full, 1, 0.02);
}

TEST_F(AudioMixTest, PitchChangesTheRateAndTheLength) {
  struct Case {
    float pitch;
    double heardHz;
    int lastFrame;  // the last frame on which the one-second tone still plays
  };
  for (Case c : {Case{2, 880, 29}, Case{0.5f, 220, 119}}) {
    AudioSource& s = NewSource();
    s.SetClip(Tone(440, 1, 0.5));
    s.SetPitch(c.pitch);
    s.Play();
    std::vector<float> mix = Mix(20);
    auto left = Channel(mix, 0, kFrameSamples * 2);
    EXPECT_GT(Magnitude(left, c.heardHz), 0.2) << "pitch " << c.pitch;
    EXPECT_LT(Magnitude(left, 440), 0.02) << "pitch " << c.pitch;
    Frames(c.lastFrame - 20);
    EXPECT_TRUE(s.IsPlaying()) << "pitch " << c.pitch;
    Frames(2);
    EXPECT_FALSE(s.IsPlaying()) << "pitch " << c.pitch;
    audio_->TakeMix();
  }
}

TEST_F(AudioMixTest, OneShotsOverlapOnOneSource) {
  AudioSource& s = NewSource();
  s.SetClip(Tone(440, 1, 0.25));
  s.SetLoop(true);
  s.Play();
  auto chime = Tone(660, 0.5, 0.25);
  s.PlayOneShot(chime);
  s.PlayOneShot(chime);  // the same clip again, in step with the first: twice as loud
  s.PlayOneShot(Tone(990, 0.5, 0.25), 0.5f);
  EXPECT_EQ(audio_->VoiceCount(), 4u);
  auto left = Channel(Mix(12), 0, kFrameSamples * 2);
  double base = Magnitude(left, 440);
  EXPECT_NEAR(Magnitude(left, 660) / base, 2, 0.05);
  EXPECT_NEAR(Magnitude(left, 990) / base, 0.5, 0.05);

  Frames(20);
  EXPECT_EQ(audio_->VoiceCount(), 1u);
  EXPECT_LT(Measure(660), 0.01);
  EXPECT_NEAR(Measure(440) / base, 1, 0.02);

  // One-shots alone keep a source playing; Stop ends them too.
  s.Stop();
  s.PlayOneShot(chime);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_GT(Measure(660), 0.1);
  s.Stop();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_LT(Rms(Mix(10)), 1e-5);
}

TEST_F(AudioMixTest, SpatialSoundFollowsItsObjectAndTheListener) {
  SceneObject& ears = SceneObject::Create("ears");
  ears.AddComponent<AudioListener>();
  AudioSource& s = NewSource("emitter");
  s.SetClip(Tone(440, 1, 0.5));
  s.SetLoop(true);
  s.SetSpatialBlend(1);
  s.Play();
  struct Case {
    Vec3 position;
    float listenerYaw;  // degrees about y; +90 turns +z to +x
    int louder;         // 1 right, -1 left, 0 even
  };
  const Case cases[] = {
      {{4, 0, 0}, 0, 1},    {{-4, 0, 0}, 0, -1},
      {{4, 0, 0}, 180, -1}, {{0, 0, 4}, 90, -1},  // ahead of the source is now to the listener's left
      {{0, 0, 4}, 0, 0},
  };
  for (const Case& c : cases) {
    s.Object().SetPosition(c.position);
    ears.SetLocalEuler({0, c.listenerYaw, 0});
    double left = Measure(440, 10, 0), right = Measure(440, 10, 1);
    std::string where =
        fmt::format("source ({}, {}, {}), listener turned {}", c.position.x, c.position.y, c.position.z, c.listenerYaw);
    if (c.louder == 0) {
      EXPECT_NEAR(left / right, 1, 0.05) << where;
    } else {
      EXPECT_GT(c.louder > 0 ? right / left : left / right, 1.5) << where;
    }
  }
  // Past the minimum distance the level falls with distance; a flat source ignores it.
  s.Object().SetPosition({0, 0, 2});
  double near = Measure(440);
  s.Object().SetPosition({0, 0, 8});
  EXPECT_NEAR(Measure(440) / near, 0.25, 0.03);
  s.SetSpatialBlend(0);
  double flat = Measure(440);
  s.Object().SetPosition({0, 0, 2});
  EXPECT_NEAR(Measure(440) / flat, 1, 0.02);
}

TEST_F(AudioMixTest, TheListenerEnabledLastHears) {
  SceneObject& first = SceneObject::Create("first");
  first.AddComponent<AudioListener>();
  SceneObject& turned = SceneObject::Create("turned");
  turned.SetLocalEuler({0, 180, 0});
  auto& second = turned.AddComponent<AudioListener>();
  AudioSource& s = NewSource("emitter");
  s.Object().SetPosition({4, 0, 0});
  s.SetClip(Tone(440, 1, 0.5));
  s.SetLoop(true);
  s.SetSpatialBlend(1);
  s.Play();
  auto rightOverLeft = [&] { return Measure(440, 10, 1) / Measure(440, 10, 0); };
  EXPECT_EQ(AudioListener::Active(), &second);
  EXPECT_LT(rightOverLeft(), 0.7);
  second.SetEnabled(false);
  EXPECT_GT(rightOverLeft(), 1.5);
  turned.SetActive(false);
  second.SetEnabled(true);  // enabled, but on an inactive object
  EXPECT_GT(rightOverLeft(), 1.5);
  turned.SetActive(true);
  EXPECT_LT(rightOverLeft(), 0.7);
}

TEST_F(AudioMixTest, SourcesOfInactiveOrDestroyedObjectsStop) {
  AudioSource& a = NewSource("a");
  AudioSource& b = NewSource("b");
  a.SetClip(Tone(440, 1, 0.25));
  b.SetClip(Tone(660, 1, 0.25));
  for (AudioSource* s : {&a, &b}) {
    s->SetLoop(true);
    s->Play();
  }
  b.PlayOneShot(Tone(990, 1, 0.25));
  Mix(5);
  a.Object().SetActive(false);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_LT(Measure(440), 1e-3);
  EXPECT_GT(Measure(660), 0.05);

  Destroy(b.Object());
  Ref<AudioSource> gone(&b);
  Mix(5);
  EXPECT_FALSE(gone);
  EXPECT_EQ(audio_->VoiceCount(), 0u);
  EXPECT_LT(Rms(Mix(10)), 1e-5);

  // Playing on the inactive object does nothing, and says so.
  a.Play();
  EXPECT_FALSE(a.IsPlaying());
  a.Object().SetActive(true);
  a.Play();
  EXPECT_GT(Measure(440), 0.05);
}

}  // namespace
