/*
 * Renders short scores and layered recipes to audio files in a temporary folder, then reads them
 * back and measures their length, channels, peak and loudness. The rendering tests take the whole
 * path: a source is written to the folder, a one-clip manifest is parsed into a recipe, RenderClip
 * makes the file and ReadAudio decodes it. The parser tests and the loop folding test work on
 * strings and samples in memory. Failures are reported through a string passed in by the caller,
 * so the tests for them match parts of its text.
 */
#include "../../../tools/content/sound/sound_render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>

#include "../../../tools/content/sound/audio_buffer.h"
#include "../../../tools/content/sound/clip_recipe.h"
#include "../../../tools/content/sound/sox_recipe.h"
#include "../../../tools/content/sound/temp_dir.h"

namespace content_compiler::sound {
namespace {

// One folder serves as both source and output folder. GoogleTest builds a new fixture object for
// each test, so every test has its own.
class SoundRenderTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a renderer opens it.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_.File(name)) << text; }
  // Takes one clip as a YAML flow mapping and wraps it in a manifest, so it passes the same
  // parsing as a real one. ASSERT macros cannot be used in a function that returns a value; a
  // parse failure is therefore recorded and an empty recipe returned.
  ClipRecipe Recipe(const std::string& yaml) {
    std::string error;
    auto recipes = ParseSoundManifest("clips:\n  - " + yaml + "\n", "sounds.yaml", error);
    EXPECT_TRUE(recipes) << error;
    return recipes ? recipes->front() : ClipRecipe{};
  }

  TempDir dir_;
};

// Two bars of 4/4 at 120 per minute: exactly four seconds, with a chord held to the last beat.
constexpr const char* kTwoBars =
    "X:1\nT:two bars\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 48\n!mf! C E G c | [CEGc]4 |\n";

TEST_F(SoundRenderTest, EffectScoreRendersToSixteenBitWavAtItsPeak) {
  // Two quarter notes at 120 per minute last half a second each, which gives the one second
  // expected below.
  Write("blip.abc", "X:1\nT:blip\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\n%%MIDI program 73\n!f! c g |\n");
  const ClipRecipe recipe = Recipe("{name: BLIP, source: blip.abc, peak_db: -6, fade_out_ms: 20}");
  std::string error;
  ASSERT_TRUE(RenderClip(recipe, dir_.Path(), dir_.File("BLIP.wav"), error)) << error;

  AudioBuffer out;
  ASSERT_TRUE(ReadAudio(dir_.File("BLIP.wav"), out, error)) << error;
  EXPECT_EQ(out.rate, 44100);
  EXPECT_EQ(out.channels, 1);
  // The two notes last one second; the flute's release after them is kept, but not seconds of silence.
  EXPECT_GT(out.Seconds(), 1.0);
  EXPECT_LT(out.Seconds(), 3.0);
  // For this effect peak_db is a level to hit, about half of full scale at -6 dB, and not just an
  // upper limit.
  EXPECT_NEAR(PeakDb(out), -6.0, 0.1);
  EXPECT_EQ(out.samples.back(), 0.0f);  // faded all the way out
}

TEST_F(SoundRenderTest, LoopingScoreIsCutAtItsLastBarAndJoinsItsStart) {
  Write("loop.abc", kTwoBars);
  const ClipRecipe recipe =
      Recipe("{name: LOOP, source: loop.abc, kind: music, loop: true, tail: 2, loudness_db: -18, peak_db: -1}");
  std::string error;
  ASSERT_TRUE(RenderClip(recipe, dir_.Path(), dir_.File("LOOP.ogg"), error)) << error;

  AudioBuffer out;
  ASSERT_TRUE(ReadAudio(dir_.File("LOOP.ogg"), out, error)) << error;
  EXPECT_EQ(out.channels, 2);
  // Two bars of four beats at half a second make 4 s, or 176400 frames. The count must be exact: a
  // ringing tail left on the end would make the loop pause before it repeats.
  EXPECT_EQ(out.Frames(), 4u * 44100u);
  // With loudness_db given, peak_db is only a ceiling, so the peak may lie anywhere below it.
  EXPECT_LE(PeakDb(out), -0.9);
  EXPECT_NEAR(LoudnessDb(out), -18.0, 1.0);
  // The chord still rings at the loop point; after folding, the first frame continues the last one.
  for (std::size_t c = 0; c < 2; ++c) {
    // Stereo samples are interleaved, so the last frame starts two samples from the end and the
    // one before it four.
    const float last = out.samples[out.samples.size() - 2 + c];
    const float beforeLast = out.samples[out.samples.size() - 4 + c];
    // The allowed jump grows with the wave's own slope: if the last step was 0.01, the limit is
    // 0.04. A fixed limit could mistake a steep wave for a click.
    EXPECT_LT(std::fabs(out.samples[c] - last), 0.02f + 2.0f * std::fabs(last - beforeLast));
  }
}

TEST(FoldTail, StartContinuesWhatRangAcrossTheLoopPoint) {
  // A tone starting halfway through a one-second loop and ringing on for half a second past it.
  AudioBuffer buffer{1000, 1, std::vector<float>(1500, 0.0f)};
  for (std::size_t i = 500; i < 1500; ++i)
    buffer.samples[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
  // Read this before folding, because FoldTail shortens the buffer in place to 1000 frames and
  // index 1000 is then gone.
  const float ringingAtLoopPoint = buffer.samples[1000];
  FoldTail(buffer, 1000);

  ASSERT_EQ(buffer.Frames(), 1000u);
  EXPECT_FLOAT_EQ(buffer.samples[0], ringingAtLoopPoint);
  // Neighbouring samples of this tone differ by at most 0.5 * 0.05 = 0.025, so 0.03 admits a
  // continuing wave and little more.
  EXPECT_LT(std::fabs(buffer.samples[0] - buffer.samples[999]), 0.03f);
  // Far into the start the folded tail has faded out and the loop's own (silent) start remains.
  EXPECT_LT(std::fabs(buffer.samples[499]), 0.01f);
}

TEST_F(SoundRenderTest, MissingSourceFailsNamingIt) {
  const ClipRecipe recipe = Recipe("{name: SE_404, source: SE_404.abc}");
  std::string error;
  EXPECT_FALSE(RenderClip(recipe, dir_.Path(), dir_.File("SE_404.wav"), error));
  EXPECT_NE(error.find("SE_404.abc"), std::string::npos) << error;
  // A failed render must not leave an output file behind that could pass for a finished clip.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("SE_404.wav")));
}

TEST_F(SoundRenderTest, BrokenScoreFailsWithTheConvertersMessage) {
  // An ABC tune has to begin with an X: field, which this one lacks. The error must start with the
  // clip's name.
  Write("bad.abc", "T:no index line\nK:C\nc d e |\n");
  std::string error;
  EXPECT_FALSE(RenderClip(Recipe("{name: BAD, source: bad.abc}"), dir_.Path(), dir_.File("BAD.wav"), error));
  EXPECT_EQ(error.rfind("BAD: ", 0), 0u) << error;
}

TEST(SoundManifest, RefusesWhatItCannotRenderWithTheLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"clips:\n  - {name: A, source: a.abc}\n  - {name: A, source: b.abc}\n",
       "sounds.yaml:3: clip 'A' is listed twice"},
      {"clips:\n  - {name: A, source: a.abc, volume: 3}\n", "sounds.yaml:2: unknown setting 'volume'"},
      {"clips:\n  - {name: A, source: ../a.abc}\n", "should be a file name in this folder"},
      {"clips:\n  - {name: A, source: a.abc, kind: music}\n", "needs a 'loudness_db'"},
      {"clips:\n  - {name: A, source: a.abc, peak_db: 2}\n", "would clip"},
      {"clips:\n  - {name: A, source: a.abc, tail: soon}\n", "'tail' should be seconds"},
      {"defaults: {kind: song}\nclips: []\n", "'kind' should be music, jingle or effect"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSoundManifest(c.text, "sounds.yaml", error)) << c.text;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << " gave: " << error;
  }
}

TEST(SoundManifest, DefaultsApplyUnderEachClip) {
  std::string error;
  const auto recipes = ParseSoundManifest(
      "defaults: {kind: effect, peak_db: -3, fade_out_ms: 40}\n"
      "clips:\n  - {name: SE_001, source: SE_001.abc}\n  - {name: SE_036, source: SE_036.sox.yaml, loop: true,"
      " tail: 0.2, peak_db: -9}\n",
      "sounds.yaml", error);
  ASSERT_TRUE(recipes) << error;
  ASSERT_EQ(recipes->size(), 2u);
  EXPECT_EQ((*recipes)[0].peakDb, -3.0);
  EXPECT_EQ((*recipes)[0].fadeOutMs, 40.0);
  EXPECT_EQ(OutputFileName((*recipes)[0]), "SE_001.wav");
  EXPECT_TRUE((*recipes)[1].loop);
  EXPECT_EQ((*recipes)[1].peakDb, -9.0);
  // The literals join without a newline before " tail", so the second clip takes up one line, the
  // fourth of the manifest.
  EXPECT_EQ((*recipes)[1].line, 4);
}

TEST(SoxRecipe, RefusesEffectsThatTouchFilesAndOptionLikeValues) {
  std::string error;
  // In SoX, noiseprof writes a profile to the file it is given, so a recipe could otherwise write
  // outside its folder.
  EXPECT_FALSE(ParseSoxRecipe("length: 1\nlayers:\n  - synth: [whitenoise]\n    effects: [[noiseprof, /tmp/x]]\n",
                              "x.sox.yaml", error));
  EXPECT_NE(error.find("x.sox.yaml:4: effect 'noiseprof' is not allowed"), std::string::npos) << error;
  EXPECT_FALSE(ParseSoxRecipe("length: 1\nlayers:\n  - synth: [--help]\n", "x.sox.yaml", error));
  EXPECT_NE(error.find("'--help' is not a value"), std::string::npos) << error;
  // A leading dash alone is no reason to refuse a value: the negative number -6 must pass where
  // "--help" does not.
  EXPECT_TRUE(
      ParseSoxRecipe("length: 1\nlayers:\n  - synth: [sine, 440]\n    effects: [[gain, -6]]\n", "x.sox.yaml", error))
      << error;
}

TEST_F(SoundRenderTest, SoxRecipeLayersMixAtTheirOffsets) {
  // Two clicks, the second a quarter second later; the clip is as long as the recipe says.
  Write("clicks.sox.yaml",
        "length: 0.5\nlayers:\n  - synth: [sine, 1000]\n    seconds: 0.01\n    repeat: {count: 2, every: 0.25}\n");
  std::string error;
  ASSERT_TRUE(RenderClip(Recipe("{name: CLICKS, source: clicks.sox.yaml, loop: true, peak_db: -3}"), dir_.Path(),
                         dir_.File("CLICKS.wav"), error))
      << error;
  AudioBuffer out;
  ASSERT_TRUE(ReadAudio(dir_.File("CLICKS.wav"), out, error)) << error;
  // 0.5 s at 44100 frames a second is 22050, although the second click ends at 0.26 s.
  EXPECT_EQ(out.Frames(), 22050u);
  // Adds up absolute sample values over 10 ms, or 441 frames. A steady sine with its peak at -3 dB
  // would give roughly 200, so the limit of 10 leaves room for softened clicks, while 0.01 demands
  // near silence between them.
  const auto energyAround = [&](double seconds) {
    double sum = 0;
    for (std::size_t i = out.FramesOf(seconds); i < out.FramesOf(seconds + 0.01); ++i)
      sum += std::fabs(out.samples[i]);
    return sum;
  };
  EXPECT_GT(energyAround(0.25), 10.0);
  EXPECT_LT(energyAround(0.1), 0.01);
}

}  // namespace
}  // namespace content_compiler::sound
