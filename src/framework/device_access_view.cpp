/*
 * Turns the start and stop flags into indicator alphas once per update, so callers never touch the
 * canvas groups themselves. A separate clock measures real time from its last reset.
 */
#include "framework/device_access_view.h"

#include "engine/core/time.h"
#include "engine/rx/frame.h"

namespace CorvatApp {

void DeviceAccessView::StopSaveDataSavingAnimation() {
  isShowSaveDataSaving = false;
  // Keeps OnUpdate from hiding the indicator until the timer fires, although the saving flag is
  // already off.
  isDisableClose = true;
  // Real time, so that a paused game still lets the indicator go.
  engine::rx::Timer(minimumShowDuration, engine::rx::TimeKind::Real).Subscribe(Lifetime(), [this] {
    isDisableClose = false;
  });
}

void DeviceAccessView::OnUpdate() {
  auto* loading = sceneLoading.Get();
  auto* saving = saveDataSaving.Get();
  if (isShowSaveDataSaving) {
    if (saving) saving->alpha = 1;
    if (loading) loading->alpha = 0;
  }
  if (isShowLoading) {
    if (loading && (!saving || saving->alpha <= 0)) loading->alpha = 1;
  } else if (loading) {
    loading->alpha = 0;
  }
  // Clearing the saving alpha comes last, so a waiting loading indicator appears on the following
  // update, never together with it.
  if (!isDisableClose && !isShowSaveDataSaving && saving) saving->alpha = 0;
}

void DeviceAccessView::Describe(engine::Describer<DeviceAccessView>& d) {
  d.Field("sceneLoading", &DeviceAccessView::sceneLoading);
  d.Field("saveDataSaving", &DeviceAccessView::saveDataSaving);
}

void ElapsedTimeManager::ResetStartTime() {
  startTime = static_cast<float>(engine::Time::RealSinceStartup());
}

float ElapsedTimeManager::GetTime() const {
  return static_cast<float>(engine::Time::RealSinceStartup()) - startTime;
}

}  // namespace CorvatApp
