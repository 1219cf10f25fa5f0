#pragma once
// Helpers around timelines and the listener: a waiter on a timeline's stops,
// an unpauser that resumes a timeline that paused itself when the menu
// player presses decision, the switcher that keeps exactly one listener (the
// highest priority's) enabled, and a placed effect that plays from its own
// source while such a switcher exists.

#include <string>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/content/describe.h"
#include "engine/rx/observable.h"
#include "engine/scene/ref.h"
#include "framework/menu/menu_input_names.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class TimelineAnimationWaiter {
 public:
  // One value each time the director stops, until the subscriber disposes.
  engine::rx::Observable<engine::rx::Unit> WaitAnimation(engine::anim::TimelinePlayer& director);
  engine::anim::TimelinePlayer* Director() const { return director_.Get(); }

 private:
  engine::Ref<engine::anim::TimelinePlayer> director_;
};

class TimelineUnpauser : public engine::Component {
 public:
  static constexpr const char* PlayerName = MenuInputNames::PlayerName;
  static constexpr const char* InputActionDecision = MenuInputNames::InputActionDecision;

  void Unpause();
  bool DirectorPaused() const { return directorPaused; }

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  // Unpause is bound too: an event scene's message button resumes the story with it.
  static void Describe(engine::Describer<TimelineUnpauser>& d) {
    d.Field("director", &TimelineUnpauser::director);
    d.Operation("Unpause", &TimelineUnpauser::Unpause);
  }

  engine::Ref<engine::anim::TimelinePlayer> director;

 private:
  bool directorPaused = false;
  engine::rx::Disposables directorEvents{this};
};

class AudioListenerAgent;

class AudioListenerSwitcher : public SingletonComponent<AudioListenerSwitcher> {
 public:
  void Entry(AudioListenerAgent& agent);
  void Remove(AudioListenerAgent& agent);
  void SwitchAgent();
  static void Describe(engine::Describer<AudioListenerSwitcher>&) {}

 private:
  std::vector<engine::Ref<AudioListenerAgent>> agents;  // in order of entry
};

class AudioListenerAgent : public engine::Component {
 public:
  int Priority() const { return priority; }
  void SetPriority(int p) { priority = p; }
  engine::AudioListener* Listener() const { return GetComponent<engine::AudioListener>(); }

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<AudioListenerAgent>& d) { d.Field("priority", &AudioListenerAgent::priority); }

  int priority = 0;
};

class PlacementSEPlayer : public engine::Component {
 public:
  void OnStart() override;
  static void Describe(engine::Describer<PlacementSEPlayer>& d) { d.Field("fileName", &PlacementSEPlayer::fileName); }

  std::string fileName;

 private:
  engine::rx::Routine LoadAndPlay();
};

}  // namespace CorvatApp
