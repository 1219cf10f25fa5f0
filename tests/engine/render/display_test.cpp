#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/database.h"
#include "engine/content/node.h"

#include "engine/debuggui/debug_gui.h"
#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/atlas_page.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/text/text_support.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using testing_support::Rgba;

// The hidden window as one of the engine's systems, as the game runs it.
class DisplayInEngine : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
    display_ = &engine_->AddSystem(std::make_unique<Display>(DisplayOptions{"test", 160, 120, true}));
  }
  void TearDown() override {
    engine_.reset();
    Screen::Reset();
    EngineTest::TearDown();
  }
  Display* display_ = nullptr;
};

TEST_F(DisplayInEngine, TouchThresholdsUseTheDrawablesDensity) {
  auto& input = input::InputSystem::Current();
  Frames(1);  // whatever the window queued when it opened
  // A drawable twice the window's size reports twice the density; touches
  // are in drawable pixels, so their thresholds must use the same figure.
  Screen::SetSurface(320, 240, 2 * 96.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(input.GetTouches().Dpi(), 192);
}

TEST_F(DisplayInEngine, ResolutionsReachTheSurfaceAndARefusedFullScreenOnlyWarns) {
  Screen::SetResolution(320, 200, false);
  EXPECT_EQ(Screen::Width(), 320);
  EXPECT_EQ(Screen::Height(), 200);
  EXPECT_EQ(display_->Width(), 320);
  // Taken, or where the platform refuses it a warning: never an error, and the
  // window size still applies afterwards.
  Screen::SetFullScreen(true);
  EXPECT_TRUE(Screen::Settings().fullScreen);
  Screen::SetResolution(240, 100, false);
  EXPECT_EQ(Screen::Width(), 240);
  EXPECT_EQ(Screen::Height(), 100);
  Frames(2);
  std::vector<std::uint8_t> px;
  display_->GetRenderer().Render();
  ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
  EXPECT_EQ(px.size(), 240u * 100 * 4);
}

class DebugWindows : public testing_support::RenderTest {
 protected:
  int Lit() {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(Renderer().ReadPixels(px));
    int n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4)
      n += (px[i] > 40 || px[i + 1] > 40 || px[i + 2] > 40) ? 1 : 0;
    return n;
  }
  bool clicked_ = false;
  void Windows() {
    if (debuggui::Begin("Stage")) {
      debuggui::Label("score: 120");
      clicked_ = debuggui::Button("Clear") || clicked_;
    }
    debuggui::End();
  }
};

TEST_F(DebugWindows, DrawOverTheFrameWithTheHostAndDoNothingWithout) {
  OrthoCamera().backgroundColor = {0, 0, 0, 1};
  bool on = false;
  float value = 0.5f;
  Frames(1);
  EXPECT_FALSE(debuggui::Active());
  EXPECT_FALSE(debuggui::Begin("Stage"));
  EXPECT_FALSE(debuggui::Button("Clear"));
  EXPECT_FALSE(debuggui::Toggle("Grid", on));
  EXPECT_FALSE(debuggui::Slider("Speed", value, 0, 1));
  debuggui::Label("nothing");
  debuggui::End();
  Renderer().Render();
  EXPECT_EQ(Lit(), 0);

  engine_->AddSystem(std::make_unique<debuggui::DebugGuiHost>());
  for (int i = 0; i < 3; ++i) {  // a new window is measured on its first frame and shown after
    Frames(1);
    EXPECT_TRUE(debuggui::Active());
    Windows();
    Renderer().Render();
  }
  EXPECT_GT(Lit(), 100) << "the window, its label and its button";
  EXPECT_FALSE(clicked_);
}

}  // namespace
