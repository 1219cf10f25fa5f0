#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/device_access_view.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/transition_screen.h"
#include "support/shipped_look_fixture.h"

// The persistent scene's two device-access indicators, drawn with the shipped
// content: each shows a moving picture in its corner while its group is shown
// and nothing once it is hidden, and the loading one shows over the
// transition's cover while a scene set loads. With SPROUT_LOOK_PICTURES naming
// a folder the frames are written there.

namespace {
using namespace CorvatApp;
using engine::ui::CanvasGroup;
using engine::ui::UiRect;
using Pixels = std::vector<std::uint8_t>;

class DeviceAccessLook : public testing_support::ShippedLookTest {
 protected:
  DeviceAccessLook() : ShippedLookTest("device_access", 1280, 720) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    AddUi();
    AddSilentAudio();
    BootCommon();
    view_ = DeviceAccessView::Instance();
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(view_->sceneLoading && view_->saveDataSaving);
  }

  static UiRect RectOf(CanvasGroup& group) {
    auto* rect = group.Object().GetComponent<engine::ui::RectTransform>();
    return rect ? rect->ScreenRect() : UiRect{};
  }
  // The share of the rect's pixels that differ clearly between two frames.
  float ChangedShare(const Pixels& a, const Pixels& b, const UiRect& r) const {
    const int x0 = std::max(0, static_cast<int>(r.x)), x1 = std::min(width_, static_cast<int>(r.x + r.width));
    const int y0 = std::max(0, static_cast<int>(r.y)), y1 = std::min(height_, static_cast<int>(r.y + r.height));
    int changed = 0, all = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++all) {
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
        changed += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24;
      }
    return all ? static_cast<float>(changed) / all : 0.0f;
  }
  // The share of the rect's pixels that are not the fade's black cover.
  float LitShare(const Pixels& px, const UiRect& r) const { return ChangedShare(px, Pixels(px.size(), 0), r); }

  DeviceAccessView* view_ = nullptr;
};

TEST_F(DeviceAccessLook, EachIndicatorMovesInItsCornerWhileShownAndLeavesNothingOnceHidden) {
  struct Case {
    const char* name;
    CanvasGroup* group;
    std::function<void()> start, stop;
  };
  DeviceAccessView* view = view_;
  const Case cases[] = {
      {"loading", view->sceneLoading.Get(), [view] { view->StartLoadingAnimation(); },
       [view] { view->StopLoadingAnimation(); }},
      {"saving", view->saveDataSaving.Get(), [view] { view->StartSaveDataSavingAnimation(); },
       [view] { view->StopSaveDataSavingAnimation(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pixels before = Shot(std::string("device_access_") + c.name + "_before");
    c.start();
    Frames(1);
    EXPECT_EQ(c.group->alpha, 1);
    const UiRect rect = RectOf(*c.group);
    ASSERT_GT(rect.width, 60);
    ASSERT_GT(rect.height, 60);
    EXPECT_GT(rect.x + rect.width / 2, width_ / 2) << "on the right";
    EXPECT_LT(rect.y + rect.height / 2, height_ / 2) << "at the bottom";
    const Pixels shown = Shot(std::string("device_access_") + c.name + "_shown");
    EXPECT_GT(ChangedShare(before, shown, rect), 0.5f) << "its picture fills its rect";
    // Each picture's frames turn within a third of a second.
    Seconds(0.35f);
    EXPECT_GT(ChangedShare(shown, Shot(std::string("device_access_") + c.name + "_moved"), rect), 0.02f);
    c.stop();
    Seconds(1.1f);
    EXPECT_EQ(c.group->alpha, 0);
    EXPECT_EQ(ChangedShare(before, Shot(std::string("device_access_") + c.name + "_hidden"), rect), 0.0f);
  }
}

TEST_F(DeviceAccessLook, TheLoadingIndicatorShowsOverTheCoverWhileAScenesSetLoads) {
  SceneList list;
  list.scenePaths = {"PanelsAndScore"};
  auto* sequencer = SceneSequencer::Instance();
  ASSERT_NE(sequencer, nullptr);
  sequencer->StartChangeScene(&list, true);
  CanvasGroup& loading = *view_->sceneLoading;
  bool seen = false;
  for (int i = 0; i < 600 && sequencer->IsLoading() && !seen; ++i) {
    Frames(1);
    seen = loading.alpha == 1;
  }
  ASSERT_TRUE(seen) << "the indicator never showed while the set loaded";
  EXPECT_TRUE(TransitionScreen::Instance()->finished()) << "the screen is covered";
  const UiRect rect = RectOf(loading);
  const Pixels covered = Shot("device_access_loading_over_cover");
  EXPECT_GT(LitShare(covered, rect), 0.5f) << "the indicator is drawn over the cover";
  EXPECT_EQ(LitShare(covered, UiRect{0, 0, 40, 40}), 0.0f) << "the cover lies round it";

  for (int i = 0; i < 600 && (sequencer->IsLoading() || !TransitionScreen::Instance()->finished()); ++i)
    Frames(1);
  ASSERT_FALSE(sequencer->IsLoading());
  EXPECT_EQ(loading.alpha, 0);
}

}  // namespace
