/*
 * Runs the fever display as a player would see it, checks its state at chosen moments and takes a
 * picture at each. The fixture loads the scene and reaches the gauge, the overlay and the box
 * through the preview object; the scene drives the fever itself, so the tests wait for a state
 * instead of setting it. One test follows a whole fever at 1280 by 720, and a parameterised one
 * checks the layout on three other screen shapes. The screen size lives in the base fixture and
 * must be set before its setup runs.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/save/save_settings.h"
#include "framework/stage/display/fever/fever_box.h"
#include "framework/stage/display/fever/fever_display_preview.h"
#include "framework/stage/display/fever/fever_gauge_view.h"
#include "framework/stage/display/fever/fever_mode_view.h"
#include "framework/stage/game_data.h"
#include "support/shipped_look_fixture.h"

// The development scene of the fever display with the shipped content and the
// game's managers, played through real frames: the gauge filling, fever
// coming in, the third stage with the box dragged over the field, and fever
// going out. With SPROUT_LOOK_PICTURES naming a folder the frames are
// written there as pictures.

namespace {
using namespace engine;
using namespace CorvatApp;
using namespace CorvatApp::Harvest;

class FeverDisplayLook : public testing_support::ShippedLookTest {
 protected:
  FeverDisplayLook() : ShippedLookTest("fever", 1280, 720) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    AddUi();
    AddSilentAudio();
    BootCommon();
    World().LoadSceneAsync("FeverDisplay");
    Frames(2);
    preview_ = World().FindObjectOfType<FeverDisplayPreview>();
    ASSERT_NE(preview_, nullptr);
    gauge_ = preview_->gauge.Get();
    view_ = preview_->presenter->feverModeView.Get();
    box_ = preview_->presenter->feverBoxPresenter->feverBox.Get();
    ASSERT_TRUE(gauge_ && view_ && box_);
  }
  GameData& Data() { return *preview_->Data(); }
  // Waits at most 3000 frames for fever to start or end. The assert leaves only this helper, so
  // the calling test records the failure and goes on.
  void UntilFever(bool on) {
    for (int i = 0; i < 3000 && Data().FeverData().IsOnFeverMode() != on; ++i)
      Frames(1);
    ASSERT_EQ(Data().FeverData().IsOnFeverMode(), on);
  }
  ui::UiRect RectOf(const SceneObject& o) const { return o.GetComponent<ui::RectTransform>()->ScreenRect(); }

  FeverDisplayPreview* preview_ = nullptr;
  FeverGaugeView* gauge_ = nullptr;
  FeverModeView* view_ = nullptr;
  FeverBoxIcon* box_ = nullptr;
};

}  // namespace

TEST_F(FeverDisplayLook, TheGaugeFillsFeverClimbsItsStagesWithTheBoxOverTheFieldAndGoesOut) {
  Seconds(1.2f);
  EXPECT_EQ(gauge_->frame->sprite, gauge_->helperGaugeIcon) << "the PowerPlus helper has landed on it";
  EXPECT_GT(gauge_->Fill(), 0);
  EXPECT_LT(gauge_->Fill(), 1);
  Shot("fever_1_filling");

  UntilFever(true);
  Seconds(0.35f);
  EXPECT_TRUE(view_->feverLogo->ActiveSelf());
  Shot("fever_2_call");

  // Every 0.9 s a block of 6 arrives: the second stage at 12, the third at 30.
  for (int i = 0; i < 600 && view_->GetFeverStage() != FeverModeView::FeverStage::Second; ++i)
    Frames(1);
  // The loop above also ends when its 600 frames are used up, so this check is what tells the two
  // endings apart.
  EXPECT_EQ(view_->GetFeverStage(), FeverModeView::FeverStage::Second);
  Seconds(0.3f);
  Shot("fever_3_second_stage");
  for (int i = 0; i < 600 && view_->GetFeverStage() != FeverModeView::FeverStage::Third; ++i)
    Frames(1);
  EXPECT_EQ(view_->GetFeverStage(), FeverModeView::FeverStage::Third);
  Seconds(0.6f);
  // The box is dragged from its corner over the field.
  const ui::UiRect home = RectOf(box_->Object());
  ui::PointerEventData e;
  e.position = home.Center();
  box_->OnBeginDrag(e);
  for (int i = 1; i <= 20; ++i) {
    // The steps end 0.4 of the width and 0.24 of the height from home: 512 and 172.8 pixels at
    // 1280 by 720. Using fractions keeps the path in proportion on other sizes.
    e.position = home.Center() + Vec2(i * 0.02f * width_, i * 0.012f * height_);
    box_->OnDrag(e);
    Frames(1);
  }
  EXPECT_TRUE(box_->IsVisible());
  const ui::UiRect dragged = RectOf(box_->Object());
  // The box's middle follows the pointer because the drag began at its middle; two pixels are
  // allowed for rounding.
  EXPECT_NEAR(dragged.Center().x, e.position.x, 2);
  EXPECT_NEAR(dragged.Center().y, e.position.y, 2);
  Shot("fever_4_third_stage_box");
  box_->OnEndDrag(e);
  Frames(1);
  EXPECT_NEAR(RectOf(box_->Object()).Center().x, home.Center().x, 1) << "the box goes home";

  UntilFever(false);
  Seconds(0.2f);
  Shot("fever_5_going_out");
  Seconds(0.6f);
  EXPECT_FALSE(view_->Object().ActiveSelf()) << "the overlay hides when its out timeline ends";
  Shot("fever_6_after");
}

struct ScreenSize {
  int w, h;
  const char* name;
};

class FeverDisplayShapes : public FeverDisplayLook, public testing::WithParamInterface<ScreenSize> {
 protected:
  // The base constructor has already put 1280 by 720 here. The parameter must replace it before
  // the shared setup, which builds the screen and the scene.
  void SetUp() override {
    width_ = GetParam().w;
    height_ = GetParam().h;
    FeverDisplayLook::SetUp();
  }
};

TEST_P(FeverDisplayShapes, TheGaugeTheMarkerAndTheBoxStayWholeOnScreenAndTheBoxIsLargeEnoughToTouch) {
  UntilFever(true);
  Seconds(1.0f);
  const ui::UiRect inside{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  for (const SceneObject* o : {&gauge_->Object(), &box_->Object(), view_->feverSecond->Object().Parent()}) {
    const ui::UiRect r = RectOf(*o);
    EXPECT_GT(r.width, 0) << o->Name();
    // Both opposite corners inside the screen mean that the whole rectangle is inside.
    EXPECT_TRUE(inside.Contains({r.x, r.y}) && inside.Contains({r.x + r.width, r.y + r.height})) << o->Name();
  }
  const ui::UiRect gauge = RectOf(gauge_->Object());
  const ui::UiRect box = RectOf(box_->Object());
  // Two rectangles overlap only when their spans cross on both axes, so a gap on either one is
  // enough. Edges that just touch count as clear.
  EXPECT_FALSE(box.x < gauge.x + gauge.width && gauge.x < box.x + box.width && box.y < gauge.y + gauge.height &&
               gauge.y < box.y + box.height)
      << "the box stands clear of the gauge";
  // The tighter axis sets the scale. At 720 by 540 that is min(0.375, 0.5) = 0.375, so the box
  // must be at least 36 pixels wide, less one percent; in portrait, 540 by 960, it is 27.
  const float scale = std::min(width_ / 1920.0f, height_ / 1080.0f);
  EXPECT_GE(box.width, 96 * scale * 0.99f);
  Shot(std::string("fever_") + GetParam().name);
}

// The name ends both the test's name and the picture's, so it must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, FeverDisplayShapes,
                         testing::Values(ScreenSize{720, 540, "4x3"}, ScreenSize{1260, 540, "21x9"},
                                         ScreenSize{540, 960, "portrait"}),
                         [](const testing::TestParamInfo<ScreenSize>& info) { return std::string(info.param.name); });
