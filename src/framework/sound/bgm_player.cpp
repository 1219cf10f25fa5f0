/*
 * Plays music on two sources so that one clip can fade out while the next fades in. Play and Stop
 * choose the channels and start routines; the fades change rates rather than volumes, and OnUpdate
 * turns rate and master volume into the source's volume every frame. A new clip goes through
 * loading, an optional delay and the fade-in. The channels swap roles before any of that, so the
 * current channel already belongs to the newest clip while it loads. BgmFader works apart from
 * this, on a single source.
 */
#include "framework/sound/bgm_player.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp {
namespace rx = engine::rx;

void BGMPlayer::OnStart() {
  StartRoutine(AssetBundleManager::LoadAssetBundle(AssetBundleName, {[this](const BundleArray& bundles) {
                                                                       if (!bundles.empty())
                                                                         audioClips.SetBundle(bundles.front());
                                                                     },
                                                                     {}}));
  for (int i = 0; i < ChannelNum; ++i) {
    engine::SceneObject& channel = engine::SceneObject::Create("AudioSource", &Object());
    auto& source = channel.AddComponent<engine::AudioSource>();
    source.SetVolume(masterVolume);
    source.SetLoop(true);
    audioSources[i] = &source;
    audioVolumeFadeRate[i] = 1;
  }
}

void BGMPlayer::OnUpdate() {
  float scale = engine::Time::Scale();
  for (int i = 0; i < ChannelNum; ++i) {
    engine::AudioSource* source = audioSources[i].Get();
    if (!source) continue;
    // A fade rate of 0.5 and a master volume of 0.8 give 0.4, so a new master volume takes hold at
    // the next update, even in the middle of a fade.
    source->SetVolume(audioVolumeFadeRate[i] * masterVolume);
    source->SetPitch(scale > 0 ? scale : 1);
  }
}

bool BGMPlayer::ChannelPlaying(int i) const {
  engine::AudioSource* source = audioSources[i].Get();
  return source && source->IsPlaying();
}

void BGMPlayer::StopChannel(int i) {
  if (engine::AudioSource* source = audioSources[i].Get()) source->Stop();
}

bool BGMPlayer::IsPlaying() const {
  return ChannelPlaying(CurrentChannel());
}

bool BGMPlayer::IsLoopPlaying() const {
  engine::AudioSource* source = audioSources[CurrentChannel()].Get();
  return source && source->Loop();
}

void BGMPlayer::Play(const std::string& fileName, float fadeinDuration, float fadeoutDuration, float fadeinDelay,
                     bool isLoop) {
  // Asking for the current clip again changes nothing, not even its loop flag. The name stays set
  // when an unlooped clip runs out, so replaying it takes a Stop first, which clears the name.
  if (fileName == currentClipName) return;
  fadeoutRoutine.Stop();
  int current = CurrentChannel();
  if (ChannelPlaying(current)) {
    // The free channel may still sound from an earlier cross-fade whose fade-out was halted just
    // above, so it is silenced before reuse.
    StopChannel(nextChannel);
    fadeoutRoutine = StartRoutine(Fadeout(fadeoutDuration, current));
  } else {
    // With nothing to fade from, the new clip starts without delay.
    fadeinDelay = 0;
  }
  // The channel is taken before the flip: with nextChannel at 0 the clip gets channel 0, and
  // CurrentChannel() then reads 0 as well.
  int channel = nextChannel;
  currentClipName = fileName;
  nextChannel = 1 - nextChannel;
  StartRoutine(AsyncLoadAndPlayAudio(fileName, fadeinDuration, fadeinDelay, channel, isLoop));
}

void BGMPlayer::Stop(float fadeoutDuration) {
  fadeoutRoutine.Stop();
  int current = CurrentChannel();
  if (ChannelPlaying(current)) {
    StopChannel(nextChannel);
    fadeoutRoutine = StartRoutine(Fadeout(fadeoutDuration, current));
  }
  currentClipName.clear();
}

void BGMPlayer::LoadAudioClip(const std::string& fileName) {
  StartRoutine(AsyncLoadAudioClip(fileName));
}

rx::Routine BGMPlayer::AsyncLoadAudioClip(std::string fileName) {
  co_await audioClips.Load(std::move(fileName));
}

void BGMPlayer::UnloadUnusedAudioClip() {
  // A channel counts as holding its clip whether or not it is playing.
  audioClips.Release([this](const std::string&, const engine::AudioClip& clip) {
    for (const auto& ref : audioSources) {
      if (engine::AudioSource* source = ref.Get(); source && source->Clip().get() == &clip) return true;
    }
    return false;
  });
}

rx::Routine BGMPlayer::AsyncLoadAndPlayAudio(std::string fileName, float duration, float delay, int channel,
                                             bool isLoop) {
  co_await audioClips.Load(fileName);
  // Loading may have taken many frames, so the channels are looked at again: an older fade-in ends
  // before its handle is overwritten, and the other channel is cut if no fade-out is left to stop
  // it.
  fadeinRoutine.Stop();
  if (ChannelPlaying(1 - channel) && !fadeoutRoutine.Running()) StopChannel(1 - channel);
  if (engine::AudioSource* source = audioSources[channel].Get()) {
    source->SetClip(audioClips.Get(fileName));
    source->SetLoop(isLoop);
  }
  fadeinRoutine = StartRoutine(Fadein(duration, delay, channel));
}

rx::Routine BGMPlayer::Fadein(float duration, float delay, int channel) {
  if (delay > 0) co_await rx::WaitSeconds(delay, rx::TimeKind::Real);
  if (engine::AudioSource* source = audioSources[channel].Get()) source->Play();
  if (duration <= 0) {
    audioVolumeFadeRate[channel] = 1;
    co_return;
  }
  float t = 0;
  while (t < duration) {
    // Unscaled time lets the fade go on while the game is paused. With a duration of 2 and frames
    // of 0.5 the rate runs 0.25, 0.5, 0.75, 1.
    t += engine::Time::UnscaledDelta();
    audioVolumeFadeRate[channel] = std::clamp(t / duration, 0.0f, 1.0f);
    co_await rx::NextFrame();
  }
  audioVolumeFadeRate[channel] = 1;
}

rx::Routine BGMPlayer::Fadeout(float duration, int channel) {
  float t = 0;
  // Starting from the present rate avoids a jump when the channel was not at full level: from 0.6
  // over 2 seconds, the rate is 0.45 after 0.5. With a duration of 0 the loop is skipped and the
  // channel stops at once.
  float r0 = audioVolumeFadeRate[channel];
  while (duration > t) {
    t += engine::Time::UnscaledDelta();
    audioVolumeFadeRate[channel] = std::clamp(r0 * (duration - t) / duration, 0.0f, 1.0f);
    co_await rx::NextFrame();
  }
  StopChannel(channel);
}

void BgmFader::OnUpdate() {
  // With a duration of 2 the volume is 0.75 after half a second; past the duration the clamp holds
  // it at 0.
  time += engine::Time::Delta();
  // A fader without duration is silent from the start, not a division by zero.
  float volume = duration > 0 ? std::clamp(1 - time / duration, 0.0f, 1.0f) : 0.0f;
  if (engine::AudioSource* source = audioSource.Get()) source->SetVolume(volume);
}

}  // namespace CorvatApp
