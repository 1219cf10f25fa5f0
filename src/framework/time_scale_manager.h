#pragma once
// The one owner of the game clock's scale. Whoever wants the game slower,
// faster or stopped adds a request; each frame the smallest request applies,
// and 1 when there is none.

#include <vector>

#include "engine/anim/timeline.h"
#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/scene/ref.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class TimeScaleManager : public SingletonComponent<TimeScaleManager> {
 public:
  void AddTimeScale(float scale) { timeScaleList.push_back(scale); }
  // Removes the first request equal to `scale`, if there is one.
  void RemoveTimeScale(float scale);
  void SetupParam() { timeScaleList.clear(); }
  // The scale the next frame applies.
  float CurrentScale() const;
  const std::vector<float>& Requests() const { return timeScaleList; }

  void OnUpdate() override;
  static void Describe(engine::Describer<TimeScaleManager>&) {}

 private:
  std::vector<float> timeScaleList;
};

// A nesting pause: the first Pause() requests time scale 0 and the last
// UnPause() removes the request.
class PauseManager : public SingletonComponent<PauseManager> {
 public:
  void Pause();
  // With isForce, one call ends every pause at once.
  void UnPause(bool isForce = false);
  bool IsPause() const { return pauseCount > 0; }
  // More than one pauser.
  bool PauseCheck() const { return pauseCount > 1; }
  void SetupParam() { pauseCount = 0; }
  int PauseCount() const { return pauseCount; }

  static void Describe(engine::Describer<PauseManager>&) {}

 private:
  int pauseCount = 0;
};

// The clip of a pauser track ("TimelinePauserClip" on a custom track): the
// timeline that plays it holds at the end of each clip it has entered, until
// something resumes it (an event scene's unpauser, for one). A clip the play
// head never entered, with local time 0, holds nothing.
class TimelinePauserBehaviour : public engine::anim::TimelineBehaviour {
 public:
  void OnBuild(engine::anim::TimelinePlayer& owner) override { director = engine::Ref(&owner); }
  void OnClipStart(engine::SceneObject*) override { localTime = 0; }
  void OnClipProcess(engine::SceneObject*, float time, float) override { localTime = time; }
  void OnClipStop(engine::SceneObject*) override;
  static void Describe(engine::Describer<TimelinePauserBehaviour>&) {}

  engine::Ref<engine::anim::TimelinePlayer> director;

 private:
  float localTime = 0;
};

}  // namespace CorvatApp
