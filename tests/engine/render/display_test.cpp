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

}  // namespace
