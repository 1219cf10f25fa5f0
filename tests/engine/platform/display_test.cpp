#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/platform/display.h"
#include "engine/render/renderer.h"
#include "support/engine_fixture.h"

namespace {

// Counts the frames the renderer draws, through the pass that runs over the
// whole surface in every drawn frame.
struct CountingPass : engine::RenderPass {
  int drawn = 0;
  void DrawOverlay(engine::Renderer&) override { ++drawn; }
};

class DisplayTest : public testing_support::EngineTest {};

// A minimised window draws nothing and tells the game it is paused; restored,
// it draws again and the pause ends.
TEST_F(DisplayTest, AMinimisedWindowDrawsNothingUntilRestored) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<engine::Display> owned;
  try {
    owned = std::make_unique<engine::Display>(engine::DisplayOptions{"display test", 320, 180, true});
  } catch (const engine::DisplayError& e) {
    GTEST_SKIP() << e.what();
  }
  engine::Display* display = owned.get();
  engine_->AddSystem(std::move(owned));
  engine_->SetDrawing(true);
  CountingPass pass;
  engine::AddRenderPass(&pass);
  std::vector<bool> pauses;
  engine::rx::Disposables owner;
  engine_->ApplicationPause().Subscribe(owner, [&](bool paused) { pauses.push_back(paused); });

  Frames(3);
  EXPECT_EQ(pass.drawn, 3);

  engine::input::inject::Minimised();
  Frames(5);
  EXPECT_TRUE(display->Minimised());
  EXPECT_EQ(pass.drawn, 3) << "a minimised window still drew";

  engine::input::inject::Restored();
  Frames(2);
  EXPECT_FALSE(display->Minimised());
  EXPECT_EQ(pass.drawn, 5);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  engine::RemoveRenderPass(&pass);
}

}  // namespace
