/*
 * Times a frame of the audio system with 32 moving, looping sources, first on the silent backend
 * and then on the loopback one, and reports each mean against its own budget. Both runs build a
 * fresh engine and go through the same frame function, so the backend is what differs between the
 * two figures.
 */
#include "bench_audio.h"

#include <chrono>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/world.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// A mono sine at 44100 samples a second. 440 Hz over one second is 440 whole cycles, so the looped
// clip joins without a jump.
std::shared_ptr<engine::AudioClip> Tone(double hz, double seconds) {
  std::vector<std::int16_t> s(static_cast<std::size_t>(44100 * seconds));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 44100));
  return engine::AudioClip::FromSamples("tone", std::move(s), 1, 44100);
}

// 32 spatial sources that move every frame, each playing a looping clip, and
// half of them a one-shot over it now and then.
void FrameWith32Sources(Report& report, engine::AudioBackend backend, const char* name, double budget) {
  engine::Engine e;
  e.SetDrawing(false);
  engine::AudioOptions options;
  options.backend = backend;
  auto& audio = e.AddSystem(std::make_unique<engine::AudioSystem>(options));
  engine::SceneObject::Create("listener").AddComponent<engine::AudioListener>();
  auto clip = Tone(440, 1);
  auto chime = Tone(880, 0.5);
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < 32; ++i) {
    auto& s = engine::SceneObject::Create("source").AddComponent<engine::AudioSource>();
    s.SetClip(clip);
    s.SetLoop(true);
    s.SetSpatialBlend(1);
    s.SetVolume(0.05f);
    s.Play();
    sources.push_back(&s);
  }
  auto frame = [&](int f) {
    for (std::size_t i = 0; i < sources.size(); ++i) {
      float a = 0.01f * static_cast<float>(f + i * 10);
      sources[i]->Object().SetPosition({5 * std::cos(a), 0, 5 * std::sin(a)});
      // Only even sources chime, each once in 60 frames and at its own time: source 0 at frame 0,
      // source 2 at frame 58.
      if (i % 2 == 0 && (f + i) % 60 == 0) sources[i]->PlayOneShot(chime, 0.5f);
    }
    e.StepFixed();
    // Taken inside the frame, so its cost is part of the timed loop.
    if (audio.Mixing()) (void)audio.TakeMix();
  };
  // These 300 frames are not timed, so first-use costs stay out of the mean.
  for (int f = 0; f < 300; ++f)
    frame(f);
  constexpr int kFrames = 2000;
  auto start = Clock::now();
  for (int f = 0; f < kFrames; ++f)
    frame(f);
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
  report.Add({name, ms, budget, "ms"});
}

}  // namespace

void AudioBenchmarks(Report& report) {
  FrameWith32Sources(report, engine::AudioBackend::Silent, "audio frame: 32 moving sources, no mixer", 0.05);
  FrameWith32Sources(report, engine::AudioBackend::Loopback, "audio frame: 32 moving sources, mixed in the frame", 1.0);
}

}  // namespace bench
