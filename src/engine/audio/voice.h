#pragma once
// One sound that plays: the clip of a source, or one of its one-shots. It plays
// on a mixer source when there is a mixer with one to spare; otherwise it is
// timed on the engine's clock, so that it still ends when the sound would.
// A streamed clip is decoded a chunk at a time into a short queue of buffers.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class AudioClip;
class AudioSystem;
class SoundDecoder;

struct VoiceSettings {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  Vec3 position{0};  // from the listener, in the mixer's right-handed axes
  float minDistance = 1;
  float maxDistance = 500;
};

class Voice {
 public:
  static constexpr int kStreamBuffers = 6;
  static constexpr std::int64_t kStreamChunkFrames = 8192;

  Voice(AudioSystem& system, std::shared_ptr<AudioClip> clip, double startSeconds, const VoiceSettings& settings);
  ~Voice();
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  const AudioClip& Clip() const { return *clip_; }
  bool Ended() const { return ended_; }
  bool Paused() const { return paused_; }
  void SetPaused(bool paused);
  double Time() const;
  void Seek(double seconds);

  // Before the mix: takes new settings and tops up a stream.
  void Apply(const VoiceSettings& settings);
  // After the mix: a timed voice moves on by `seconds`; a mixed one reads
  // whether the mixer has finished it.
  void Advance(double seconds);

 private:
  void StartMixed(std::int64_t frame);
  void StopMixed();
  void SetMixerSettings(const VoiceSettings& s, bool all);
  void RestartStream(std::int64_t frame);
  bool QueueChunk(unsigned buffer);
  void Refill();

  struct Queued {
    unsigned buffer;
    std::int64_t start;  // the clip frame the buffer begins at
  };

  AudioSystem& system_;
  std::shared_ptr<AudioClip> clip_;
  VoiceSettings settings_;
  unsigned source_ = 0;  // 0: timed on the clock
  double position_ = 0;  // timed: frames played
  bool paused_ = false;
  bool ended_ = false;

  std::unique_ptr<SoundDecoder> decoder_;
  std::vector<unsigned> streamBuffers_;
  std::vector<unsigned> idleBuffers_;
  std::vector<Queued> queue_;  // oldest first; a handful at most
  std::vector<std::int16_t> chunk_;
  std::int64_t decodeFrame_ = 0;
  bool decodedToEnd_ = false;
};

}  // namespace engine

namespace engine {

class AudioListener;

// Where the listener stands: turns world positions into the mixer's axes
// around it (x right, y up, and z towards the listener's back).
struct ListenerPose {
  Vec3 position{0};
  Quat inverseRotation{1, 0, 0, 0};

  static ListenerPose Of(const AudioListener* listener);
  Vec3 ToMixer(const Vec3& world) const {
    Vec3 local = inverseRotation * (world - position);
    return {local.x, local.y, -local.z};
  }
};

}  // namespace engine
