#pragma once
// What a timeline drives in sound: control-track components that play an
// effect, a looping effect or music, or stop the music when their clip starts,
// and a custom-track behaviour that ramps a looping effect's volume over its clip.

#include <string>

#include "engine/anim/timeline.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/sound/se_player.h"

namespace CorvatApp {

class TimelinePlayablePlaySE : public engine::Component, public engine::anim::TimelineControlled {
 public:
  const std::string& FileName() const { return fileName; }
  void SetFileName(std::string name) { fileName = std::move(name); }
  void OnControlStart() override;
  static void Describe(engine::Describer<TimelinePlayablePlaySE>& d) {
    d.Field("fileName", &TimelinePlayablePlaySE::fileName);
  }
  std::string fileName;
};

class TimelinePlayablePlayLoopSE : public engine::Component, public engine::anim::TimelineControlled {
 public:
  const std::string& FileName() const { return fileName; }
  void SetFileName(std::string name) { fileName = std::move(name); }
  const SEPlayer::HolderPtr& SeAudioSource() const { return seAudioSource; }
  void SetSeAudioSource(SEPlayer::HolderPtr holder) { seAudioSource = std::move(holder); }

  void OnControlStart() override;
  void OnControlStop() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<TimelinePlayablePlayLoopSE>& d) {
    d.Field("fileName", &TimelinePlayablePlayLoopSE::fileName);
    d.Field("isControlEndSoundStop", &TimelinePlayablePlayLoopSE::isControlEndSoundStop);
  }
  std::string fileName;
  bool isControlEndSoundStop = true;

 private:
  void StopHeld();
  SEPlayer::HolderPtr seAudioSource;
};

class TimelinePlayablePlayBGM : public engine::Component, public engine::anim::TimelineControlled {
 public:
  void OnControlStart() override;
  static void Describe(engine::Describer<TimelinePlayablePlayBGM>& d) {
    d.Field("fileName", &TimelinePlayablePlayBGM::fileName);
    d.Field("fadeinDuration", &TimelinePlayablePlayBGM::fadeinDuration);
    d.Field("fadeoutDuration", &TimelinePlayablePlayBGM::fadeoutDuration);
    d.Field("fadeinDelay", &TimelinePlayablePlayBGM::fadeinDelay);
    d.Field("isLoop", &TimelinePlayablePlayBGM::isLoop);
  }
  std::string fileName;
  float fadeinDuration = 0;
  float fadeoutDuration = 0.5f;
  float fadeinDelay = 0;
  bool isLoop = true;
};

class TimelinePlayableStopBGM : public engine::Component, public engine::anim::TimelineControlled {
 public:
  void OnControlStart() override;
  static void Describe(engine::Describer<TimelinePlayableStopBGM>& d) {
    d.Field("fadeoutDuration", &TimelinePlayableStopBGM::fadeoutDuration);
  }
  float fadeoutDuration = 0.5f;
};

// The custom clip "LoopSEVolumeClip": while it is on, the pooled source that
// carries `loopSEName` plays at the master volume times a ramp from
// `startVolume` to `endVolume` over the clip.
class LoopSEVolumeBehaviour final : public engine::anim::TimelineBehaviour {
 public:
  void OnClipProcess(engine::SceneObject* bound, float localTime, float duration) override;
  static void Describe(engine::Describer<LoopSEVolumeBehaviour>& d) {
    d.Field("loopSEName", &LoopSEVolumeBehaviour::loopSEName);
    d.Field("startVolume", &LoopSEVolumeBehaviour::startVolume);
    d.Field("endVolume", &LoopSEVolumeBehaviour::endVolume);
  }
  std::string loopSEName;
  float startVolume = 1;
  float endVolume = 1;
};

}  // namespace CorvatApp
