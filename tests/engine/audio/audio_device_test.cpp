#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "audio_fixture.h"

namespace {
using namespace audio_testing;

// The mixer reads its list of drivers once, when it is first used, so the
// case runs in a fresh copy of this program with no driver it can open.
TEST_F(AudioTest, WithNoSoundDeviceTheGameRunsSilentlyAndClipsStillEndOnTime) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        auto& audio = engine_->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOptions{}));
        if (audio.Backend() != engine::AudioBackend::Silent) {
          std::fprintf(stderr, "a sound device was opened\n");
          std::_Exit(2);
        }
        engine::AudioSource& s = NewSource();
        s.SetClip(Tone(440, 0.5));
        s.Play();
        Frames(29);
        if (!s.IsPlaying()) {
          std::fprintf(stderr, "the clip ended early\n");
          std::_Exit(3);
        }
        Frames(1);
        if (s.IsPlaying()) {
          std::fprintf(stderr, "the clip did not end after half a second\n");
          std::_Exit(4);
        }
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
