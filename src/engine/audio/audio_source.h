#pragma once
// Plays clips from a scene object: one clip at a time that can loop, pause and
// seek, and any number of one-shots over it. A source that blends towards 3D
// is heard from its object's position, as the active listener hears it, with
// its volume falling off past minDistance. Sources of an object that becomes
// inactive, or is destroyed, stop.

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

#include "engine/content/describe.h"
#include "engine/scene/component.h"

namespace engine {

class AudioClip;
class AudioSystem;
class Voice;
struct ListenerPose;

class AudioSource final : public Component {
 public:
  static void Describe(Describer<AudioSource>& d);
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
  // A new clip stops the one that plays; one-shots go on.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  float Pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Mute() const { return mute_; }
  void SetMute(bool mute) { mute_ = mute; }
  // 0: heard flat, as a 2D sound; 1: wholly from the object's position.
  float SpatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float blend);
  float MinDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);

  // Plays the clip from the start, or from the time set while it was stopped.
  // Does nothing without a loaded clip, or while the source is disabled.
  void Play();
  // Stops the clip and every one-shot; the time goes back to 0.
  void Stop();
  void Pause();
  void UnPause();
  // The clip or a one-shot is playing and not paused. A clip that does not
  // loop stops playing at its end, and its time goes back to 0.
  bool IsPlaying() const;
  // Seconds into the clip.
  float Time() const;
  void SetTime(float seconds);
  // Plays `clip` once over whatever the source plays, at its volume times
  // `volumeScale`; only Stop() ends it early.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  static constexpr std::size_t kInactive = std::numeric_limits<std::size_t>::max();

  bool CanPlay() const;
  void ApplyVoices(const ListenerPose& listener);
  void AdvanceVoices(double seconds);
  void StopVoicesOf(const AudioClip& clip);
  // Drops every sound at once; the audio system is going.
  void DropVoices();
  std::size_t VoiceCount() const { return (main_ ? 1 : 0) + oneShots_.size(); }

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  float spatialBlend_ = 0;
  float minDistance_ = 1;
  float maxDistance_ = 500;

  std::unique_ptr<Voice> main_;
  struct OneShot {
    std::unique_ptr<Voice> voice;
    float volumeScale;
  };
  std::vector<OneShot> oneShots_;
  float startTime_ = 0;  // where Play starts
  std::size_t activeSlot_ = kInactive;
};

}  // namespace engine
