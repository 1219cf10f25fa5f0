// Long music streams from its encoded bytes in chunks and sounds exactly as
// the same clip decoded whole, across the loop point too.

#include <sndfile.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "audio_fixture.h"
#include "engine/content/bundle.h"
#include "support/content_dir.h"

using namespace engine;
using namespace audio_testing;

namespace {

// A melody of half-second notes, encoded here.
std::string EncodeOgg(int notes) {
  namespace fs = std::filesystem;
  fs::path path = fs::temp_directory_path() / ("audio-stream-" + std::to_string(::getpid()) + ".ogg");
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  EXPECT_NE(f, nullptr) << sf_strerror(nullptr);
  // EXPECT_NE records the failure but does not leave the function, and writing through a null
  // handle must not follow.
  if (!f) return {};
  for (int note = 0; note < notes; ++note) {
    // Neighbouring notes differ in pitch, from 330 to 660 Hz in steps of 55 before starting over,
    // so a chunk that is played twice or left out changes what is heard.
    auto s = Sine(330 + 55 * (note % 7), 0.5, 0.4);
    sf_writef_short(f, s.data(), static_cast<sf_count_t>(s.size()));
  }
  // Closing finishes the file, so it must come before the bytes are read back.
  sf_close(f);
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  fs::remove(path);
  return bytes.str();
}

// A shipped piece of music when the content is built, else 40 s made here.
std::string LongOgg() {
  if (auto bgm = Bundle::Open(testing_support::ContentDir() + "/AssetBundles/bgm")) {
    if (auto bytes = bgm->Read("BGM_01.ogg")) return *bytes;
  }
  // 80 notes of half a second make 40 s, above the 30 s that the streaming test asks for.
  return EncodeOgg(80);
}

// Holds the same encoded bytes as two clips, one streamed and one decoded whole. The whole one is
// the reference that the streamed mix is compared with.
class AudioStreamTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    StartAudio(AudioBackend::Loopback);
    std::string bytes = LongOgg();
    std::string error;
    // No load mode is given, so the clip's length decides that it streams.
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
    // The position wraps at the clip's length: 450 frames are 7.5 s, which in a 3 s clip is 1.5 s
    // into the third round.
    EXPECT_NEAR(s.Time(), std::fmod(from + frames / 60.0, s.Clip()->Length()), 2e-3);
    Destroy(s.Object());
    Frames(1);
    // Throws away what the extra frame rendered, so that the next Render returns its own frames
    // and lines up sample by sample.
    audio_->TakeMix();
    return mix;
  }
  static double MaxDifference(const std::vector<float>& a, const std::vector<float>& b) {
    // A difference in length fails here, and the loop stops at the shorter mix so it never reads
    // past the end.
    EXPECT_EQ(a.size(), b.size());
    double worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      worst = std::max(worst, double(std::abs(a[i] - b[i])));
    return worst;
  }

  std::shared_ptr<AudioClip> streamed_, whole_;
};

TEST_F(AudioStreamTest, LongMusicStreamsWithoutGaps) {
  EXPECT_TRUE(streamed_->IsStreamed());
  EXPECT_TRUE(streamed_->Samples().empty());
  EXPECT_GT(streamed_->Length(), 30);
  EXPECT_EQ(streamed_->Frames(), whole_->Frames());

  std::vector<float> heard = Render(streamed_, 0, 600);
  // Two silent mixes would also match, so the streamed one must first be shown to contain sound.
  EXPECT_GT(Rms(heard), 0.01);
  EXPECT_LT(MaxDifference(heard, Render(whole_, 0, 600)), 1e-4);
  EXPECT_EQ(audio_->StreamUnderruns(), 0u);
}

TEST_F(AudioStreamTest, StreamLoopsWithoutASeam) {
  // Six notes last 3 s, so the clip wraps twice in the run below. Stream mode is asked for by name
  // instead of being left to the length.
  std::string bytes = EncodeOgg(6);
  std::string error;
  auto streamed = AudioClip::FromBytes("short", bytes, error, AudioClip::LoadMode::Stream);
  auto whole = AudioClip::FromBytes("short", bytes, error, AudioClip::LoadMode::Decompress);
  ASSERT_TRUE(streamed && whole) << error;
  ASSERT_TRUE(streamed->IsStreamed());
  std::vector<float> heard = Render(streamed, 0, 450);  // two and a half times round
  // Looks at the second right after the first wrap, where a stream that failed to restart would be
  // silent.
  EXPECT_GT(Rms(Channel(heard, 0, kRate * 3, kRate * 4)), 0.1);
  EXPECT_LT(MaxDifference(heard, Render(whole, 0, 450)), 1e-4);
  EXPECT_EQ(audio_->StreamUnderruns(), 0u);
}

TEST_F(AudioStreamTest, StreamThatDoesNotLoopEndsOnTime) {
  AudioSource& s = NewSource();
  s.SetClip(streamed_);
  // Half a second before the end leaves 30 frames: still playing after 29, over after 31.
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
  // The new position replaces wherever the five frames had got to, so one second of playing from
  // 20 ends at 21.
  s.SetTime(20);
  s.UnPause();
  Frames(60);
  EXPECT_NEAR(s.Time(), 21, 2e-3);
  // Neither the end of the clip nor the seek may leave the stream short of data.
  EXPECT_EQ(audio_->StreamUnderruns(), 0u);
}

}  // namespace
