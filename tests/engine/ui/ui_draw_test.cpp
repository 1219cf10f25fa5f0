/*
 * Draws small UI scenes onto a test surface and reads single pixels back to see where things land
 * and in what colour. The base fixture sets up a UI system of the surface's size and one canvas at
 * a pixel to the unit, so a widget's position is also its pixel offset from cx, cy, with y growing
 * upwards. Draw renders the scene and returns a pixel, while Pixel reads the picture already
 * rendered, so a changed widget needs a new Draw first. A derived fixture adds a font, and the
 * tests for cameras, world text and particles add orthographic cameras at ten pixels to the unit.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/content/database.h"
#include "engine/render/camera.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_support.h"
#include "engine/text/text_types.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/content_dir.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using namespace engine::ui;
using testing_support::Near;
using testing_support::Rgba;

// Also the colour expected wherever nothing has been drawn on the surface.
constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};

// Canvases of one pixel to the unit over the test surface, centred on it.
class UiDraw : public testing_support::RenderTest {
 protected:
  // The base SetUp has to come first, because engine_ is used right after it. Shared() is called
  // for its effect alone, its result being dropped. The UI system takes its screen size from the
  // callback, which ties the layout to the surface. The canvas is made last, once the system is in
  // place.
  void SetUp() override {
    RenderTest::SetUp();
    CanvasRenderer::Shared();
    engine_->AddSystem(std::make_unique<UiSystem>([] { return Vec2(kWidth, kHeight); }));
    canvas_ = &MakeCanvas("Canvas", 0);
  }
  // The canvas object gets no parent, so canvases are independent of each other and `order` alone
  // is set to tell them apart.
  SceneObject& MakeCanvas(const char* name, int order) {
    auto& o = SceneObject::Create(name);
    o.AddComponent<RectTransform>();
    o.AddComponent<Canvas>().sortingOrder = order;
    return o;
  }
  // A widget of `size` centred `pos` from its parent's centre.
  template <class T = Image>
  T& Widget(Vec2 pos, Vec2 size, SceneObject* parent = nullptr, const char* name = "Widget") {
    // A null parent means the fixture's own canvas. The component asked for is added last, when
    // the rect is already placed. sizeDelta equals the size just as long as the anchors coincide;
    // a test that stretches them has to read it as a difference from the parent's size.
    auto& o = SceneObject::Create(name, parent ? parent : canvas_);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    return o.AddComponent<T>();
  }
  // Centre of the surface.
  static constexpr int cx = kWidth / 2, cy = kHeight / 2;
  // Default parent of the widgets, null until SetUp has run. Tests that want nothing but a
  // camera's picture switch this object off.
  SceneObject* canvas_ = nullptr;
};

TEST_F(UiDraw, ImageFillsItsRectWithColourTimesTintAndSortsCanvasesByOrder) {
  SolidPage("white", {255, 255, 255, 255});
  auto& img = Widget({0, 0}, {40, 30});
  // The page is white, so the pixels show the image's colour unchanged. The rect reaches 20 pixels
  // to each side and 15 up and down: the samples at 18, 13 lie just inside, those at 22 and -17
  // just outside.
  img.sprite = MakeSprite("white", {8, 8});
  img.color = {1, 0, 0, 1};
  EXPECT_TRUE(Near(Draw(cx, cy), kRed)) << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 18, cy + 13), kRed));
  EXPECT_TRUE(Near(Pixel(cx + 22, cy), kBlack)) << "right of its rect";
  EXPECT_TRUE(Near(Pixel(cx, cy - 17), kBlack)) << "below its rect";

  img.tint = {1, 1, 1, 0.5f};
  // Half-transparent red over the black surface gives 255 x 0.5, about 128; the surface's own
  // alpha stays 255.
  EXPECT_TRUE(Near(Draw(cx, cy), {128, 0, 0, 255})) << Pixel(cx, cy);
  img.tint = {};

  // A canvas made later but ordered lower draws underneath.
  SceneObject& under = MakeCanvas("Under", -1);
  auto& green = Widget({0, 0}, {20, 20}, &under);
  green.color = {0, 1, 0, 1};
  EXPECT_TRUE(Near(Draw(cx, cy), kRed)) << Pixel(cx, cy);
  // The order is changed after a draw, so the next draw has to sort the canvases anew. The green
  // square lies wholly within the red one, so the centre tells which is on top.
  under.GetComponent<Canvas>()->sortingOrder = 1;
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 255, 0, 255})) << Pixel(cx, cy);
}

TEST_F(UiDraw, PreserveAspectFitsTheSpriteInsideTheRect) {
  SolidPage("white", {255, 255, 255, 255});
  auto& img = Widget({0, 0}, {60, 60});
  img.sprite = MakeSprite("white", {20, 10});  // twice as wide as high: 60 x 30
  img.preserveAspect = true;
  // Fitted to 60 x 30, the picture ends 15 pixels above the centre: 12 is inside it, and 20 is
  // outside although still within the 60 x 60 rect.
  EXPECT_TRUE(Near(Draw(cx, cy + 12), {255, 255, 255, 255})) << Pixel(cx, cy + 12);
  EXPECT_TRUE(Near(Pixel(cx, cy + 20), kBlack)) << "above the fitted picture";
  EXPECT_TRUE(Near(Pixel(cx + 28, cy), {255, 255, 255, 255})) << "it keeps the full width";
}

TEST_F(UiDraw, RawImageShowsThePartOfItsTextureItsUvRectNames) {
  // 8 x 8: the left half red, the right half green.
  std::vector<std::uint8_t> px(8 * 8 * 4);
  // i % 8 is the column, so columns 0 to 3 turn red and 4 to 7 green. Blue is never written and
  // keeps the 0 the vector was filled with.
  for (int i = 0; i < 64; ++i) {
    bool left = i % 8 < 4;
    px[i * 4] = left ? 255 : 0, px[i * 4 + 1] = left ? 0 : 255, px[i * 4 + 3] = 255;
  }
  Renderer().AddPage("halves", 8, 8, px);
  auto& raw = Widget<RawImage>({0, 0}, {40, 40});
  raw.texture = Renderer().PageTexture("halves");
  EXPECT_TRUE(Near(Draw(cx - 12, cy), kRed)) << Pixel(cx - 12, cy);
  EXPECT_TRUE(Near(Pixel(cx + 12, cy), {0, 255, 0, 255})) << Pixel(cx + 12, cy);
  // The rect is x, y, width and height in fractions of the texture. Starting at 0.5 and 0.5 wide,
  // it spreads the green half over the whole widget, so the left sample changes from red to green.
  raw.uvRect = {0.5f, 0, 0.5f, 1};  // the right half only
  EXPECT_TRUE(Near(Draw(cx - 12, cy), {0, 255, 0, 255})) << Pixel(cx - 12, cy);
  // Handle 0 stands for no texture; the widget is then a plain rectangle of its colour.
  raw.texture = 0;
  raw.color = {0, 0, 1, 1};
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 0, 255, 255})) << "without a texture, its colour";
}

TEST_F(UiDraw, SlicedImageKeepsItsBorderAtItsOwnSize) {
  // 8 x 8: a two-pixel green ring around blue.
  std::vector<std::uint8_t> px(8 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Two pixels on each side belong to the ring: indices 0, 1 and 6, 7 in either direction,
      // leaving a 4 x 4 blue middle.
      bool ring = x < 2 || y < 2 || x >= 6 || y >= 6;
      std::uint8_t* p = &px[static_cast<std::size_t>(y * 8 + x) * 4];
      p[0] = 0, p[1] = ring ? 255 : 0, p[2] = ring ? 0 : 255, p[3] = 255;
    }
  }
  Renderer().AddPage("ring", 8, 8, px);
  const Sprite* s = MakeSprite("ring", {8, 8}, 100);
  // MakeSprite hands back a const pointer, so the border is set through a cast. It must match the
  // two-pixel ring, or the slices would cut through the wrong colours.
  const_cast<Sprite*>(s)->border = {2, 2, 2, 2};
  auto& img = Widget({0, 0}, {80, 60});
  img.sprite = s;
  img.type = ImageType::Sliced;
  Rgba green{0, 255, 0, 255}, blue{0, 0, 255, 255};
  int left = cx - 40, bottom = cy - 30;
  // Simply stretched, the ring would be 2/8 of the rect: 20 pixels wide at the sides and 15 high
  // at the bottom. Sliced, it keeps its own size, so blue is already reached 10 pixels in from
  // either edge. The tolerance of 40 allows for blending near the colour change.
  EXPECT_TRUE(Near(Draw(left, cy), green, 40)) << Pixel(left, cy);
  EXPECT_TRUE(Near(Pixel(left + 10, cy), blue, 40)) << "a stretched picture would still be green here";
  EXPECT_TRUE(Near(Pixel(cx, bottom), green, 40)) << Pixel(cx, bottom);
  EXPECT_TRUE(Near(Pixel(cx, bottom + 10), blue, 40)) << Pixel(cx, bottom + 10);
  EXPECT_TRUE(Near(Pixel(cx, cy), blue)) << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 39, cy + 29), green, 40)) << "the top right corner";
}

TEST_F(UiDraw, FilledImagesShowTheirAmountFromTheirOrigin) {
  // One fill setting with two probes: a point the fill must cover and one it must leave empty.
  struct Case {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 filled, empty;  // offsets from the centre
  };
  // The rect reaches 30 pixels each way. Horizontal from origin 1 with 0.25 covers x 15 to 30, so
  // 25 is filled and 5 is empty. Vertical from origin 1 with 0.5 covers the upper half. Radial180
  // with 0.5 sweeps 90 of its 180 degrees, from the right edge up to the vertical through the
  // centre, so the point to the right is filled and its mirror image is not.
  const Case cases[] = {
      {FillMethod::Horizontal, 0, true, 0.5f, {-15, 0}, {15, 0}},
      {FillMethod::Horizontal, 1, true, 0.25f, {25, 0}, {5, 0}},
      {FillMethod::Vertical, 1, true, 0.5f, {0, 15}, {0, -15}},
      // From twelve o'clock round to three.
      {FillMethod::Radial360, 2, true, 0.25f, {12, 12}, {-12, 12}},
      {FillMethod::Radial360, 2, true, 0.25f, {12, 12}, {12, -12}},
      // From six o'clock anticlockwise to nine... is the other way: to three.
      {FillMethod::Radial360, 0, false, 0.25f, {12, -12}, {-12, -12}},
      {FillMethod::Radial360, 0, true, 0.75f, {12, 12}, {12, -12}},
      // Half of a half disc centred on the bottom edge, from the right.
      {FillMethod::Radial180, 0, false, 0.5f, {20, -10}, {-20, -10}},
      // A quarter from the bottom left corner, clockwise from its top edge: the upper triangle.
      {FillMethod::Radial90, 0, true, 0.5f, {-20, 20}, {20, -20}},
  };
  // One image without a sprite, hence plain white, serves all the cases; each pass sets all four
  // fill properties, so nothing carries over from the case before.
  auto& img = Widget({0, 0}, {60, 60});
  img.type = ImageType::Filled;
  for (const Case& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillClockwise = c.clockwise;
    img.fillAmount = c.amount;
    int fx = cx + static_cast<int>(c.filled.x), fy = cy + static_cast<int>(c.filled.y);
    int ex = cx + static_cast<int>(c.empty.x), ey = cy + static_cast<int>(c.empty.y);
    // A failing pixel alone would not tell which row of the table it came from, so the trace adds
    // the method and origin.
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
    EXPECT_TRUE(Near(Draw(fx, fy), {255, 255, 255, 255})) << Pixel(fx, fy);
    EXPECT_TRUE(Near(Pixel(ex, ey), kBlack)) << Pixel(ex, ey);
  }
  img.fillAmount = 0;
  EXPECT_TRUE(Near(Draw(cx + 10, cy + 10), kBlack));
}

TEST_F(UiDraw, MaskClipsWhatIsBelowItToItsRect) {
  auto& mask = Widget({0, 0}, {40, 40});
  mask.color = {0, 0, 1, 1};
  // The mask sits on the same object as its graphic and clips the children below it. The child is
  // 140 x 100, larger than the mask, so any edge seen inside that area is the mask's.
  auto& m = mask.Object().AddComponent<Mask>();
  auto& child = Widget({0, 0}, {140, 100}, &mask.Object());
  child.color = {1, 0, 0, 1};
  // Beside the mask, drawn after it: not clipped.
  auto& free = Widget({60, 0}, {20, 20});
  free.color = {0, 1, 0, 1};
  EXPECT_TRUE(Near(Draw(cx, cy), kRed)) << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 19, cy - 19), kRed));
  EXPECT_TRUE(Near(Pixel(cx + 25, cy), kBlack)) << "the child is cut at the mask's edge";
  EXPECT_TRUE(Near(Pixel(cx, cy + 30), kBlack));
  EXPECT_TRUE(Near(Pixel(cx + 60, cy), {0, 255, 0, 255})) << "a sibling after the mask is not clipped";

  // A nested mask clips to both rects.
  auto& inner = Widget({20, 20}, {40, 40}, &mask.Object());
  inner.Object().AddComponent<Mask>();
  inner.color = {1, 1, 0, 1};
  auto& deep = Widget({0, 0}, {200, 200}, &inner.Object());
  deep.color = {1, 0, 1, 1};
  // The inner mask spans 0 to 40 on both axes and the outer one -20 to 20, so what they share is 0
  // to 20. The point 10, 10 is in both; 25, 10 is in the inner one alone; -10, -10 is in the outer
  // one alone and shows the red child.
  EXPECT_TRUE(Near(Draw(cx + 10, cy + 10), {255, 0, 255, 255})) << Pixel(cx + 10, cy + 10);
  EXPECT_TRUE(Near(Pixel(cx + 25, cy + 10), kBlack)) << "outside the outer mask";
  EXPECT_TRUE(Near(Pixel(cx - 10, cy - 10), kRed)) << "outside the inner mask";
  // The inner mask also covers the point sampled next, 15 to the right of the centre, so it has to
  // go before the outer mask's own blue can be seen there.
  inner.Object().SetActive(false);

  // The mask's own graphic can be hidden while it still clips.
  child.Object().GetComponent<RectTransform>()->sizeDelta = {20, 20};
  EXPECT_TRUE(Near(Draw(cx + 15, cy), {0, 0, 255, 255})) << Pixel(cx + 15, cy);
  m.showMaskGraphic = false;
  EXPECT_TRUE(Near(Draw(cx + 15, cy), kBlack)) << Pixel(cx + 15, cy);
  EXPECT_TRUE(Near(Pixel(cx, cy), kRed));
}

// 8 x 8 white, opaque only where `keep` says (x, y from the top left).
template <class Keep>
void ShapePage(engine::Renderer& renderer, const char* name, Keep keep) {
  // Pixels that are not kept stay zero in all four channels, thus fully transparent; kept ones get
  // 255 in all four, thus opaque white.
  std::vector<std::uint8_t> px(8 * 8 * 4, 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (keep(x, y)) std::fill_n(&px[static_cast<std::size_t>(y * 8 + x) * 4], 4, std::uint8_t{255});
  renderer.AddPage(name, 8, 8, px);
}

TEST_F(UiDraw, AShapedMaskClipsByItsPicturesAlphaInsideOrOutside) {
  // On a 40 x 40 widget each picture pixel covers 5 x 5 surface pixels. "left" is therefore opaque
  // for x below 0 and "top" for y above 0, measured from the centre.
  ShapePage(Renderer(), "left", [](int x, int) { return x < 4; });
  ShapePage(Renderer(), "top", [](int, int y) { return y < 4; });
  auto& mask = Widget({0, 0}, {40, 40});
  mask.sprite = MakeSprite("left", {8, 8});
  auto& m = mask.Object().AddComponent<Mask>();
  // A threshold above 0 makes the picture's alpha the clip shape. The graphic itself is hidden so
  // that its white does not mix with the colours under test.
  m.alphaThreshold = 0.5f;
  m.showMaskGraphic = false;
  auto& child = Widget({0, 0}, {140, 100}, &mask.Object());
  child.color = {1, 0, 0, 1};
  // A nested shape clips to both pictures, and what follows it to the outer one again.
  auto& inner = Widget({0, 0}, {40, 40}, &mask.Object());
  inner.sprite = MakeSprite("top", {8, 8});
  auto& im = inner.Object().AddComponent<Mask>();
  im.alphaThreshold = 0.5f;
  im.showMaskGraphic = false;
  auto& deep = Widget({0, 0}, {140, 100}, &inner.Object());
  deep.color = {0, 1, 0, 1};
  // A stripe from y -8 to -2, below the inner mask's opaque half. Being a later sibling of the
  // inner mask, it shows whether the outer shape is in force again once the nested one has ended.
  auto& after = Widget({0, -5}, {140, 6}, &mask.Object());
  after.color = {0, 0, 1, 1};
  constexpr Rgba kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

  EXPECT_TRUE(Near(Draw(cx - 10, cy + 10), kGreen)) << "inside both shapes: " << Pixel(cx - 10, cy + 10);
  EXPECT_TRUE(Near(Pixel(cx + 10, cy + 10), kBlack)) << "inside the inner shape only";
  EXPECT_TRUE(Near(Pixel(cx - 10, cy - 5), kBlue)) << "drawn after the inner mask: the outer shape still clips";
  EXPECT_TRUE(Near(Pixel(cx + 10, cy - 5), kBlack)) << Pixel(cx + 10, cy - 5);
  EXPECT_TRUE(Near(Pixel(cx - 10, cy - 17), kRed)) << "the picture's opaque half, below the others";
  EXPECT_TRUE(Near(Pixel(cx + 10, cy - 17), kBlack)) << "its transparent half: " << Pixel(cx + 10, cy - 17);
  EXPECT_TRUE(Near(Pixel(cx - 30, cy), kBlack)) << "the rect still clips";

  // Inverted, only the rest of the rect shows; the inner shape follows suit.
  m.inverted = true;
  // The outer mask now passes the right half of its rect, and the inner one, not inverted itself,
  // still passes the top. So green moves to the upper right and red shows at the lower right.
  EXPECT_TRUE(Near(Draw(cx + 10, cy - 17), kRed)) << Pixel(cx + 10, cy - 17);
  EXPECT_TRUE(Near(Pixel(cx - 10, cy - 17), kBlack)) << Pixel(cx - 10, cy - 17);
  EXPECT_TRUE(Near(Pixel(cx + 10, cy + 10), kGreen)) << Pixel(cx + 10, cy + 10);
  EXPECT_TRUE(Near(Pixel(cx - 10, cy + 10), kBlack)) << Pixel(cx - 10, cy + 10);
  EXPECT_TRUE(Near(Pixel(cx + 30, cy), kBlack)) << "outside the rect nothing shows";

  // Without a threshold the mask is a rectangle again, its picture or not.
  m.alphaThreshold = 0;
  inner.Object().SetActive(false);
  EXPECT_TRUE(Near(Draw(cx + 10, cy - 17), kRed)) << Pixel(cx + 10, cy - 17);
  EXPECT_TRUE(Near(Pixel(cx - 10, cy - 17), kRed));
  EXPECT_TRUE(Near(Pixel(cx + 10, cy - 5), kBlue));
  EXPECT_TRUE(Near(Pixel(cx + 30, cy), kBlack));
}

TEST_F(UiDraw, AnInvertedMaskCutsAHoleWhereItsPictureMovesAndScales) {
  // A cover over the whole canvas with a round-ish hole that may shrink to nothing.
  ShapePage(Renderer(), "blob", [](int x, int y) { return (x - 3.5f) * (x - 3.5f) + (y - 3.5f) * (y - 3.5f) < 12; });
  // The blob keeps the middle 6 x 6 pixels less their four corners: at x = 1, y = 1 the sum is
  // 6.25 + 6.25 = 12.5, too much, while x = 1, y = 2 gives 8.5. On the 40 x 40 hole it thus
  // reaches 15 pixels from the centre, and a point 18 out is beyond it.
  SceneObject& screen = SceneObject::Create("Screen", canvas_);
  auto& rt = screen.AddComponent<RectTransform>();
  // Anchors at opposite corners and a zero sizeDelta make the rect exactly as large as the canvas,
  // whatever its size.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  auto& m = screen.AddComponent<Mask>();
  m.alphaThreshold = 0.5f;
  m.inverted = true;
  m.showMaskGraphic = false;
  auto& cover = Widget({0, 0}, {kWidth, kHeight}, &screen, "Cover");
  cover.color = {1, 0, 0, 1};
  auto& hole = Widget({30, 10}, {40, 40}, &screen, "Hole");
  hole.sprite = MakeSprite("blob", {8, 8});
  hole.color = {0, 1, 0, 1};
  // The mask's object has no graphic of its own; its shape comes from this other widget. The clip
  // therefore follows the position and scale of the hole, while the mask's rect stays the full
  // canvas.
  m.picture = &hole;

  EXPECT_TRUE(Near(Draw(cx + 30, cy + 10), kBlack)) << "through the hole: " << Pixel(cx + 30, cy + 10);
  EXPECT_TRUE(Near(Pixel(cx, cy), kRed)) << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 30 + 18, cy + 10 + 18), kRed)) << "a corner of the picture's rect is not in its shape";
  hole.Object().SetLocalScale({0, 0, 1});
  EXPECT_TRUE(Near(Draw(cx + 30, cy + 10), kRed)) << "a hole at scale 0 leaves the cover whole";
  // At scale 3 a picture pixel covers 15 surface pixels, so the hole reaches 45 from its centre.
  // The point at cx - 10 is 40 to its left and now falls inside; at scale 1, with a reach of 15,
  // it would not.
  hole.Object().SetLocalScale({3, 3, 1});
  EXPECT_TRUE(Near(Draw(cx + 30, cy + 10), kBlack));
  EXPECT_TRUE(Near(Pixel(cx - 10, cy + 10), kBlack)) << "grown, the hole opens wider";
  EXPECT_TRUE(Near(Pixel(5, 5), kRed));

  // Not inverted, the cover shows through the picture alone, which is drawn only when asked.
  m.inverted = false;
  hole.Object().SetLocalScale({1, 1, 1});
  EXPECT_TRUE(Near(Draw(cx + 30, cy + 10), kRed)) << Pixel(cx + 30, cy + 10);
  EXPECT_TRUE(Near(Pixel(cx, cy), kBlack));
  // The picture comes after the cover among the children, so once shown its green lies over the
  // cover's red.
  m.showMaskGraphic = true;
  EXPECT_TRUE(Near(Draw(cx + 30, cy + 10), {0, 255, 0, 255})) << Pixel(cx + 30, cy + 10);
}

TEST_F(UiDraw, CanvasGroupsFadeTheirSubtrees) {
  SceneObject& panel = SceneObject::Create("Panel", canvas_);
  panel.AddComponent<RectTransform>().sizeDelta = {100, 100};
  auto& outer = panel.AddComponent<CanvasGroup>();
  auto& img = Widget({0, 0}, {40, 40}, &panel);
  img.color = {1, 0, 0, 1};
  // This group is on the image's own object, so it fades that graphic itself and not just
  // children.
  auto& inner = img.Object().AddComponent<CanvasGroup>();
  struct Case {
    float outer, inner;
    bool ignoreParents;
    int red;
  };
  // Alphas multiply down the tree: 0.5 x 0.5 x 255 is about 64. In the fourth case the inner group
  // ignores its parents, so the outer 0.25 drops out and 0.5 x 255 leaves 128.
  for (Case c : {Case{1, 1, false, 255}, Case{0.5f, 1, false, 128}, Case{0.5f, 0.5f, false, 64},
                 Case{0.25f, 0.5f, true, 128}, Case{0, 1, false, 0}}) {
    outer.alpha = c.outer;
    inner.alpha = c.inner;
    inner.ignoreParentGroups = c.ignoreParents;
    EXPECT_TRUE(Near(Draw(cx, cy), {c.red, 0, 0, 255}, 3)) << c.outer << " " << c.inner << ": " << Pixel(cx, cy);
  }
}

// One still particle of `size`, born at its object.
anim::ParticleSystem& StillParticle(SceneObject& o, const Sprite* sprite, float size) {
  // Playing on awake is turned off so that the system starts at the explicit Play, after all
  // settings are made. With a rate of 0 the burst is the sole source of particles, and the
  // lifetime of 5 keeps its particle alive through the frames a test runs.
  auto& ps = o.AddComponent<anim::ParticleSystem>();
  ps.sprite = sprite;
  ps.SetPlayOnAwake(false);
  ps.SetLooping(false);
  ps.SetStartSpeed(0, 0);
  ps.SetStartSize(size, size);
  ps.SetLifetime(5, 5);
  ps.SetRate(0);
  ps.AddBurst(anim::ParticleBurst{0, 1, 1, 0.01f});
  ps.Play();
  return ps;
}

TEST_F(UiDraw, ParticlesDrawnOnACanvasShowAmongItsGraphicsAndFadeWithTheirGroup) {
  SolidPage("green", {0, 255, 0, 255});
  const Sprite* green = MakeSprite("green", {8, 8});
  OrthoCamera();
  Widget({0, 0}, {kWidth, kHeight}).color = {1, 0, 0, 1};
  // 10 units on an object of twice the canvas's scale: 20 pixels across.
  auto& sparks = Widget<CanvasGroup>({0, 0}, {10, 10}, nullptr, "Sparks");
  sparks.Object().SetLocalScale({2, 2, 1});
  anim::ParticleSystem& ps = StillParticle(sparks.Object(), green, 10);
  ps.drawOnCanvas = true;
  // The particle is born while frames run, not by Play alone. The count is asserted, since the
  // pixel checks below mean nothing without it.
  Frames(2);
  ASSERT_EQ(ps.ParticleCount(), 1u);
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 255, 0, 255})) << "over the cover before it: " << Pixel(cx, cy);
  // Size 10 at scale 2 gives 20 pixels, 10 to each side: 8 is inside, 13 outside. Without the
  // object's scale the particle would end at 5.
  EXPECT_TRUE(Near(Pixel(cx + 8, cy - 8), {0, 255, 0, 255})) << "at its object's scale";
  EXPECT_TRUE(Near(Pixel(cx + 13, cy), kRed)) << "outside the particle";
  sparks.alpha = 0.5f;
  // Half of the green over the red cover leaves about 128 of each.
  EXPECT_TRUE(Near(Draw(cx, cy), {128, 128, 0, 255})) << Pixel(cx, cy);
  sparks.alpha = 1;
  Widget({0, 0}, {6, 6}).color = {0, 0, 1, 1};
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 0, 255, 255})) << "a later sibling covers it: " << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 6, cy), {0, 255, 0, 255})) << Pixel(cx + 6, cy);

  // The cameras leave a canvas's systems to it.
  canvas_->SetActive(false);
  anim::ParticleSystem& loose = StillParticle(SceneObject::Create("Loose"), green, 2);
  for (bool onCanvas : {false, true}) {
    loose.drawOnCanvas = onCanvas;
    EXPECT_TRUE(Near(Draw(cx, cy), onCanvas ? Rgba{0, 0, 255, 255} : Rgba{0, 255, 0, 255})) << Pixel(cx, cy);
  }
}

TEST_F(UiDraw, GraphicsOfOnePageShareACallUnlessAnOverlapOrAMaskSeparatesThem) {
  SolidPage("red", {255, 0, 0, 255});
  SolidPage("green", {0, 255, 0, 255});
  const Sprite* a = MakeSprite("red", {8, 8});
  const Sprite* b = MakeSprite("green", {8, 8});
  // The widgets are 6 wide at steps of 7, so a gap of one pixel keeps neighbours from overlapping
  // and all twenty can share one call.
  for (int i = 0; i < 20; ++i)
    Widget({-70.0f + i * 7, 0}, {6, 6}).sprite = a;
  Draw(0, 0);
  EXPECT_EQ(CanvasRenderer::Shared().LastBatchCount(), 1u);
  EXPECT_EQ(Renderer().Stats().uiQuads, 20);
  // Apart from the rest, the other page's picture and one more red join their own kind.
  Widget({0, 30}, {10, 10}).sprite = b;
  // This red comes after the green but does not touch it: the green ends at x 5 and this one
  // starts at 15. Drawing it earlier, with the other reds, changes nothing in the picture, so the
  // count stays at two.
  Widget({20, 30}, {10, 10}).sprite = a;
  Draw(0, 0);
  EXPECT_EQ(CanvasRenderer::Shared().LastBatchCount(), 2u);
  // A red over the green must stay over it.
  Widget({0, 30}, {4, 4}).sprite = a;
  // The new red spans 2 pixels each way within the green's 5. Joined to the first red call it
  // would end up under the green, so it needs a third call. The sample at 4 is still green and
  // proves the green was drawn as well.
  EXPECT_TRUE(Near(Draw(cx, cy + 30), kRed)) << Pixel(cx, cy + 30);
  EXPECT_TRUE(Near(Pixel(cx + 4, cy + 30), {0, 255, 0, 255})) << Pixel(cx + 4, cy + 30);
  EXPECT_EQ(CanvasRenderer::Shared().LastBatchCount(), 3u);
  auto& m = Widget({0, -30}, {20, 20});
  m.sprite = a;
  m.Object().AddComponent<Mask>();
  Widget({0, 0}, {6, 6}, &m.Object()).sprite = a;
  Draw(0, 0);
  // The mask's own picture overlaps nothing and joins an existing red call; the child has the same
  // sprite but a different clip, so it alone adds one to the three.
  EXPECT_EQ(CanvasRenderer::Shared().LastBatchCount(), 4u) << "the clipped child runs on its own";
}

// A text drawn from the shared atlas with the game's Latin font.
class TextDraw : public UiDraw {
 protected:
  // The canvas from the base SetUp must exist before a text can be made. If no font is found, the
  // fatal assertion ends SetUp and the test body is not run. The asset is filled with nothing
  // here; registering it with the library is what links it to the font.
  void SetUp() override {
    UiDraw::SetUp();
    font_ = text_testing::LatinFont();
    ASSERT_TRUE(font_);
    text::FontLibrary::Current().Set(asset_, font_);
  }
  // A line of 80 px type in the middle of a 140 x 100 rect at the bottom left.
  Text& CentredText(const char* s) {
    auto& t = Widget<Text>({0, 0}, {140, 100});
    t.font = &asset_;
    t.text = s;
    t.fontSize = 80;
    t.horizontal = text::HorizontalAlign::Center;
    t.vertical = text::VerticalAlign::Middle;
    return t;
  }
  // Texts hold this asset's address, so it belongs to the fixture and outlives the test body.
  text::FontAsset asset_;
  std::shared_ptr<text::Font> font_;
};

TEST_F(TextDraw, GlyphsFillWhereTheLayoutSaysWithTheOutlineAround) {
  auto& t = CentredText("I");
  t.outline = true;
  text::TextOutlineStyle style;
  style.color = {0, 1, 0, 1};
  style.width = 0.06f;
  // The text takes the style's address, so the local must stay in scope for as long as the text is
  // drawn with it.
  t.outlineStyle = &style;
  Draw(0, 0);
  const text::TextLayout* layout = t.Layout();
  ASSERT_TRUE(layout && !layout->quads.empty());
  // The rect's bottom left on screen.
  const UiRect& r = t.Object().GetComponent<RectTransform>()->ScreenRect();
  // The ink box is measured from the rect's bottom left, so adding r.x and r.y turns it into
  // surface pixels. Taking the points from the layout keeps the test independent of the font's
  // exact metrics.
  int midX = static_cast<int>(r.x + (layout->ink.x0 + layout->ink.x1) / 2);
  int midY = static_cast<int>(r.y + (layout->ink.y0 + layout->ink.y1) / 2);
  int left = static_cast<int>(r.x + layout->ink.x0);
  // The width is a fraction of the type size: at size 80, 0.06 makes 4.8 pixels. The outline is
  // then probed 3 pixels left of the ink, within those 4.8, and the empty surface 8 pixels left of
  // it.
  float outlinePx = style.width * layout->size;
  EXPECT_TRUE(Near(Pixel(midX, midY), {255, 255, 255, 255}, 20)) << Pixel(midX, midY);
  int ox = left - static_cast<int>(outlinePx / 2) - 1;
  EXPECT_TRUE(Near(Pixel(ox, midY), {0, 255, 0, 255}, 60)) << "the outline: " << Pixel(ox, midY);
  EXPECT_TRUE(Near(Pixel(left - static_cast<int>(outlinePx) - 4, midY), kBlack, 10)) << "past the outline";
  EXPECT_TRUE(Near(Pixel(midX, static_cast<int>(r.y + layout->ink.y1) + 8), kBlack, 10)) << "above the glyph";

  // Colour and tags multiply; without an outline the edge is the fill's.
  t.outline = false;
  t.color = {1, 0, 0, 1};
  EXPECT_TRUE(Near(Draw(midX, midY), kRed, 20)) << Pixel(midX, midY);
  EXPECT_TRUE(Near(Pixel(ox, midY), kBlack, 30)) << Pixel(ox, midY);
  // Back to white first: the tag's blue is multiplied by the text's colour, and blue times red
  // would be black.
  t.color = {1, 1, 1, 1};
  t.text = "<color=#0000ff>I</color>";
  EXPECT_TRUE(Near(Draw(midX, midY), {0, 0, 255, 255}, 20)) << "a colour tag: " << Pixel(midX, midY);
}

TEST_F(TextDraw, GlyphsAddedLaterReachTheTexture) {
  auto& t = CentredText("l");
  // This draw puts the page on the renderer with just the first glyph in it, which is the state
  // the next one has to update.
  Draw(0, 0);
  // A new glyph lands on the page already uploaded; its new version is uploaded again.
  t.text = "W";
  Draw(0, 0);
  const text::TextLayout* layout = t.Layout();
  ASSERT_TRUE(layout && layout->quads.size() == 1);
  const UiRect& r = t.Object().GetComponent<RectTransform>()->ScreenRect();
  // The W's left stroke starts at its ink's top left.
  int x = static_cast<int>(r.x + layout->ink.x0 + 0.08f * layout->size);
  int y = static_cast<int>(r.y + layout->ink.y1 - 0.05f * layout->size);
  EXPECT_TRUE(Near(Pixel(x, y), {255, 255, 255, 255}, 40)) << Pixel(x, y);
}

TEST_F(TextDraw, GlyphPagesOutliveReleasedAtlasPages) {
  CentredText("I");
  const Rgba drawn = Draw(cx, cy);
  ASSERT_TRUE(Near(drawn, {255, 255, 255, 255}, 20)) << drawn;
  // Counted after the first draw, so the glyph page is already included. Each of the three new
  // pages then adds exactly one texture, and a glyph page made a second time would push the total
  // above three more.
  const std::size_t textures = Renderer().Backend().TextureCount();
  // Adding or giving back an atlas page makes sprites ask for their pages
  // again; the glyph page is neither made again nor lost, and still draws.
  for (int i = 0; i < 3; ++i) {
    SolidPage("page" + std::to_string(i), kRed);
    EXPECT_TRUE(Near(Draw(cx, cy), drawn, 20)) << Pixel(cx, cy);
  }
  EXPECT_EQ(Renderer().Backend().TextureCount(), textures + 3);
}

TEST_F(UiDraw, WorldSpaceCanvasesDrawThroughTheCamerasThatSeeThem) {
  Camera& camera = OrthoCamera();
  camera.backgroundColor = {0, 0, 0, 1};
  canvas_->SetActive(false);
  // 40 canvas units at a tenth of a unit each: 4 world units, 40 pixels, centred 3 units right.
  SceneObject& board = SceneObject::Create("Board");
  board.AddComponent<RectTransform>().sizeDelta = {40, 40};
  board.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
  board.SetPosition({3, 0, 0});
  board.SetLocalScale({0.1f, 0.1f, 1});
  // In canvas units the image spans 0 to 20 from the board's centre, which is 0 to 2 world units
  // or 0 to 20 pixels. With the board 30 pixels right of the centre, the image covers 30 to 50:
  // the sample at 40 is inside and the one at 20 is not.
  auto& img = Widget({10, 0}, {20, 40}, &board);  // its right half
  img.color = {1, 0, 0, 1};
  EXPECT_TRUE(Near(Draw(cx + 30 + 10, cy), kRed)) << Pixel(cx + 40, cy);
  EXPECT_TRUE(Near(Pixel(cx + 30 - 10, cy), kBlack)) << "the board's left half is empty";
  EXPECT_EQ(board.LocalPosition(), Vec3(3, 0, 0)) << "laying it out leaves it where it is";
  board.SetLayer(5);
  // Clearing bit 5 hides layer 5 from this camera and leaves every other layer visible.
  camera.cullingMask = ~(1u << 5);
  EXPECT_TRUE(Near(Draw(cx + 40, cy), kBlack)) << "a camera that does not see its layer";
}

TEST_F(UiDraw, CameraCanvasesAreLaidOutOnTheirCamerasViewport) {
  Camera& camera = OrthoCamera();
  camera.viewportRect = {0.5f, 0, 0.5f, 1};  // the right half: x 80..160
  canvas_->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
  canvas_->GetComponent<Canvas>()->worldCamera = Ref<Component>(&camera);
  auto& inset = Widget({0, 0}, {-20, -20});  // stretched, 10 pixels in from each edge
  auto& irt = *inset.Object().GetComponent<RectTransform>();
  // With the anchors at opposite corners, sizeDelta is added to the parent's size: the camera's
  // half is 80 wide, so 80 - 20 = 60, from x 90 to 150. Samples at 95 and 145 are inside, 85 and
  // 155 outside.
  irt.anchorMin = {0, 0};
  irt.anchorMax = {1, 1};
  inset.color = {1, 0, 0, 1};
  auto& centre = Widget({0, 0}, {10, 10});
  centre.color = {0, 1, 0, 1};
  EXPECT_TRUE(Near(Draw(120, cy), {0, 255, 0, 255})) << "the centre of the camera's half: " << Pixel(120, cy);
  EXPECT_TRUE(Near(Pixel(95, cy), kRed)) << Pixel(95, cy);
  EXPECT_TRUE(Near(Pixel(145, cy), kRed)) << Pixel(145, cy);
  // The camera's background colour is not set in this test, so these checks ask merely that the
  // inset's red is absent.
  EXPECT_FALSE(Near(Pixel(85, cy), kRed)) << "inside the camera, outside the inset";
  EXPECT_FALSE(Near(Pixel(155, cy), kRed)) << "inside the camera, outside the inset";
  EXPECT_FALSE(Near(Pixel(40, cy), kRed)) << "outside the camera";
  const UiRect& r = irt.ScreenRect();
  EXPECT_FLOAT_EQ(r.x, 90);
  EXPECT_FLOAT_EQ(r.width, 60);
  // The ray takes surface coordinates, not ones relative to the viewport. At x 100 it hits the
  // inset but misses the centre widget, which spans 115 to 125.
  EXPECT_EQ(RaycastUi({100, static_cast<float>(cy)}), &inset.Object());
}

TEST_F(UiDraw, ACameraCanvasIsPartOfItsCamerasPictureUnderTheCamerasAbove) {
  SolidPage("white", {255, 255, 255, 255});
  Camera& camera = OrthoCamera();
  auto* canvas = canvas_->GetComponent<Canvas>();
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ref<Component>(&camera);
  auto& board = Widget({0, 0}, {40, 40});
  board.color = {1, 0, 0, 1};
  // A camera drawn after it, clearing only depth, showing one layer.
  Camera& above = OrthoCamera("Above");
  // The higher depth makes this camera draw second, and clearing depth alone keeps the first
  // camera's colours beneath it. The two culling masks are complements, so the flyer on layer 5
  // appears through this camera and not through the first.
  above.depth = 1;
  above.clearFlags = CameraClear::DepthOnly;
  above.cullingMask = 1u << 5;
  camera.cullingMask = ~(1u << 5);
  SceneObject& flyer = SceneObject::Create("Flyer");
  flyer.SetLayer(5);
  flyer.SetPosition({-1, 0, 0});
  flyer.AddComponent<SpriteRenderer>().SetSprite(MakeSprite("white", {20, 20}));
  // The board reaches 20 pixels each way. The point 15 to the right has the board alone; the one
  // 18 to the left has the flyer over it.
  EXPECT_TRUE(Near(Draw(cx + 15, cy), kRed)) << "the canvas over its own camera: " << Pixel(cx + 15, cy);
  EXPECT_TRUE(Near(Pixel(cx - 18, cy), {255, 255, 255, 255})) << "the later camera over the canvas";
  // An overlay canvas still covers every camera.
  SceneObject& top = MakeCanvas("Top", -5);
  // Order -5 is below the other canvas's 0, yet the square shows: an overlay is drawn after all
  // cameras, and the order does not move it beneath a canvas that belongs to one.
  Widget({-10, 0}, {10, 10}, &top).color = {0, 1, 0, 1};
  EXPECT_TRUE(Near(Draw(cx - 10, cy), {0, 255, 0, 255})) << Pixel(cx - 10, cy);
  // Without its camera the canvas is an overlay again, over the other camera.
  camera.Object().SetActive(false);
  // The point 18 to the left is clear of the green square, which covers -15 to -5. It was the
  // flyer's white before and turns red, because the board is now drawn over the remaining camera.
  EXPECT_TRUE(Near(Draw(cx - 18, cy), kRed)) << Pixel(cx - 18, cy);
}

TEST_F(UiDraw, ShippedFontsComeFromTheFontBundle) {
  // This test uses the plain fixture, so no font is registered by hand and the glyph has to come
  // from the loaded asset. The types are registered before the database loads anything.
  RegisterTextTypes();
  auto& db = engine_->AddSystem(std::make_unique<ContentDatabase>(testing_support::ContentDir()));
  const auto* asset = db.Load<text::FontAsset>("Fonts/MPlus1ExtraBold");
  ASSERT_TRUE(asset);
  auto& t = Widget<Text>({0, 0}, {140, 100});
  t.font = asset;
  t.text = "I";
  t.fontSize = 80;
  t.horizontal = text::HorizontalAlign::Center;
  t.vertical = text::VerticalAlign::Middle;
  Draw(0, 0);
  ASSERT_TRUE(t.Layout() && t.Layout()->quads.size() == 1);
  const UiRect& r = t.Object().GetComponent<RectTransform>()->ScreenRect();
  const text::TextRect& ink = t.Layout()->ink;
  int x = static_cast<int>(r.x + (ink.x0 + ink.x1) / 2), y = static_cast<int>(r.y + (ink.y0 + ink.y1) / 2);
  EXPECT_TRUE(Near(Pixel(x, y), {255, 255, 255, 255}, 20)) << Pixel(x, y);
}

TEST_F(TextDraw, WorldTextDrawsThroughItsCamera) {
  // The black background is set explicitly because a later check expects black beside the glyph,
  // where the camera's clear colour shows.
  OrthoCamera().backgroundColor = {0, 0, 0, 1};
  auto& o = SceneObject::Create("Label");
  auto& t = o.AddComponent<TextMesh>();
  t.font = &asset_;
  t.text = "I";
  t.fontSize = 6;  // world units: 60 pixels at 10 to the unit
  t.size = {10, 8};
  t.horizontal = text::HorizontalAlign::Center;
  t.vertical = text::VerticalAlign::Middle;
  t.color = {0, 1, 0, 1};
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 255, 0, 255}, 30)) << Pixel(cx, cy);
  EXPECT_TRUE(Near(Pixel(cx + 25, cy), kBlack, 10)) << Pixel(cx + 25, cy);
  // Five world units at ten pixels each move the glyph 50 pixels, so the sample moves with it.
  o.SetPosition({5, 0, 0});
  EXPECT_TRUE(Near(Draw(cx + 50, cy), {0, 255, 0, 255}, 30)) << Pixel(cx + 50, cy);
}

TEST_F(TextDraw, WorldTextsDrawInTheirSortingOrder) {
  OrthoCamera().backgroundColor = {0, 0, 0, 1};
  // Both labels share place, size and letter, so their strokes coincide at the centre and the
  // colour there tells which was drawn last.
  auto label = [&](const char* name, Color color) -> TextMesh& {
    auto& t = SceneObject::Create(name).AddComponent<TextMesh>();
    t.font = &asset_;
    t.text = "I";
    t.fontSize = 6;
    t.size = {10, 8};
    t.horizontal = text::HorizontalAlign::Center;
    t.vertical = text::VerticalAlign::Middle;
    t.color = color;
    return t;
  };
  TextMesh& front = label("Front", {1, 0, 0, 1});
  label("Back", {0, 1, 0, 1});
  EXPECT_TRUE(Near(Draw(cx, cy), {0, 255, 0, 255}, 30)) << "equal orders: the later one on top " << Pixel(cx, cy);
  // The label made first gets the higher order, so creation order and sorting order now disagree
  // and the result shows that the sorting order wins.
  front.sortingOrder = 1;
  EXPECT_TRUE(Near(Draw(cx, cy), {255, 0, 0, 255}, 30)) << "the higher order on top " << Pixel(cx, cy);
}

}  // namespace
