#pragma once
// The overlay that shows while scenes load and while save data is written. The
// saving indicator has priority and stays at least a second of real time after
// the write ends, so that a quick save is still seen.

#include "engine/content/describe.h"
#include "engine/ui/canvas.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class DeviceAccessView : public SingletonComponent<DeviceAccessView> {
 public:
  static constexpr float minimumShowDuration = 1.0f;

  engine::Ref<engine::ui::CanvasGroup> sceneLoading;
  engine::Ref<engine::ui::CanvasGroup> saveDataSaving;

  void StartLoadingAnimation() { isShowLoading = true; }
  void StopLoadingAnimation() { isShowLoading = false; }
  void StartSaveDataSavingAnimation() { isShowSaveDataSaving = true; }
  void StopSaveDataSavingAnimation();
  // Loads show no indicator of their own.
  void StartSaveDataLoadingAnimation() {}
  void StopSaveDataLoadingAnimation() {}
  void UpdateProgress(float) {}

  bool IsShowLoading() const { return isShowLoading; }
  bool IsShowSaveDataSaving() const { return isShowSaveDataSaving; }

  void OnUpdate() override;
  static void Describe(engine::Describer<DeviceAccessView>& d);

 private:
  bool isShowLoading = false;
  bool isShowSaveDataSaving = false;
  bool isDisableClose = false;
};

// Real play time since a reset point; the save system adds it to the stored
// play time and resets it.
class ElapsedTimeManager : public SingletonComponent<ElapsedTimeManager> {
 public:
  void ResetStartTime();
  float GetTime() const;

  void OnStart() override { ResetStartTime(); }
  static void Describe(engine::Describer<ElapsedTimeManager>&) {}

 private:
  float startTime = 0;
};

}  // namespace CorvatApp
