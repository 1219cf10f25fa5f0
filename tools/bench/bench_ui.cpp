/*
 * Builds a menu canvas from scene objects, draws it repeatedly and reports the time, draw calls,
 * quads and allocations. The engine's own drawing is switched off, so StepFixed advances the scene
 * and the bench calls Render itself, which lets it measure drawing apart from the update. The
 * images and texts hold pointers to one local sprite and one local font, so both must stay alive
 * through the last frame.
 */
#include "bench_ui.h"

#include <chrono>
#include <cstdlib>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/platform/display.h"
#include "engine/render/gl_baseline.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "offscreen_display.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;
using namespace engine::ui;

SceneObject& Rect(SceneObject& parent, Vec2 pos, Vec2 size) {
  SceneObject& o = SceneObject::Create("Rect", &parent);
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return o;
}

}  // namespace

void UiBenchmarks(Report& report) {
  Engine e;
  e.SetDrawing(false);
  const std::unique_ptr<Display> display = OpenOffscreenDisplay("ui bench", 1280, 720);
  // Where no window opens, the group adds no rows.
  if (!display) return;
  // Waiting for the screen's refresh would otherwise count as drawing time.
  Screen::SetVSync(false);
  Renderer& renderer = display->GetRenderer();
  CanvasRenderer::Shared();
  e.AddSystem(std::make_unique<UiSystem>([] { return Vec2(1280, 720); }));
  text::FontAsset font;
  text::FontLibrary::Current().Set(font, text::Font::FromFile("/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf"));

  // One page of icons, as a menu's atlas.
  std::vector<std::uint8_t> px(std::size_t{64} * 64 * 4, 255);
  renderer.AddPage("icons", 64, 64, px);
  Sprite icon;
  icon.page = "icons";
  icon.size = {64, 64};
  icon.border = {16, 16, 16, 16};

  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<RectTransform>();
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<CanvasScaler>();
  SceneObject& panel = Rect(canvas, {0, 0}, {1400, 900});
  auto& panelImage = panel.AddComponent<Image>();
  panelImage.sprite = &icon;
  panelImage.type = ImageType::Sliced;
  // The text gets a rectangle as large as its parent's, so `parent` needs a RectTransform that
  // already has its size.
  auto title = [&](SceneObject& parent, const char* s, float size) {
    auto& t = Rect(parent, {0, 0}, parent.GetComponent<RectTransform>()->sizeDelta).AddComponent<Text>();
    t.font = &font;
    t.text = s;
    t.fontSize = size;
    t.outline = true;
    t.horizontal = text::HorizontalAlign::Center;
    t.vertical = text::VerticalAlign::Middle;
  };
  title(Rect(panel, {0, 360}, {1200, 120}), "Choose a stage", 72);
  SceneObject& gauge = Rect(panel, {-200, 240}, {700, 50});
  auto& fill = gauge.AddComponent<Image>();
  fill.sprite = &icon;
  fill.type = ImageType::Filled;
  fill.fillAmount = 0.6f;
  auto& timer = Rect(panel, {400, 240}, {100, 100}).AddComponent<Image>();
  timer.sprite = &icon;
  timer.type = ImageType::Filled;
  timer.fillMethod = FillMethod::Radial360;
  timer.fillAmount = 0.7f;
  SceneObject& list = Rect(panel, {0, -40}, {1200, 420});
  list.AddComponent<Mask>();
  list.AddComponent<Image>().sprite = &icon;
  for (int i = 0; i < 24; ++i) {
    // Eight columns and three rows at steps of 140, which leaves 20 between cells of 120. Cell 10
    // is column 2, row 1, and lands at x = -500 + 280 = -220, y = 140 - 140 = 0.
    const int column = i % 8, row = i / 8;
    SceneObject& cell =
        Rect(list, {-500.0f + static_cast<float>(column * 140), 140.0f - static_cast<float>(row * 140)}, {120, 120});
    auto& img = cell.AddComponent<Image>();
    img.sprite = &icon;
    img.type = ImageType::Sliced;
  }
  for (int i = 0; i < 3; ++i) {
    SceneObject& b = Rect(panel, {-400.0f + static_cast<float>(i * 400), -360}, {340, 110});
    auto& img = b.AddComponent<Image>();
    img.sprite = &icon;
    img.type = ImageType::Sliced;
    title(b, i == 0 ? "Back" : i == 1 ? "Options" : "Play", 44);
  }

  // Ten unmeasured frames let first-use work happen before the clock and the allocation count
  // start.
  for (int i = 0; i < 10; ++i) {
    e.StepFixed();
    renderer.Render();
  }
  constexpr int kFrames = 200;
  std::uint64_t allocations = 0;
  double ms = 0;
  for (int i = 0; i < kFrames; ++i) {
    // The radial fill runs from 0.5 to just under 1 and starts over after 60 frames (0.75 at i =
    // 30), so the canvas is not the same from one frame to the next.
    timer.fillAmount = 0.5f + 0.5f * static_cast<float>(i % 60) / 60;
    e.StepFixed();
    // The update has run by now, so both figures cover Render and Finish alone.
    std::uint64_t before = AllocationCount();
    auto t0 = Clock::now();
    renderer.Render();
    GlBaseline::Finish();
    ms += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    allocations += AllocationCount() - before;
  }
  // Panels, 24 icons in a mask, fills and four outlined texts: held to the
  // budget of the sprite scene on the same surface.
  report.Add({"draw: a menu canvas, 1280x720", ms / kFrames, 5, "ms"});
  // The counts are read once, after the loop, and describe the last frame drawn; time and
  // allocations are means over the 200 frames.
  report.Add({"  draw calls", static_cast<double>(renderer.Stats().drawCalls), 5, ""});
  report.Add({"  quads", static_cast<double>(renderer.Stats().uiQuads), 1000, ""});
  report.Add({"  allocations a frame", static_cast<double>(allocations) / kFrames, 0, ""});
}

}  // namespace bench
