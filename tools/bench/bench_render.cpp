/*
 * Times the renderer on a fixed, repeatable scene and divides its cost by that of one bare call
 * drawing matching quads, so the result depends less on the machine. The scene is built first,
 * then its quads are copied out as plain vertices, and both paths run untimed before the measured
 * frames. Each measured frame times the two back to back, so a slow spell on the machine tends to
 * hit both. The sprites, pages and movers are locals that the scene points into, so they have to
 * stay in place until the last frame is drawn.
 */
#include "bench_render.h"

#include <chrono>
#include <cstdlib>
#include <random>

#include "alloc_counter.h"
#include "engine/core/engine.h"
#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/gl_baseline.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "offscreen_display.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1280, kHeight = 720, kSprites = 600, kPage = 512;

// Fills the page with an 8 by 8 grid of 64-pixel tiles, one blob in each. The seed sets only the
// blue level: 60 for seed 1, 120 for seed 2.
std::vector<std::uint8_t> Page(std::uint32_t seed) {
  // Round blobs with soft edges, like packed art, premultiplied.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kPage) * kPage * 4);
  std::mt19937 rng(seed);
  for (int y = 0; y < kPage; ++y)
    for (int x = 0; x < kPage; ++x) {
      float cx = static_cast<float>(x % 64) - 31.5f, cy = static_cast<float>(y % 64) - 31.5f;
      // Opaque up to 27 pixels from the tile's centre and clear from 30 on; at 28.5 the alpha is
      // 0.5.
      float a = std::clamp((30.0f - std::sqrt(cx * cx + cy * cy)) / 3.0f, 0.0f, 1.0f);
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kPage + x) * 4];
      // At the last pixel, 511, this gives 128 + 127 = 255, so the colour still fits a byte.
      const int red = 128 + x / 4, green = 128 + y / 4;
      p[0] = static_cast<std::uint8_t>(a * static_cast<float>(red));
      p[1] = static_cast<std::uint8_t>(a * static_cast<float>(green));
      p[2] = static_cast<std::uint8_t>(a * static_cast<float>(seed * 60 % 255));
      p[3] = static_cast<std::uint8_t>(a * 255);
    }
  (void)rng;
  return px;
}

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void RenderBenchmarks(Report& report) {
  engine::Engine e;
  e.SetDrawing(false);
  // One sample a pixel: the figure is the drawing, not the surface's resolve.
  engine::QualitySettings quality = engine::Screen::Settings().quality;
  quality.antiAliasing = 0;
  engine::Screen::SetQuality(quality);
  const std::unique_ptr<engine::Display> display = OpenOffscreenDisplay("render bench", kWidth, kHeight);
  // Without an offscreen display no figures are added to the report.
  if (!display) return;
  engine::Screen::SetVSync(false);
  engine::Renderer& renderer = display->GetRenderer();
  std::vector<std::uint8_t> a = Page(1), b = Page(2);
  renderer.AddPage("a", kPage, kPage, a);
  renderer.AddPage("b", kPage, kPage, b);

  auto& camObject = engine::SceneObject::Create("Camera");
  camObject.SetPosition({0, 0, -10});
  auto& cam = camObject.AddComponent<engine::Camera>();
  cam.orthographic = true;
  // Half the view's height in units: 3.6, so a unit covers 100 pixels and the view spans 12.8 by
  // 7.2, the range the sprites are scattered over.
  cam.orthographicSize = kHeight / 200.0f;

  engine::Sprite backdrop;
  backdrop.page = "a";
  backdrop.size = {kWidth, kHeight};
  backdrop.uv = {0, 0, 1, 1};
  auto& back = engine::SceneObject::Create("Backdrop").AddComponent<engine::SpriteRenderer>();
  back.SetSprite(&backdrop);
  back.SetSortingOrder(-1);

  // Sized up front and never grown, since the sprite renderers are given pointers to its elements.
  std::vector<engine::Sprite> cuts(16);
  for (int i = 0; i < 16; ++i) {
    engine::Sprite& s = cuts[static_cast<std::size_t>(i)];
    s.page = i < 8 ? "a" : "b";
    // Cuts come from the top row of tiles: i = 3 and i = 11 both span u 0.375 to 0.5, on pages a
    // and b.
    float u = static_cast<float>(i % 8) * 64.0f / kPage;
    s.uv = {u, 0, u + 64.0f / kPage, 64.0f / kPage};
    s.size = {64, 64};
  }
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> xs(-6.4f, 6.4f), ys(-3.6f, 3.6f);
  std::vector<engine::SceneObject*> movers;
  for (int i = 0; i < kSprites; ++i) {
    auto& o = engine::SceneObject::Create("Sprite");
    o.SetPosition({xs(rng), ys(rng), 0});
    o.AddComponent<engine::SpriteRenderer>().SetSprite(&cuts[static_cast<std::size_t>(rng() % 16)]);
    movers.push_back(&o);
  }
  e.StepFixed();

  // The same quads, once, for the bare call: what the renderer wrote.
  std::vector<engine::SpriteVertex> quads;
  for (auto* s : engine::RenderList<engine::SpriteRenderer>::All()) {
    const engine::Sprite& sp = *s->GetSprite();
    engine::Vec3 p = s->Object().Position();
    engine::Vec2 h = sp.WorldSize() * 0.5f;
    // Four corners a sprite, from the bottom left round to the top left. The bottom corners take
    // uv.w because v grows downwards on the page.
    quads.push_back({p.x - h.x, p.y - h.y, 0, sp.uv.x, sp.uv.w, 0xffffffffu});
    quads.push_back({p.x + h.x, p.y - h.y, 0, sp.uv.z, sp.uv.w, 0xffffffffu});
    quads.push_back({p.x + h.x, p.y + h.y, 0, sp.uv.z, sp.uv.y, 0xffffffffu});
    quads.push_back({p.x - h.x, p.y + h.y, 0, sp.uv.x, sp.uv.y, 0xffffffffu});
  }
  engine::GlBaseline bare(kPage, kPage, a.data());
  engine::Mat4 vp = cam.ViewProjection();

  auto move = [&](int frame) {
    for (std::size_t i = 0; i < movers.size(); ++i) {
      engine::Vec3 p = movers[i]->LocalPosition();
      float t = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
      // Each step is 0.01 units, one pixel, in a direction that turns with the frame and differs
      // by index, so the sprites circle out of step instead of sliding together.
      movers[i]->SetLocalPosition({p.x + 0.01f * std::cos(t), p.y + 0.01f * std::sin(t), 0});
    }
  };
  for (int i = 0; i < 30; ++i) {
    move(i);
    renderer.Render();
    bare.Draw(vp, quads, kWidth, kHeight);
  }
  engine::GlBaseline::Finish();

  constexpr int kFrames = 200;
  double ours = 0, base = 0;
  std::uint64_t allocations = 0;
  for (int i = 0; i < kFrames; ++i) {
    move(i);
    // Read after the move, so neither the count nor the time includes moving the sprites.
    std::uint64_t before = AllocationCount();
    auto t0 = Clock::now();
    renderer.Render();
    // Finishing inside both timed spans charges each path for its own drawing, and keeps the
    // renderer's leftover work out of the bare call's time.
    engine::GlBaseline::Finish();
    auto t1 = Clock::now();
    allocations += AllocationCount() - before;
    bare.Draw(vp, quads, kWidth, kHeight);
    engine::GlBaseline::Finish();
    auto t2 = Clock::now();
    ours += Ms(t1 - t0);
    base += Ms(t2 - t1);
  }
  ours /= kFrames;
  base /= kFrames;
  report.Add({"draw: backdrop + 600 moving sprites, 2 atlases, 1280x720", ours, 5, "ms"});
  report.Add({"  the same quads in one bare call", base, 5, "ms"});
  // A ratio of the two means, not a mean of each frame's ratio: 1.2 ms against 1.0 ms gives 1.2.
  report.Add({"  ratio to the bare call", ours / base, 1.3, "x"});
  // Read after the loop, so it describes the last frame rather than an average.
  report.Add({"  draw calls", static_cast<double>(renderer.Stats().drawCalls), 5, ""});
  report.Add({"  allocations a frame", static_cast<double>(allocations) / kFrames, 0, ""});
}

}  // namespace bench
