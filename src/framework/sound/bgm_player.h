#pragma once
// The music player: clips of the "bgm" bundle played by name on two channels
// that cross-fade. A new clip fades in on the free channel while the playing
// one fades out; each channel's volume is its fade rate times the master
// volume, and its pitch follows the game's time scale except while the clock
// stands still. Clips stay cached until a scene change finds them on neither
// channel.

#include <array>
#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/describe.h"
#include "engine/rx/routine.h"
#include "engine/scene/ref.h"
#include "framework/asset_bundle_manager.h"
#include "framework/singleton_component.h"
#include "framework/sound/clip_cache.h"

namespace CorvatApp {

class BGMPlayer : public SingletonComponent<BGMPlayer> {
 public:
  static constexpr const char* AssetBundleName = "bgm";
  static constexpr int ChannelNum = 2;

  float MasterVolume() const { return masterVolume; }
  void SetMasterVolume(float volume) {
    if (volume != masterVolume) masterVolume = volume;
  }
  const std::string& CurrentClipName() const { return currentClipName; }

  void Play(const std::string& fileName, float fadeinDuration, float fadeoutDuration, float fadeinDelay, bool isLoop);
  void Stop(float fadeoutDuration);
  // The current channel's source plays.
  bool IsPlaying() const;
  bool IsLoopPlaying() const;
  bool IsLoadedAudioClip(const std::string& fileName) const { return audioClips.Contains(fileName); }
  void LoadAudioClip(const std::string& fileName);
  // The scene-change release: every cached clip that neither channel holds.
  void UnloadUnusedAudioClip();
  void SetupParam() { nextChannel = 0; }

  engine::rx::Routine AsyncLoadAudioClip(std::string fileName);

  // What tests and the timeline controls look at.
  engine::AudioSource* Channel(int i) const { return audioSources[i].Get(); }
  float FadeRate(int i) const { return audioVolumeFadeRate[i]; }
  int CurrentChannel() const { return 1 - nextChannel; }

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<BGMPlayer>&) {}

 private:
  engine::rx::Routine AsyncLoadAndPlayAudio(std::string fileName, float duration, float delay, int channel,
                                            bool isLoop);
  engine::rx::Routine Fadein(float duration, float delay, int channel);
  engine::rx::Routine Fadeout(float duration, int channel);
  bool ChannelPlaying(int i) const;
  void StopChannel(int i);

  std::array<engine::Ref<engine::AudioSource>, ChannelNum> audioSources;
  std::array<float, ChannelNum> audioVolumeFadeRate{1, 1};
  ClipCache audioClips;  // holds the bundle once it has arrived
  int nextChannel = 0;
  std::string currentClipName;
  engine::rx::RoutineHandle fadeinRoutine;
  engine::rx::RoutineHandle fadeoutRoutine;
  float masterVolume = 1;
};

// Fades one audio source to silence over `duration` seconds of game time.
class BgmFader : public engine::Component {
 public:
  void OnUpdate() override;
  float Time() const { return time; }

  static void Describe(engine::Describer<BgmFader>& d) {
    d.Field("audioSource", &BgmFader::audioSource);
    d.Field("duration", &BgmFader::duration);
  }

  engine::Ref<engine::AudioSource> audioSource;
  float duration = 1;

 private:
  float time = 0;
};

}  // namespace CorvatApp
