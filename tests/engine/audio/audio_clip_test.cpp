// Clips loaded from bundle entries by name, and released.

#include <unistd.h>

#include <filesystem>

#include "audio_fixture.h"
#include "engine/content/bundle.h"
#include "support/content_dir.h"

using namespace engine;
using namespace audio_testing;

namespace {

// A 16-bit PCM WAV file.
std::string Wav(const std::vector<std::int16_t>& samples, int channels, int rate) {
  std::string out;
  // Writes the low byte first, as RIFF requires on any host: 44100, or 0xAC44, goes out as 44 AC
  // 00 00.
  auto put = [&](std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  // Counts bytes, two for each sample; `samples` holds all channels interleaved.
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  out += "RIFF";
  // The RIFF size leaves out its own eight-byte header: 36 bytes of format and chunk headers
  // follow, then the samples.
  put(36 + data, 4);
  out += "WAVEfmt ";
  put(16, 4);
  put(1, 2);
  put(channels, 2);
  put(rate, 4);
  // Bytes per second, then bytes per frame: mono at 44100 gives 88200 and 2. Both must agree with
  // the channel count and rate above.
  put(rate * channels * 2, 4);
  put(channels * 2, 2);
  put(16, 2);
  out += "data";
  put(data, 4);
  for (std::int16_t s : samples)
    put(static_cast<std::uint16_t>(s), 2);
  return out;
}

class AudioClipTest : public AudioTest {
 protected:
  void TearDown() override {
    AudioTest::TearDown();
    // A test that never made a bundle has no file here; remove then just returns false.
    std::filesystem::remove(path_);
  }
  std::unique_ptr<Bundle> MakeBundle() {
    BundleWriter w;
    w.Add("tone.wav", Wav(Sine(440, 0.25), 1, kRate));
    // The 22050 mono samples are read as left and right in turn, which makes 11025 frames, or 0.5
    // s.
    w.Add("stereo.wav", Wav(Sine(440, 1.0, 0.5, 22050), 2, 22050));  // half a second of frames
    w.Add("broken.ogg", "OggS and then nothing a decoder can use");
    std::string error;
    EXPECT_TRUE(w.Write(path_, error)) << error;
    return Bundle::Open(path_);
  }

  // The process id keeps test processes running side by side from overwriting each other's bundle.
  std::string path_ = (std::filesystem::temp_directory_path() / ("audio-clip-" + std::to_string(::getpid()))).string();
};

TEST_F(AudioClipTest, LoadsEntriesByNameWithOrWithoutTheirEnding) {
  auto bundle = MakeBundle();
  ASSERT_TRUE(bundle);
  struct Case {
    const char* name;
    int channels, frequency;
    double length;
  };
  for (Case c : {Case{"tone", 1, kRate, 0.25}, Case{"tone.wav", 1, kRate, 0.25}, Case{"stereo", 2, 22050, 0.5}}) {
    auto clip = AudioClip::Load(*bundle, c.name);
    ASSERT_TRUE(clip) << c.name;
    // The clip carries the name it was asked for, with or without the ending, and not the entry's.
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_EQ(clip->Channels(), c.channels) << c.name;
    EXPECT_EQ(clip->Frequency(), c.frequency) << c.name;
    EXPECT_DOUBLE_EQ(clip->Length(), c.length) << c.name;
    EXPECT_FALSE(clip->IsStreamed()) << c.name;
    // Samples counts every channel, Frames does not: the stereo clip has 11025 frames and 22050
    // samples.
    EXPECT_EQ(clip->Samples().size(), static_cast<std::size_t>(clip->Frames() * c.channels)) << c.name;
  }
  EXPECT_EQ(AudioClip::Load(*bundle, "missing"), nullptr);  // absent: no error
  // Announced before the load that reports it. The missing entry above must stay quiet, or the
  // count would be off.
  ExpectErrors(1);
  EXPECT_EQ(AudioClip::Load(*bundle, "broken"), nullptr);
}

TEST_F(AudioClipTest, LoadsOnTheWorkerAndPlaysOnTheMainThread) {
  StartAudio(AudioBackend::Loopback);
  auto bundle = MakeBundle();
  ASSERT_TRUE(bundle);
  std::shared_ptr<AudioClip> clip;
  bool done = false;
  // The first function loads on the worker; the second sets `done` once that has finished, so the
  // test reads `clip` only after seeing it. The wait is limited to ten frames, so a lost
  // completion fails the test instead of hanging it.
  engine_->Worker().Run([&] { clip = AudioClip::Load(*bundle, "tone"); }, [&] { done = true; });
  for (int i = 0; i < 10 && !done; ++i)
    Frames(1);
  ASSERT_TRUE(done && clip);
  AudioSource& s = NewSource();
  s.SetClip(clip);
  s.Play();
  // Skips the first frame of the mix, so that the start of the sound does not weigh on the
  // measurement.
  EXPECT_GT(Magnitude(Channel(Mix(6), 0, kFrameSamples), 440), 0.1);
}

TEST_F(AudioClipTest, ShippedEffectsDecodeWholeAndMusicStreams) {
  auto se = Bundle::Open(testing_support::ContentDir() + "/AssetBundles/se");
  auto bgm = Bundle::Open(testing_support::ContentDir() + "/AssetBundles/bgm");
  if (!se || !bgm) GTEST_SKIP() << "the content is not built";
  auto decide = AudioClip::Load(*se, "SE_001");
  ASSERT_TRUE(decide);
  EXPECT_EQ(decide->Channels(), 1);
  EXPECT_EQ(decide->Frequency(), 44100);
  EXPECT_FALSE(decide->IsStreamed());
  auto menu = AudioClip::Load(*bgm, "BGM_01");
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->IsStreamed());
  EXPECT_GT(menu->Length(), AudioClip::kStreamAboveSeconds);
}

TEST_F(AudioClipTest, UnloadingStopsWhatPlaysItAndKeepsItsLength) {
  StartAudio(AudioBackend::Loopback);
  auto clip = Tone(440, 1);
  AudioSource& a = NewSource("a");
  AudioSource& b = NewSource("b");
  a.SetClip(clip);
  // Looping, so the end of the clip cannot be what stops this source.
  a.SetLoop(true);
  a.Play();
  b.PlayOneShot(clip);
  // Three voices now play, two of them from `clip`. Unloading it must end those two on different
  // sources and leave the 660 Hz one.
  b.PlayOneShot(Tone(660, 1));
  Mix(3);
  clip->Unload();
  EXPECT_FALSE(clip->IsLoaded());
  EXPECT_DOUBLE_EQ(clip->Length(), 1);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(b.IsPlaying());  // the other one-shot goes on
  EXPECT_EQ(audio_->VoiceCount(), 1u);
  // The 13 frames mixed in all are well inside the one-second tone, so the remaining one-shot
  // cannot have run out.
  auto left = Channel(Mix(10), 0);
  EXPECT_LT(Magnitude(left, 440), 0.01);
  EXPECT_GT(Magnitude(left, 660), 0.1);
  a.Play();  // an unloaded clip does not play
  EXPECT_FALSE(a.IsPlaying());
}

}  // namespace
