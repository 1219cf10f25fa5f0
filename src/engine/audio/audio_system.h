#pragma once
// Sound for the engine: the mixer device, the clips it holds, and the sources
// that play on it. After the late hooks of every frame it moves each playing
// sound to where its object is, as the listener hears it, tops up streamed
// music, and drops the sounds that have ended.
//
// It runs on one of three back-ends:
//   Device    the default sound device; without one, silent
//   Silent    no mixer at all: every sound keeps its play position on the
//             engine's clock, so a clip that does not loop ends on time
//   Loopback  a mixer with no device that renders, each frame, that frame's
//             share of the mix into a buffer; tests read it back
// Under Silent and Loopback a sound's playing state follows the engine's clock.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class AudioClip;
class AudioSource;
class Voice;

enum class AudioBackend : std::uint8_t { Device, Silent, Loopback };

struct AudioOptions {
  AudioBackend backend = AudioBackend::Device;
  int mixFrequency = 44100;  // of the loopback mix
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(const AudioOptions& options = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The engine's audio system, or null when it has none.
  static AudioSystem* Current();

  // The back-end that runs: Device falls back to Silent when there is no device.
  AudioBackend Backend() const { return backend_; }
  bool Mixing() const { return backend_ != AudioBackend::Silent; }

  void Run(EnginePhase phase) override;

  // Loopback: the mix rendered since the last call, stereo frames of
  // interleaved floats at MixFrequency().
  std::vector<float> TakeMix();
  int MixFrequency() const { return mixFrequency_; }

  // Sounds playing or paused, one-shots included.
  std::size_t VoiceCount() const;
  // Times a streamed sound ran dry before its next chunk was queued.
  std::uint64_t StreamUnderruns() const { return underruns_; }

 private:
  friend class AudioClip;
  friend class AudioSource;
  friend class Voice;
  struct Mixer;

  // ---- for sources, voices and clips ----
  void Activate(AudioSource& source);
  void Deactivate(AudioSource& source);
  unsigned AcquireMixerSource();
  void ReleaseMixerSource(unsigned source);
  // The mixer's copy of a decoded clip, uploaded on first use; 0 when it cannot hold it.
  unsigned BufferFor(const AudioClip& clip);
  void StopClip(const AudioClip& clip);
  void ForgetClip(const AudioClip& clip);
  void CountUnderrun() { ++underruns_; }

  void OpenDevice();
  void OpenLoopback();
  void Render(double seconds);

  AudioBackend backend_ = AudioBackend::Silent;
  int mixFrequency_ = 44100;
  std::unique_ptr<Mixer> mixer_;
  // Sources with sounds, in the order they started; emptied slots are null until the next frame.
  std::vector<AudioSource*> active_;
  std::vector<float> mix_;
  double renderCarry_ = 0;
  std::uint64_t underruns_ = 0;
};

}  // namespace engine
