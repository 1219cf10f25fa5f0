/*
 * Plays one main sound and any number of overlapping one-shots for a scene object. Play and
 * PlayOneShot create voices from the source's fields and register the source with the audio system
 * through Activate. ApplyVoices then renews the voices' settings, and AdvanceVoices moves them on
 * and drops the ended ones. Once no voice is left, Stop takes the source off the system again.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/voice.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// NaN reads as 0.
float Clamp01(float x) {
  return x > 0 ? (x < 1 ? x : 1) : 0;
}
float NotNegative(float x) {
  return x > 0 ? x : 0;
}

}  // namespace

void AudioSource::Describe(Describer<AudioSource>& d) {
  d.Field("volume", &AudioSource::volume_);
  d.Field("pitch", &AudioSource::pitch_);
  d.Field("loop", &AudioSource::loop_);
  d.Field("mute", &AudioSource::mute_);
  d.Field("spatialBlend", &AudioSource::spatialBlend_);
  d.Field("minDistance", &AudioSource::minDistance_);
  d.Field("maxDistance", &AudioSource::maxDistance_);
  d.Operation("Play", &AudioSource::Play);
  d.Operation("Stop", &AudioSource::Stop);
  d.Operation("Pause", &AudioSource::Pause);
  d.Operation("UnPause", &AudioSource::UnPause);
}

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
  Stop();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing. A different one ends the main voice, while
  // one-shots go on.
  if (clip == clip_) return;
  main_.reset();
  startTime_ = 0;
  clip_ = std::move(clip);
  if (VoiceCount() == 0) Stop();
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
}
void AudioSource::SetPitch(float pitch) {
  pitch_ = NotNegative(pitch);
}
void AudioSource::SetSpatialBlend(float blend) {
  spatialBlend_ = Clamp01(blend);
}
void AudioSource::SetMinDistance(float distance) {
  minDistance_ = NotNegative(distance);
}
void AudioSource::SetMaxDistance(float distance) {
  maxDistance_ = NotNegative(distance);
}

bool AudioSource::CanPlay() const {
  if (IsActiveAndEnabled()) return true;
  Log::Warning("{}: an audio source that is disabled or on an inactive object cannot play", Object().Path());
  return false;
}

namespace {

// What a voice of `source` is set to this frame; fields may have been written
// by content or animation, so they are clamped here too.
VoiceSettings SettingsOf(const AudioSource& source, const Vec3& position, float volumeScale, bool loop) {
  VoiceSettings s;
  // The scale has no upper limit: volume 0.5 with scale 3 gives a gain of 1.5.
  s.gain = source.Mute() ? 0 : Clamp01(source.Volume()) * NotNegative(volumeScale);
  s.pitch = NotNegative(source.Pitch());
  s.loop = loop;
  s.position = position;
  s.minDistance = NotNegative(source.MinDistance());
  // Never below the minimum: 5 and 2 give 5 for both. A NaN maximum also yields the minimum,
  // because of the argument order.
  s.maxDistance = std::max(s.minDistance, source.MaxDistance());
  return s;
}

// Where the mixer places a source: at the listener when flat, at its object
// when wholly spatial, and on the line between in between.
Vec3 MixerPosition(const AudioSource& source, const ListenerPose& listener) {
  float blend = Clamp01(source.SpatialBlend());
  if (blend == 0) return Vec3(0);
  // The listener is the origin in mixer space, so scaling slides the source towards it: an object
  // 10 units away with blend 0.5 is heard from 5.
  return listener.ToMixer(source.Object().Position()) * blend;
}

}  // namespace

void AudioSource::Play() {
  if (!CanPlay()) return;
  AudioSystem* system = AudioSystem::Current();
  if (!system || !clip_ || !clip_->IsLoaded()) {
    // With nothing playable the main sound still ends, but running one-shots keep the source
    // active.
    main_.reset();
    if (VoiceCount() == 0) Stop();
    return;
  }
  // Playing again over a main voice starts at 0; otherwise a time stored by SetTime is used, once,
  // as it is cleared below.
  double start = main_ ? 0.0 : startTime_;
  main_.reset();
  Vec3 position = MixerPosition(*this, ListenerPose::Of(AudioListener::Active()));
  main_ = std::make_unique<Voice>(*system, clip_, start, SettingsOf(*this, position, 1, loop_));
  startTime_ = 0;
  system->Activate(*this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!CanPlay()) return;
  AudioSystem* system = AudioSystem::Current();
  if (!system || !clip || !clip->IsLoaded()) return;
  Vec3 position = MixerPosition(*this, ListenerPose::Of(AudioListener::Active()));
  auto voice = std::make_unique<Voice>(*system, std::move(clip), 0.0, SettingsOf(*this, position, volumeScale, false));
  // The scale is stored with the voice because ApplyVoices computes the gain anew from the present
  // volume.
  oneShots_.push_back({std::move(voice), volumeScale});
  system->Activate(*this);
}

// May be called repeatedly: the slot test lets only a registered source call Deactivate, and the
// slot is reset even when the audio system is gone.
void AudioSource::Stop() {
  main_.reset();
  oneShots_.clear();
  startTime_ = 0;
  if (activeSlot_ != kInactive) {
    if (AudioSystem* system = AudioSystem::Current()) system->Deactivate(*this);
    activeSlot_ = kInactive;
  }
}

// Reaches only the voices that exist now; the clip position is kept, unlike with Stop.
void AudioSource::Pause() {
  if (main_) main_->SetPaused(true);
  for (auto& o : oneShots_)
    o.voice->SetPaused(true);
}

void AudioSource::UnPause() {
  if (main_) main_->SetPaused(false);
  for (auto& o : oneShots_)
    o.voice->SetPaused(false);
}

// Paused voices do not count, so this is false while all are paused although the source still
// holds them.
bool AudioSource::IsPlaying() const {
  auto playing = [](const Voice& v) { return !v.Ended() && !v.Paused(); };
  if (main_ && playing(*main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return playing(*o.voice); });
}

float AudioSource::Time() const {
  return static_cast<float>(main_ ? main_->Time() : startTime_);
}

void AudioSource::SetTime(float seconds) {
  float end = clip_ ? static_cast<float>(clip_->Length()) : 0;
  // Clamped to the clip: 5 on a clip of 3 seconds gives 3. Without a clip, or for NaN, the result
  // is 0.
  seconds = seconds > 0 ? (seconds < end ? seconds : end) : 0;
  if (main_) {
    main_->Seek(seconds);
  } else {
    // Without a main voice the time waits here for the next Play.
    startTime_ = seconds;
  }
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::ApplyVoices(const ListenerPose& listener) {
  Vec3 position = MixerPosition(*this, listener);
  if (main_) main_->Apply(SettingsOf(*this, position, 1, loop_));
  for (auto& o : oneShots_)
    o.voice->Apply(SettingsOf(*this, position, o.volumeScale, false));
}

// Ended voices are dropped right after the step, and if none remain the source is deactivated
// before this returns.
void AudioSource::AdvanceVoices(double seconds) {
  if (main_) {
    main_->Advance(seconds);
    if (main_->Ended()) main_.reset();
  }
  for (auto& o : oneShots_)
    o.voice->Advance(seconds);
  std::erase_if(oneShots_, [](const OneShot& o) { return o.voice->Ended(); });
  if (VoiceCount() == 0) Stop();
}

void AudioSource::StopVoicesOf(const AudioClip& clip) {
  // Clips are compared by address, so another clip loaded from the same entry is not affected.
  if (main_ && &main_->Clip() == &clip) {
    main_.reset();
    startTime_ = 0;
  }
  std::erase_if(oneShots_, [&](const OneShot& o) { return &o.voice->Clip() == &clip; });
  if (VoiceCount() == 0) Stop();
}

// Unlike Stop, this does not call Deactivate, so the caller has to take the source off the
// system's list itself. A stored start time is kept.
void AudioSource::DropVoices() {
  main_.reset();
  oneShots_.clear();
  activeSlot_ = kInactive;
}

}  // namespace engine
