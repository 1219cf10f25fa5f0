/*
 * Reads and writes sound files through libsndfile and edits the interleaved samples in between.
 * The editing functions change the buffer in place, except ToMono, which returns a new one. They
 * count in frames, one sample per channel, and multiply by the channel count to index `samples`;
 * Resize is the shared way to change a length. Levels are in dB relative to full scale 1.0, with a
 * fixed floor standing in for pure silence.
 */
#include "audio_buffer.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content_compiler::sound {

namespace {

// The logarithm of zero is minus infinity, so silence is given this finite level instead.
constexpr double kSilenceDb = -200.0;

// For amplitudes, hence the factor 20: 0.5 gives about -6 dB. LoudnessDb works on power and uses
// 10.
double ToDb(double amplitude) {
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : kSilenceDb;
}

bool WriteWav(const std::filesystem::path& file, const AudioBuffer& buffer, int subtype, std::string& error) {
  SF_INFO info{};
  info.samplerate = buffer.rate;
  info.channels = buffer.channels;
  info.format = SF_FORMAT_WAV | subtype;
  SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
  if (out == nullptr) {
    // No handle exists after a failed open, so the message is asked for with null. After a failed
    // write it comes from the handle, and must be fetched before sf_close.
    error = "cannot write " + file.string() + ": " + sf_strerror(nullptr);
    return false;
  }
  // Saturate instead of wrapping, should a sample ever reach full scale.
  sf_command(out, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  const auto count = static_cast<sf_count_t>(buffer.samples.size());
  // sf_write_float counts single samples, not frames, which is why the whole vector size is passed
  // and compared.
  const bool ok = sf_write_float(out, buffer.samples.data(), count) == count;
  if (!ok) error = "cannot write " + file.string() + ": " + sf_strerror(out);
  sf_close(out);
  return ok;
}

}  // namespace

// Rounds to the nearest frame: 0.1 s at 44100 gives 4410. Zero and negative times give 0.
std::size_t AudioBuffer::FramesOf(double seconds) const {
  return seconds > 0.0 ? static_cast<std::size_t>(std::llround(seconds * rate)) : 0;
}

bool ReadAudio(const std::filesystem::path& file, AudioBuffer& buffer, std::string& error) {
  SF_INFO info{};
  SNDFILE* in = sf_open(file.c_str(), SFM_READ, &info);
  if (in == nullptr) {
    error = "cannot read " + file.string() + ": " + sf_strerror(nullptr);
    return false;
  }
  buffer.rate = info.samplerate;
  buffer.channels = info.channels;
  buffer.samples.assign(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels), 0.0f);
  const sf_count_t got = sf_readf_float(in, buffer.samples.data(), info.frames);
  sf_close(in);
  // The header's frame count sized the buffer; if fewer frames were decoded, the unread rest is
  // cut off so that it does not pass for silence.
  buffer.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
  return true;
}

bool WriteWav16(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error) {
  return WriteWav(file, buffer, SF_FORMAT_PCM_16, error);
}

bool WriteWavFloat(const std::filesystem::path& file, const AudioBuffer& buffer, std::string& error) {
  return WriteWav(file, buffer, SF_FORMAT_FLOAT, error);
}

AudioBuffer ToMono(const AudioBuffer& buffer) {
  if (buffer.channels == 1) return buffer;
  AudioBuffer mono{buffer.rate, 1, std::vector<float>(buffer.Frames(), 0.0f)};
  const auto channels = static_cast<std::size_t>(buffer.channels);
  for (std::size_t frame = 0; frame < mono.samples.size(); ++frame) {
    float sum = 0.0f;
    for (std::size_t c = 0; c < channels; ++c)
      sum += buffer.samples[frame * channels + c];
    // Dividing by the channel count keeps the result within the range of the inputs: 0.5 and 1.0
    // give 0.75.
    mono.samples[frame] = sum / static_cast<float>(channels);
  }
  return mono;
}

void Resize(AudioBuffer& buffer, std::size_t frames) {
  buffer.samples.resize(frames * static_cast<std::size_t>(buffer.channels), 0.0f);
}

void TrimTrailingSilence(AudioBuffer& buffer, double thresholdDb) {
  const float threshold = static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
  // Searches from the back, so the distance to rend() is the number of samples to keep. When
  // nothing exceeds the threshold that is 0 and the buffer ends up empty.
  auto last = std::find_if(buffer.samples.rbegin(), buffer.samples.rend(),
                           [threshold](float s) { return std::fabs(s) > threshold; });
  const auto keep = static_cast<std::size_t>(buffer.samples.rend() - last);
  const auto channels = static_cast<std::size_t>(buffer.channels);
  // Rounds up to a whole frame so that no channel loses its last loud sample: 5 stereo samples
  // keep (5 + 1) / 2 = 3 frames.
  Resize(buffer, (keep + channels - 1) / channels);
}

// Frames are added one to one without resampling, so both buffers need the same rate. A source of
// 50 frames mixed at frame 80 grows a 100-frame target to 130.
void MixInto(AudioBuffer& target, const AudioBuffer& source, std::size_t atFrame, float gain) {
  const auto channels = static_cast<std::size_t>(target.channels);
  if (target.Frames() < atFrame + source.Frames()) Resize(target, atFrame + source.Frames());
  for (std::size_t frame = 0; frame < source.Frames(); ++frame) {
    for (std::size_t c = 0; c < channels; ++c) {
      // A mono source feeds every channel of a wider target.
      const std::size_t from = frame * static_cast<std::size_t>(source.channels) +
                               std::min(c, static_cast<std::size_t>(source.channels) - 1);
      target.samples[(atFrame + frame) * channels + c] += gain * source.samples[from];
    }
  }
}

void FoldTail(AudioBuffer& buffer, std::size_t loopFrames) {
  const auto channels = static_cast<std::size_t>(buffer.channels);
  const std::size_t frames = buffer.Frames();
  if (frames <= loopFrames) {
    Resize(buffer, loopFrames);
    return;
  }
  // With 130 frames and a loop of 100, the tail is 30 frames. A tail longer than the loop is used
  // only up to one loop length, so writes stay below `loopFrames` and never touch tail samples
  // still to be read.
  const std::size_t tailFrames = std::min(frames - loopFrames, loopFrames);
  for (std::size_t i = 0; i < tailFrames; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(tailFrames);
    // Falls from 1 at the first tail frame through 0.5 halfway towards 0. The full weight at the
    // start is what joins the last loop frame to the first.
    const auto weight = static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    for (std::size_t c = 0; c < channels; ++c) {
      buffer.samples[i * channels + c] += weight * buffer.samples[(loopFrames + i) * channels + c];
    }
  }
  Resize(buffer, loopFrames);
}

void FadeIn(AudioBuffer& buffer, double seconds) {
  const auto channels = static_cast<std::size_t>(buffer.channels);
  // Capped at the buffer's length, so a short clip fades over all of it. Zero frames skip the loop
  // and with it the division.
  const std::size_t fadeFrames = std::min(buffer.FramesOf(seconds), buffer.Frames());
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(fadeFrames);
    // Over four frames the weights are 0, 0.15, 0.5 and 0.85; the frame after the fade is the
    // first at full level.
    const auto weight = static_cast<float>(0.5 * (1.0 - std::cos(std::numbers::pi * t)));
    for (std::size_t c = 0; c < channels; ++c)
      buffer.samples[i * channels + c] *= weight;
  }
}

void FadeOut(AudioBuffer& buffer, double seconds) {
  const auto channels = static_cast<std::size_t>(buffer.channels);
  const std::size_t frames = buffer.Frames();
  const std::size_t fadeFrames = std::min(buffer.FramesOf(seconds), frames);
  for (std::size_t i = 0; i < fadeFrames; ++i) {
    // Runs to exactly zero on the last frame.
    const double t = static_cast<double>(i + 1) / static_cast<double>(fadeFrames);
    const auto weight = static_cast<float>(0.5 * (1.0 + std::cos(std::numbers::pi * t)));
    const std::size_t frame = frames - fadeFrames + i;
    for (std::size_t c = 0; c < channels; ++c)
      buffer.samples[frame * channels + c] *= weight;
  }
}

double PeakDb(const AudioBuffer& buffer) {
  float peak = 0.0f;
  for (float s : buffer.samples)
    peak = std::max(peak, std::fabs(s));
  return ToDb(peak);
}

double LoudnessDb(const AudioBuffer& buffer) {
  // 100 ms blocks; a block more than 40 dB under the loudest one counts as a rest.
  const std::size_t blockSamples = std::max<std::size_t>(1, buffer.FramesOf(0.1)) * buffer.channels;
  std::vector<double> blockPower;
  for (std::size_t start = 0; start < buffer.samples.size(); start += blockSamples) {
    const std::size_t end = std::min(buffer.samples.size(), start + blockSamples);
    double sum = 0.0;
    for (std::size_t i = start; i < end; ++i)
      sum += static_cast<double>(buffer.samples[i]) * buffer.samples[i];
    // The last block may be shorter, so it is averaged over the samples it really holds.
    blockPower.push_back(sum / static_cast<double>(end - start));
  }
  if (blockPower.empty()) return kSilenceDb;
  const double loudest = *std::max_element(blockPower.begin(), blockPower.end());
  double sum = 0.0;
  std::size_t counted = 0;
  for (double power : blockPower) {
    // A power ratio of 1e-4 is 40 dB. With block powers 0.04 and 0.000001 the limit is 0.000004,
    // so only the first counts and the result is about -14 dB.
    if (power >= loudest * 1e-4) {
      sum += power;
      ++counted;
    }
  }
  // In an all-zero buffer each block passes the test above with power 0, so the sum must be
  // checked before the logarithm.
  return counted > 0 && sum > 0.0 ? 10.0 * std::log10(sum / static_cast<double>(counted)) : kSilenceDb;
}

// Nothing is limited here, so a positive gain can lift samples above 1.0.
void ApplyGainDb(AudioBuffer& buffer, double db) {
  const auto factor = static_cast<float>(std::pow(10.0, db / 20.0));
  for (float& s : buffer.samples)
    s *= factor;
}

}  // namespace content_compiler::sound
