// Sounds end, loop, pause and seek on the engine's clock, with or without a
// mixer: screens wait for clips to end, also when no sound device is there.

#include "audio_fixture.h"

using namespace engine;
using namespace audio_testing;

namespace {

class AudioTimingTest : public AudioTest, public ::testing::WithParamInterface<AudioBackend> {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    StartAudio(GetParam());
  }
};

TEST_P(AudioTimingTest, HalfSecondClipEndsOnTimeAndLoopsKeepPlaying) {
  struct Case {
    bool loop;
    float pitch;
    int frames;
    bool playing;
    float time;
  };
  const Case cases[] = {
      {false, 1, 29, true, 29 / 60.0f},     {false, 1, 30, false, 0},
      {true, 1, 45, true, 0.25f},           {true, 1, 120, true, 0},
      {false, 2, 14, true, 28 / 60.0f},     {false, 2, 15, false, 0},
      {false, 0.5f, 59, true, 59 / 120.0f}, {false, 0.5f, 60, false, 0},
  };
  auto clip = Tone(440, 0.5);
  for (const Case& c : cases) {
    AudioSource& s = NewSource();
    s.SetClip(clip);
    s.SetLoop(c.loop);
    s.SetPitch(c.pitch);
    s.Play();
    Frames(c.frames);
    std::string what = fmt::format("loop {}, pitch {}, {} frames", c.loop, c.pitch, c.frames);
    EXPECT_EQ(s.IsPlaying(), c.playing) << what;
    float time = s.Time();
    if (c.loop && time > 0.49f) time -= 0.5f;  // just short of the loop point
    EXPECT_NEAR(time, c.time, 1e-3) << what;
    Destroy(s.Object());
    if (audio_->Mixing()) audio_->TakeMix();
  }
}

TEST_P(AudioTimingTest, PauseHoldsTheTimeAndSeekingMovesIt) {
  AudioSource& s = NewSource();
  s.SetClip(Tone(440, 0.5));
  s.Play();
  Frames(10);
  s.Pause();
  Frames(60);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 10 / 60.0f, 1e-3);
  s.UnPause();
  Frames(19);
  EXPECT_TRUE(s.IsPlaying());
  Frames(1);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0);

  // A time set while stopped is where Play starts; set while playing, it jumps there.
  s.SetTime(0.25f);
  s.Play();
  Frames(14);
  EXPECT_TRUE(s.IsPlaying());
  s.SetTime(0.1f);
  Frames(23);
  EXPECT_NEAR(s.Time(), 0.1f + 23 / 60.0f, 1e-3);
  Frames(1);
  EXPECT_FALSE(s.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioTimingTest, ::testing::Values(AudioBackend::Silent, AudioBackend::Loopback),
                         [](const auto& info) { return info.param == AudioBackend::Silent ? "Silent" : "Loopback"; });

}  // namespace
