#pragma once
// An engine with an audio system on a chosen back-end, generated tones, and
// measurements of the loopback mix.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "support/engine_fixture.h"

namespace audio_testing {

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // mix frames per engine frame

// A mono sine of `hz` at `amplitude` of full scale.
inline std::vector<std::int16_t> Sine(double hz, double seconds, double amplitude = 0.5, int rate = kRate) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / rate)));
  return s;
}

inline std::shared_ptr<engine::AudioClip> Tone(double hz, double seconds, double amplitude = 0.5) {
  return engine::AudioClip::FromSamples("tone", Sine(hz, seconds, amplitude), 1, kRate);
}

// One channel (0 left, 1 right) of stereo interleaved frames [from, to).
inline std::vector<float> Channel(const std::vector<float>& mix, int channel, std::size_t from = 0,
                                  std::size_t to = SIZE_MAX) {
  std::vector<float> out;
  to = std::min(to, mix.size() / 2);
  for (std::size_t i = from; i < to; ++i)
    out.push_back(mix[i * 2 + channel]);
  return out;
}

inline double Rms(std::span<const float> x) {
  double sum = 0;
  for (float v : x)
    sum += double(v) * v;
  return x.empty() ? 0 : std::sqrt(sum / x.size());
}

// The amplitude of the `hz` component of `x`.
inline double Magnitude(std::span<const float> x, double hz, int rate = kRate) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    double a = 2 * std::numbers::pi * hz * i / rate;
    re += x[i] * std::cos(a);
    im += x[i] * std::sin(a);
  }
  return x.empty() ? 0 : 2 * std::sqrt(re * re + im * im) / x.size();
}

class AudioTest : public testing_support::EngineTest {
 protected:
  void StartAudio(engine::AudioBackend backend) {
    engine::AudioOptions options;
    options.backend = backend;
    options.mixFrequency = kRate;
    audio_ = &engine_->AddSystem(std::make_unique<engine::AudioSystem>(options));
    ASSERT_EQ(audio_->Backend(), backend);
  }
  engine::AudioSource& NewSource(const char* name = "source") {
    return engine::SceneObject::Create(name).AddComponent<engine::AudioSource>();
  }
  // Runs `frames` engine frames and returns the mix they rendered.
  std::vector<float> Mix(int frames) {
    Frames(frames);
    return audio_->TakeMix();
  }

  engine::AudioSystem* audio_ = nullptr;
};

}  // namespace audio_testing
