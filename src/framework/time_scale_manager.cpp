/*
 * Sets the engine's time scale each frame from a list of requests. PauseManager feeds that list,
 * adding a 0 for the first pause of a nest, while TimelinePauserBehaviour pauses its own timeline
 * player instead.
 */
#include "framework/time_scale_manager.h"

#include <algorithm>

#include "engine/core/time.h"

namespace CorvatApp {

// The comparison is exact, so pass the very value that was added.
void TimeScaleManager::RemoveTimeScale(float scale) {
  auto it = std::find(timeScaleList.begin(), timeScaleList.end(), scale);
  if (it != timeScaleList.end()) timeScaleList.erase(it);
}

// Requests 2 and 0.5 give 0.5.
float TimeScaleManager::CurrentScale() const {
  if (timeScaleList.empty()) return 1.0f;
  float smallest = timeScaleList.front();
  for (float s : timeScaleList) {
    if (s < smallest) smallest = s;
  }
  return smallest;
}

void TimeScaleManager::OnUpdate() {
  engine::Time::SetScale(CurrentScale());
}

void PauseManager::Pause() {
  if (pauseCount == 0) {
    if (auto* t = TimeScaleManager::Instance()) t->AddTimeScale(0);
  }
  pauseCount++;
}

void PauseManager::UnPause(bool isForce) {
  if (pauseCount == 0) return;
  pauseCount--;
  if (pauseCount == 0 || isForce) {
    if (auto* t = TimeScaleManager::Instance()) t->RemoveTimeScale(0);
    pauseCount = 0;
  }
}

void TimelinePauserBehaviour::OnClipStop(engine::SceneObject*) {
  if (localTime != 0 && director) director->Pause();
  localTime = 0;
}

}  // namespace CorvatApp
