#pragma once
// A real OpenGL ES window, hidden, for tests that read back what was drawn,
// and small makers of pages, sprites and cameras in code.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/display.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace testing_support {

struct Rgba {
  int r, g, b, a;
};

class RenderTest : public EngineTest {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  void SetUp() override {
    EngineTest::SetUp();
    engine::Screen::Reset();
    display_ = std::make_unique<engine::Display>(engine::DisplayOptions{"test", kWidth, kHeight, true});
  }
  void TearDown() override {
    sprites_.clear();
    engine_.reset();
    display_.reset();
    engine::Screen::Reset();
    EngineTest::TearDown();
  }

  engine::Renderer& Renderer() { return display_->GetRenderer(); }

  // A page of one colour, 8 x 8 pixels (premultiplied by the caller).
  void SolidPage(const std::string& name, Rgba c) {
    std::vector<std::uint8_t> px(8 * 8 * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
      px[i] = static_cast<std::uint8_t>(c.r), px[i + 1] = static_cast<std::uint8_t>(c.g);
      px[i + 2] = static_cast<std::uint8_t>(c.b), px[i + 3] = static_cast<std::uint8_t>(c.a);
    }
    Renderer().AddPage(name, 8, 8, px);
  }
  const engine::Sprite* MakeSprite(const std::string& page, engine::Vec2 pixels, float ppu = 10) {
    auto s = std::make_unique<engine::Sprite>();
    s->page = page;
    s->size = pixels;
    s->pixelsPerUnit = ppu;
    sprites_.push_back(std::move(s));
    return sprites_.back().get();
  }
  // An orthographic camera looking along +z with 10 pixels to the unit.
  engine::Camera& OrthoCamera(const std::string& name = "Camera") {
    auto& o = engine::SceneObject::Create(name);
    o.SetPosition({0, 0, -10});
    auto& c = o.AddComponent<engine::Camera>();
    c.orthographic = true;
    c.orthographicSize = kHeight / 20.0f;
    c.backgroundColor = {0, 0, 1, 1};
    return c;
  }
  // What the surface shows, rows from the bottom.
  std::vector<std::uint8_t> Pixels() {
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(Renderer().ReadPixels(px));
    return px;
  }
  // Draws a frame and reads it back.
  std::vector<std::uint8_t> DrawnFrame() {
    Frames(1);
    Renderer().Render();
    return Pixels();
  }
  Rgba Draw(int x, int y) {
    Frames(1);
    Renderer().Render();
    return Pixel(x, y);
  }
  Rgba Pixel(int x, int y) {
    const std::vector<std::uint8_t> px = Pixels();
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  std::unique_ptr<engine::Display> display_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;
};

inline bool Near(Rgba a, Rgba b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
inline std::ostream& operator<<(std::ostream& o, Rgba c) {
  return o << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace testing_support
