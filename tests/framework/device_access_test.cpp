#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "framework/device_access_view.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::ui::CanvasGroup;

namespace {
struct DeviceAccessTest : testing_support::EngineTest {
  DeviceAccessView* view = nullptr;
  CanvasGroup* loading = nullptr;
  CanvasGroup* saving = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    auto& o = engine::SceneObject::Create("DeviceAccessView");
    loading = &engine::SceneObject::Create("SceneLoading", &o).AddComponent<CanvasGroup>();
    saving = &engine::SceneObject::Create("SaveDataSaving", &o).AddComponent<CanvasGroup>();
    loading->alpha = saving->alpha = 0;
    view = &o.AddComponent<DeviceAccessView>();
    view->sceneLoading = loading;
    view->saveDataSaving = saving;
  }
  // Frames until the saving indicator is hidden.
  int FramesUntilSavingHidden() {
    for (int i = 1; i <= 600; ++i) {
      Frames(1);
      if (saving->alpha == 0) return i;
    }
    return -1;
  }
};
}  // namespace

TEST_F(DeviceAccessTest, AQuickSaveShowsForTheMinimumSecondOfRealTimeEvenWhilePaused) {
  view->StartSaveDataSavingAnimation();
  Seconds(0.1f);
  EXPECT_EQ(saving->alpha, 1);
  engine::Time::SetScale(0);
  view->StopSaveDataSavingAnimation();
  int frames = FramesUntilSavingHidden();
  EXPECT_GE(frames, 60);
  EXPECT_LE(frames, 62);
}

TEST_F(DeviceAccessTest, TheLoadingIndicatorWaitsForTheSavingOneToGo) {
  view->StartSaveDataSavingAnimation();
  Frames(1);
  view->StartLoadingAnimation();
  Frames(1);
  EXPECT_EQ(saving->alpha, 1);
  EXPECT_EQ(loading->alpha, 0);
  view->StopSaveDataSavingAnimation();
  int frames = FramesUntilSavingHidden();
  ASSERT_GT(frames, 0);
  EXPECT_EQ(loading->alpha, 0);  // hidden the frame the saving one went
  Frames(1);
  EXPECT_EQ(loading->alpha, 1);
  view->StopLoadingAnimation();
  Frames(1);
  EXPECT_EQ(loading->alpha, 0);
}

TEST_F(DeviceAccessTest, PlayTimeIsRealTimeSinceTheLastReset) {
  auto& clock = engine::SceneObject::Create("ElapsedTimeManager").AddComponent<ElapsedTimeManager>();
  Frames(1);
  clock.ResetStartTime();
  EXPECT_EQ(clock.GetTime(), 0.0f);
  engine::Time::SetScale(0);
  Seconds(2);
  EXPECT_NEAR(clock.GetTime(), 2.0f, 0.02f);
}
