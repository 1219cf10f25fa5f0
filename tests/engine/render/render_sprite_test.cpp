#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using testing_support::Near;
using testing_support::Rgba;

class RenderSprite : public testing_support::RenderTest {
 protected:
  SpriteRenderer& Put(const Sprite* s, Vec3 at, int order = 0, int layer = 0) {
    auto& o = SceneObject::Create("Sprite");
    o.SetPosition(at);
    o.SetLayer(layer);
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(s);
    r.SetSortingOrder(order);
    return r;
  }
};

TEST_F(RenderSprite, DrawsItsColourAtItsPlaceAndTint) {
  SolidPage("red", {255, 0, 0, 255});
  OrthoCamera();
  // 20 pixels at 10 to the unit: two units wide, centred at (2, 1).
  auto& r = Put(MakeSprite("red", {20, 20}), {2, 1, 0});
  int cx = kWidth / 2 + 20, cy = kHeight / 2 + 10;
  EXPECT_TRUE(Near(Draw(cx, cy), {255, 0, 0, 255})) << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 8, cy + 8), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(cx + 12, cy), {0, 0, 255, 255})) << "outside its right edge";
  EXPECT_TRUE(Near(Pixel(cx, cy - 12), {0, 0, 255, 255})) << "below its bottom edge";

  // Half transparent white over blue.
  r.SetColor({1, 1, 1, 0.5f});
  EXPECT_TRUE(Near(Draw(cx, cy), {128, 0, 128, 255})) << Pixel(cx, cy);
  // Pivot at the bottom left moves it up and right by half its size.
  r.SetColor({1, 1, 1, 1});
  const_cast<Sprite*>(r.GetSprite())->pivot = {0, 0};
  EXPECT_TRUE(Near(Draw(cx + 15, cy + 15), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(cx - 5, cy - 5), {0, 0, 255, 255}));
}

TEST_F(RenderSprite, APictureDrawnSmallShowsTheMeanOfItsPixels) {
  // Columns one pixel wide, black and white, on the left half and red on the
  // right: drawn at a quarter of its size, a level of its chain is sampled.
  constexpr int kSide = 64;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kSide + x) * 4];
      const std::uint8_t column = x % 2 ? 255 : 0;
      p[0] = x < kSide / 2 ? column : 255;
      p[1] = p[2] = x < kSide / 2 ? column : 0;
      p[3] = 255;
    }
  Renderer().AddPage("columns", kSide, kSide, px);
  OrthoCamera();
  // 64 pixels at 40 to the unit: 16 on the surface, over x 72..88.
  Put(MakeSprite("columns", {kSide, kSide}, 40), {0, 0, 0});
  EXPECT_TRUE(Near(Draw(75, 60), {128, 128, 128, 255}, 8)) << Pixel(75, 60);
  EXPECT_TRUE(Near(Pixel(85, 60), {255, 0, 0, 255}, 8)) << Pixel(85, 60);
}

TEST_F(RenderSprite, SortsByLayerThenOrderThenDistance) {
  SolidPage("red", {255, 0, 0, 255});
  SolidPage("green", {0, 255, 0, 255});
  OrthoCamera();
  const Sprite* red = MakeSprite("red", {40, 40});
  const Sprite* green = MakeSprite("green", {40, 40});
  struct Case {
    int redLayer, redOrder;
    float redZ;
    int greenLayer, greenOrder;
    float greenZ;
    bool redOnTop;
  } cases[] = {
      {0, 1, 0, 0, 0, 0, true},    // higher order on top
      {0, 0, 0, 0, 1, 0, false},   //
      {1, -5, 0, 0, 9, 0, true},   // the sorting layer wins over the order
      {0, 0, -1, 0, 0, 1, true},   // same order: the nearer one on top
      {0, 0, 2, 0, 0, -2, false},  //
  };
  auto& r = Put(red, {0, 0, 0});
  auto& g = Put(green, {0, 0, 0});
  for (const Case& c : cases) {
    r.SetSortingLayer(c.redLayer), r.SetSortingOrder(c.redOrder), r.Object().SetPosition({0, 0, c.redZ});
    g.SetSortingLayer(c.greenLayer), g.SetSortingOrder(c.greenOrder), g.Object().SetPosition({0, 0, c.greenZ});
    Rgba p = Draw(kWidth / 2, kHeight / 2);
    EXPECT_TRUE(Near(p, c.redOnTop ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}))
        << "case " << (&c - cases) << ": " << p;
  }
}

TEST_F(RenderSprite, CamerasDrawTheirViewportInDepthOrderAndOnlyTheirLayers) {
  SolidPage("red", {255, 0, 0, 255});
  auto& left = OrthoCamera("Left");
  left.viewportRect = {0, 0, 0.5f, 1};
  left.cullingMask = 1u << 0;
  auto& right = OrthoCamera("Right");
  right.viewportRect = {0.5f, 0, 0.5f, 1};
  right.cullingMask = 1u << 3;
  right.backgroundColor = {0, 0, 0, 1};
  // A camera over everything that clears only depth, drawn last.
  auto& overlay = OrthoCamera("Overlay");
  overlay.clearFlags = CameraClear::DepthOnly;
  overlay.cullingMask = 1u << 5;
  overlay.depth = 10;
  left.depth = 1, right.depth = 2;

  // 16 units wide; the left camera's centre is at x = 40 pixels.
  Put(MakeSprite("red", {300, 300}), {0, 0, 0}, 0, 3);
  Rgba l = Draw(40, 60), r = Pixel(120, 60);
  EXPECT_TRUE(Near(l, {0, 0, 255, 255})) << "layer 3 is hidden from the left camera: " << l;
  EXPECT_TRUE(Near(r, {255, 0, 0, 255})) << r;

  SolidPage("green", {0, 255, 0, 255});
  Put(MakeSprite("green", {20, 20}), {0, 0, 0}, 0, 5);
  EXPECT_TRUE(Near(Draw(80, 60), {0, 255, 0, 255})) << "the overlay draws last, over both";
  overlay.depth = 0;  // now first: the left camera's clear covers it
  EXPECT_TRUE(Near(Draw(78, 60), {0, 0, 255, 255})) << Pixel(78, 60);
}

TEST_F(RenderSprite, NineSlicesKeepCornersAndStretchTheMiddle) {
  // A 12 x 12 page: a 4-pixel red frame around green.
  std::vector<std::uint8_t> px(std::size_t{12} * 12 * 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) {
      bool frame = x < 4 || y < 4 || x >= 8 || y >= 8;
      std::uint8_t* p = &px[(static_cast<std::size_t>(y) * 12 + x) * 4];
      p[0] = frame ? 255 : 0, p[1] = frame ? 0 : 255, p[2] = 0, p[3] = 255;
    }
  Renderer().AddPage("frame", 12, 12, px);
  OrthoCamera();
  Sprite* s = const_cast<Sprite*>(MakeSprite("frame", {12, 12}, 1));
  s->border = {4, 4, 4, 4};
  auto& r = Put(s, {0, 0, 0});
  r.SetDrawMode(SpriteDrawMode::Sliced);
  // 16 x 10 units: the borders keep their 4 units, the middle stretches to 8 x 2.
  r.SetSize({16, 10});
  EXPECT_TRUE(Near(Draw(80, 60), {0, 255, 0, 255})) << Pixel(80, 60);
  EXPECT_TRUE(Near(Pixel(80 + 28, 60), {0, 255, 0, 255})) << "the middle reaches 40 pixels out";
  EXPECT_TRUE(Near(Pixel(80 + 45, 60), {255, 0, 0, 255})) << "right border";
  EXPECT_TRUE(Near(Pixel(80, 60 + 30), {255, 0, 0, 255})) << "top border";
  // Too small for its borders: they shrink to fit and the middle vanishes.
  r.SetSize({4, 4});
  EXPECT_TRUE(Near(Draw(80 + 15, 60), {255, 0, 0, 255}));
  EXPECT_TRUE(Near(Pixel(80 + 25, 60), {0, 0, 255, 255}));
}

}  // namespace
