// Sample buffers and the few operations a clip needs between synthesis and encoding.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace content_compiler::sound {

// Interleaved float samples at full scale 1.0.
struct AudioBuffer {
  int rate = 44100;
  int channels = 1;
  std::vector<float> samples;

  std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double Seconds() const { return rate > 0 ? static_cast<double>(Frames()) / rate : 0.0; }
  std::size_t FramesOf(double seconds) const;
};

bool ReadAudio(const std::filesystem::path& file, AudioBuffer& buffer, std::string& error);
// 16-bit PCM WAV: the format the effect player streams without decoding.
bool WriteWav16(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error);
// 32-bit float WAV, for hand-over to the encoder without losing headroom.
bool WriteWavFloat(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error);

// Averages all channels into one; effects are mono so that the game can place them in space.
AudioBuffer ToMono(const AudioBuffer& buffer);
// Cuts or pads with silence to exactly `frames`.
void Resize(AudioBuffer& buffer, std::size_t frames);
// Drops the silence after the last sample above `thresholdDb`.
void TrimTrailingSilence(AudioBuffer& buffer, double thresholdDb);
// Adds `source` into `target` from frame `atFrame` on, scaled by `gain`; the target grows when needed.
void MixInto(AudioBuffer& target, const AudioBuffer& source, std::size_t atFrame, float gain);

// Folds everything after `loopFrames` back onto the start and cuts the buffer to `loopFrames`. The folded part fades
// out over its length, so a tail longer than the loop's own decay ends in silence instead of a step. When the loop
// plays, the start then carries the release of the notes that rang across the loop point, as it would have sounded
// had the piece gone on: the last frame runs into the first without a jump.
void FoldTail(AudioBuffer& buffer, std::size_t loopFrames);

// Raised-cosine fades: gentle enough that an effect's edges never click.
void FadeIn(AudioBuffer& buffer, double seconds);
void FadeOut(AudioBuffer& buffer, double seconds);

double PeakDb(const AudioBuffer& buffer);
// Root-mean-square level over the blocks that are not near silence, so rests do not make a piece count as quiet.
double LoudnessDb(const AudioBuffer& buffer);
void ApplyGainDb(AudioBuffer& buffer, double db);

}  // namespace content_compiler::sound
