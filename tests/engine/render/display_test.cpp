/*
 * Checks a real display, opened with the hidden option, from the surface size through to pixels
 * read back. One fixture runs the display as a system of the engine and checks that size and
 * density changes reach the renderer and the touch input, another draws debug windows over a black
 * frame, and a third draws from a bundle it has just written. A standalone test builds its own
 * engine and display for each surface size. Screen holds state shared between tests, so the code
 * that opens its own display resets Screen before and after.
 */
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
  // Resetting Screen before the display is built keeps a size or density left by an earlier test
  // out of this one. The base set-up comes first because the display is added to its engine.
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Reset();
    display_ = &engine_->AddSystem(std::make_unique<Display>(DisplayOptions{"test", 160, 120, true}));
  }
  // The engine goes first and takes the display with it, so Screen is reset when no display is
  // left to act on it.
  void TearDown() override {
    engine_.reset();
    Screen::Reset();
    EngineTest::TearDown();
  }
  // Borrowed: the engine owns the display, so this pointer dangles once engine_ is reset.
  Display* display_ = nullptr;
};

// Density reaches the touches when a frame runs, not when the surface is set: 2 * 96 gives the 192
// expected after the second frame.
TEST_F(DisplayInEngine, TouchThresholdsUseTheDrawablesDensity) {
  EXPECT_EQ(Screen::DeviceType(), DeviceType::Desktop) << "a desktop takes the mouse as well as touches";
  auto& input = input::InputSystem::Current();
  Frames(1);  // whatever the window queued when it opened
  // A drawable twice the window's size reports twice the density; touches
  // are in drawable pixels, so their thresholds must use the same figure.
  Screen::SetSurface(320, 240, 2 * 96.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(input.GetTouches().Dpi(), 192);
}

// No frame runs between a resolution call and the checks after it, so the new size must be in
// place when the call returns.
TEST_F(DisplayInEngine, ResolutionsReachTheSurfaceAndARefusedFullScreenOnlyWarns) {
  Screen::SetResolution(320, 200, false);
  EXPECT_EQ(Screen::Width(), 320);
  EXPECT_EQ(Screen::Height(), 200);
  EXPECT_EQ(display_->Width(), 320);
  // Taken, or where the platform refuses it a warning: never an error, and the
  // window size still applies afterwards.
  Screen::SetFullScreen(true);
  // The setting keeps what was asked for, even where the platform refused it.
  EXPECT_TRUE(Screen::Settings().fullScreen);
  Screen::SetResolution(240, 100, false);
  EXPECT_EQ(Screen::Width(), 240);
  EXPECT_EQ(Screen::Height(), 100);
  Frames(2);
  std::vector<std::uint8_t> px;
  display_->GetRenderer().Render();
  ASSERT_TRUE(display_->GetRenderer().ReadPixels(px));
  // Four bytes a pixel: 240 * 100 * 4 = 96000, which proves the read-back uses the last size and
  // not 320 x 200.
  EXPECT_EQ(px.size(), 240u * 100 * 4);
}

class DebugWindows : public testing_support::RenderTest {
 protected:
  // Counts pixels with a colour channel above 40. Alpha is skipped, since an opaque black
  // background would otherwise count as lit.
  int Lit() {
    const std::vector<std::uint8_t> px = Pixels();
    int n = 0;
    for (std::size_t i = 0; i < px.size(); i += 4)
      n += (px[i] > 40 || px[i + 1] > 40 || px[i + 2] > 40) ? 1 : 0;
    return n;
  }
  bool clicked_ = false;
  void Windows() {
    if (debuggui::Begin("Stage")) {
      debuggui::Label("score: 120");
      // The button is called before clicked_ is looked at. The other way round, || would skip the
      // call after a click and the button would vanish from the window.
      clicked_ = debuggui::Button("Clear") || clicked_;
    }
    // End is called whether or not Begin returned true.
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

  // From here the same calls have a host to draw them.
  engine_->AddSystem(std::make_unique<debuggui::DebugGuiHost>());
  for (int i = 0; i < 3; ++i) {  // a new window is measured on its first frame and shown after
    Frames(1);
    EXPECT_TRUE(debuggui::Active());
    // The window is declared again for each frame, after the frame has begun and before it is
    // rendered.
    Windows();
    Renderer().Render();
  }
  EXPECT_GT(Lit(), 100) << "the window, its label and its button";
  EXPECT_FALSE(clicked_);
}

// Surfaces of any shape draw a camera's sprites, canvases and text without a fault.
TEST(DisplaySizes, AnySurfaceDrawsCamerasCanvasesAndText) {
  struct Size {
    int width, height;
  };
  for (Size size : {Size{1, 1}, Size{90, 160}, Size{420, 180}, Size{3000, 90}}) {
    SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
    // The count runs on across sizes and tests, so it is compared with its starting value and not
    // with zero.
    std::uint64_t errors = Log::ErrorCount();
    Screen::Reset();
    {
      // The sprite and the font asset are declared before the engine, so they outlive the
      // components that point to them.
      Sprite sprite;
      text::FontAsset asset;
      EngineOptions options;
      options.deterministic = true;
      auto engine = std::make_unique<Engine>(options);
      engine->SetDrawing(false);
      auto display = std::make_unique<Display>(DisplayOptions{"sizes", size.width, size.height, true});
      ASSERT_EQ(Screen::Width(), size.width);
      ui::CanvasRenderer::Shared();
      engine->AddSystem(std::make_unique<ui::UiSystem>(
          [] { return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())); }));
      std::vector<std::uint8_t> white(std::size_t{8} * 8 * 4, 255);
      display->GetRenderer().AddPage("white", 8, 8, white);
      sprite.page = "white";
      sprite.size = {8, 8};
      // Eight pixels at 8 to the unit make the sprite one world unit wide.
      sprite.pixelsPerUnit = 8;

      auto& cam = SceneObject::Create("Camera").AddComponent<Camera>();
      cam.Object().SetPosition({0, 0, -10});
      cam.backgroundColor = {0, 0, 1, 1};
      auto& sr = SceneObject::Create("Sprite").AddComponent<SpriteRenderer>();
      sr.SetSprite(&sprite);

      auto& canvas = SceneObject::Create("Canvas");
      canvas.AddComponent<ui::RectTransform>();
      canvas.AddComponent<ui::Canvas>();
      auto& scaler = canvas.AddComponent<ui::CanvasScaler>();
      scaler.uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
      scaler.referenceResolution = {1920, 1080};
      scaler.matchWidthOrHeight = 0.5f;
      auto& panel = SceneObject::Create("Panel", &canvas);
      auto& prt = panel.AddComponent<ui::RectTransform>();
      prt.anchorMin = {0, 0};
      prt.anchorMax = {1, 0.3f};
      panel.AddComponent<ui::Image>().color = {0, 1, 0, 1};
      text::FontLibrary::Current().Set(asset, text_testing::LatinFont());
      auto& label = SceneObject::Create("Label", &canvas);
      auto& lrt = label.AddComponent<ui::RectTransform>();
      lrt.sizeDelta = {1200, 300};
      auto& t = label.AddComponent<ui::Text>();
      t.font = &asset;
      t.text = "Sproutling Fields, a rather long title that wraps";
      t.fontSize = 120;
      t.wrap = true;

      for (int i = 0; i < 2; ++i) {
        engine->StepFixed();
        display->GetRenderer().Render();
      }
      std::vector<std::uint8_t> px;
      ASSERT_TRUE(display->GetRenderer().ReadPixels(px));
      EXPECT_EQ(px.size(), static_cast<std::size_t>(size.width) * size.height * 4);
      const std::uint8_t* c = &px[(static_cast<std::size_t>(size.height / 2) * size.width + size.width / 2) * 4];
      // Pure blue or pure green sums to 255 and white to 765, so each passes, while a frame left
      // black sums to 0 and fails.
      EXPECT_GT(c[0] + c[1] + c[2], 200) << "the middle shows the sprite, the camera's colour or a widget";
      // Left to scope exit, the display would go first, being declared later. The explicit order
      // ends the engine and its scene while the renderer still exists.
      engine.reset();
      display.reset();
    }
    Screen::Reset();
    EXPECT_EQ(Log::ErrorCount(), errors);
  }
}

// Pages from a content bundle of their own, as the game loads its atlases.
class TextureQuality : public testing_support::RenderTest {
 protected:
  void TearDown() override {
    RenderTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  // The process id keeps test runs going on at the same time out of each other's folder.
  std::string dir_ =
      (std::filesystem::temp_directory_path() / ("texture-quality-" + std::to_string(::getpid()))).string();
};

TEST_F(TextureQuality, PagesAlreadyLoadedFollowAChangedQuality) {
  // Columns two pixels wide, black and white. This small surface already
  // loads pages halved once and scaled to two thirds, which leaves the
  // columns apart; one more halving averages them to grey.
  std::vector<std::uint8_t> px(std::size_t{16} * 16 * 4);
  // Pixel numbers modulo 4 give 0, 1 black and 2, 3 white. The width of 16 divides by 4, so each
  // row starts alike and the columns stand straight.
  for (std::size_t i = 0; i < px.size(); i += 4) {
    std::uint8_t v = (i / 4) % 4 >= 2 ? 255 : 0;
    px[i] = px[i + 1] = px[i + 2] = v;
    px[i + 3] = 255;
  }
  std::filesystem::create_directories(dir_);
  BundleWriter w;
  std::string index;
  // The index is an empty map: the sprite is built by hand and needs just the page entry, found by
  // its name "columns".
  content::Node::Map().Write(index);
  w.Add(ContentDatabase::kIndexEntry, index);
  w.Add("columns", EncodeAtlasPage(16, 16, px));
  std::string error;
  ASSERT_TRUE(w.Write(dir_ + "/" + ContentDatabase::kMainBundle, error)) << error;
  engine_->AddSystem(std::make_unique<ContentDatabase>(dir_));
  Screen::SetResolution(kWidth, kHeight, false);
  OrthoCamera().backgroundColor = {0, 0, 0, 1};
  // 16 pixels at 10 to the unit, over x 72..88 of the surface: a texel to two
  // pixels, so neighbouring columns meet between x 76 and x 78.
  SceneObject::Create("Columns").AddComponent<SpriteRenderer>().SetSprite(MakeSprite("columns", {16, 16}));
  // Counted from x 72, pixel 76 is column pixel 4, black, and 78 is pixel 6, white.
  auto contrast = [&] { return std::abs(Pixel(76, 60).r - Pixel(78, 60).r); };
  Draw(0, 0);
  ASSERT_EQ(Renderer().PageLevel(), 1);
  const int sharp = contrast();
  EXPECT_GT(sharp, 40) << Pixel(76, 60) << Pixel(78, 60);
  QualitySettings q = Screen::Settings().quality;
  q.textureQuality = 1;
  Screen::SetQuality(q);
  Draw(0, 0);
  EXPECT_EQ(Renderer().PageLevel(), 2);
  EXPECT_LT(contrast(), 30) << Pixel(76, 60) << Pixel(78, 60);
  // Low contrast alone would also pass for a page drawn all black. The mean of 0 and 255, near
  // 128, shows that the columns were averaged.
  EXPECT_NEAR(Pixel(76, 60).r, 128, 20);
  q.textureQuality = 0;
  Screen::SetQuality(q);
  Draw(0, 0);
  EXPECT_EQ(contrast(), sharp) << "back at the surface's own level";
}

}  // namespace
