// Long music streams from its encoded bytes in chunks and sounds exactly as
// the same clip decoded whole, across the loop point too.

#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio_fixture.h"
#include "engine/content/bundle.h"

using namespace engine;
using namespace audio_testing;

namespace {

// A shipped piece of music when the content is built, else 40 s of a melody
// encoded here.
std::string LongOgg() {
  if (auto bgm = Bundle::Open(SPROUT_CONTENT_DIR "/AssetBundles/bgm")) {
    if (auto bytes = bgm->Read("BGM_01.ogg")) return *bytes;
  }
  namespace fs = std::filesystem;
  fs::path path = fs::temp_directory_path() / ("audio-stream-" + std::to_string(::getpid()) + ".ogg");
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
  if (!f) return {};
  for (int note = 0; note < 80; ++note) {
    auto s = Sine(330 + 55 * (note % 7), 0.5, 0.4);
    sf_writef_short(f, s.data(), static_cast<sf_count_t>(s.size()));
  }
  sf_close(f);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  fs::remove(path);
  return bytes.str();
}

class AudioStreamTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    StartAudio(AudioBackend::Loopback);
    std::string bytes = LongOgg();
    std::string error;
    streamed_ = AudioClip::FromBytes("music", bytes, error);
    whole_ = AudioClip::FromBytes("music", bytes, error, AudioClip::LoadMode::Decompress);
    ASSERT_TRUE(streamed_ && whole_) << error;
  }
  // Plays `clip` looping from `from` seconds and returns the mix of `frames` frames.
  std::vector<float> Render(std::shared_ptr<AudioClip> clip, float from, int frames) {
    AudioSource& s = NewSource();
    s.SetClip(std::move(clip));
    s.SetLoop(true);
    s.SetTime(from);
    s.Play();
    std::vector<float> mix = Mix(frames);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), std::fmod(from + frames / 60.0, s.Clip()->Length()), 2e-3);
    Destroy(s.Object());
    Frames(1);
    audio_->TakeMix();
    return mix;
  }
  // From frame `from` on: the mixer fades in a sound that starts part-way into its clip.
  static double MaxDifference(const std::vector<float>& a, const std::vector<float>& b, std::size_t from = 0) {
    EXPECT_EQ(a.size(), b.size());
    double worst = 0;
    for (std::size_t i = from * 2; i < std::min(a.size(), b.size()); ++i)
      worst = std::max(worst, double(std::abs(a[i] - b[i])));
    return worst;
  }

  std::shared_ptr<AudioClip> streamed_, whole_;
};

TEST_F(AudioStreamTest, StreamsWithoutGapsAcrossTheLoopPoint) {
  EXPECT_TRUE(streamed_->IsStreamed());
  EXPECT_TRUE(streamed_->Samples().empty());
  EXPECT_GT(streamed_->Length(), 30);
  EXPECT_EQ(streamed_->Frames(), whole_->Frames());

  std::vector<float> heard = Render(streamed_, 0, 600);
  EXPECT_GT(Rms(heard), 0.01);
  EXPECT_LT(MaxDifference(heard, Render(whole_, 0, 600)), 1e-4);

  const float nearEnd = static_cast<float>(streamed_->Length() - 1.5);
  heard = Render(streamed_, nearEnd, 180);
  EXPECT_GT(Rms(Channel(heard, 0, 2 * kRate)), 0.01);  // the start again, after the seam
  EXPECT_LT(MaxDifference(heard, Render(whole_, nearEnd, 180), kFrameSamples), 1e-4);
  EXPECT_EQ(audio_->StreamUnderruns(), 0u);
}

TEST_F(AudioStreamTest, StreamThatDoesNotLoopEndsOnTime) {
  AudioSource& s = NewSource();
  s.SetClip(streamed_);
  s.SetTime(static_cast<float>(streamed_->Length() - 0.5));
  s.Play();
  Frames(29);
  EXPECT_TRUE(s.IsPlaying());
  Frames(2);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(audio_->VoiceCount(), 0u);
  // Seeking back while paused, then playing on.
  s.Play();
  Frames(5);
  s.Pause();
  s.SetTime(20);
  s.UnPause();
  Frames(60);
  EXPECT_NEAR(s.Time(), 21, 2e-3);
  EXPECT_EQ(audio_->StreamUnderruns(), 0u);
}

}  // namespace
