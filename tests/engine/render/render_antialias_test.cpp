// Anti-aliasing follows the quality setting from one frame to the next in the
// same window: a slanted edge is stepped with one sample a pixel and shaded
// with several, and the colour grade still reads the frame it is drawn over.
// With SPROUT_LOOK_DIR naming a folder the edge is drawn there in both looks.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/color_grading_volume.h"
#include "engine/render/png_writer.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "support/render_fixture.h"

namespace {
using namespace engine;
using testing_support::Near;
using testing_support::Rgba;

class RenderAntiAliasing : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // The window keeps the test's size whatever the settings ask of it.
    Screen::SetHost(nullptr);
  }
  static void Samples(int samples) {
    QualitySettings q = Screen::Settings().quality;
    q.antiAliasing = samples;
    Screen::SetQuality(q);
  }
  // A white square turned by 30 degrees over the camera's blue.
  void SlantedSquare() {
    SolidPage("white", {255, 255, 255, 255});
    OrthoCamera();
    auto& o = SceneObject::Create("Square");
    o.SetLocalEuler({0, 0, 30});
    o.AddComponent<SpriteRenderer>().SetSprite(MakeSprite("white", {60, 60}));
  }
  // Pixels that are neither the square's white nor the background's blue:
  // the shades between them along the square's edges.
  int Shaded(const std::string& picture = "") {
    const std::vector<std::uint8_t> px = DrawnFrame();
    if (const char* dir = std::getenv("SPROUT_LOOK_DIR"); dir && !picture.empty()) {
      EXPECT_TRUE(WritePng(std::string(dir) + "/" + picture, kWidth, kHeight, px));
    }
    int shaded = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
      const Rgba c{px[i], px[i + 1], px[i + 2], px[i + 3]};
      if (!Near(c, {255, 255, 255, 255}, 8) && !Near(c, {0, 0, 255, 255}, 8)) ++shaded;
    }
    return shaded;
  }
};

TEST_F(RenderAntiAliasing, TheSampleCountFollowsTheSettingFrameByFrame) {
  SlantedSquare();
  // Each change reaches the next frame, in either direction, with no new window.
  int last = 0;
  for (int asked : {0, 2, 4, 8, 0, 4}) {
    SCOPED_TRACE(asked);
    Samples(asked);
    Shaded();
    if (asked == 0) {
      EXPECT_EQ(Renderer().SampleCount(), 0);
      continue;
    }
    // A device that offers fewer gives its most; none gives fewer as more are asked.
    EXPECT_GE(Renderer().SampleCount(), 2);
    if (asked > 2 && last > 0) {
      EXPECT_GE(Renderer().SampleCount(), last);
    }
    last = Renderer().SampleCount();
  }
}

TEST_F(RenderAntiAliasing, ASlantedEdgeIsSteppedWithoutAndShadedWith) {
  SlantedSquare();
  Samples(0);
  const int stepped = Shaded("edge_aliased.png");
  Samples(4);
  const int shaded = Shaded("edge_antialiased.png");
  EXPECT_EQ(stepped, 0) << "one sample a pixel leaves no shade between the square and the background";
  // The square's four edges are about 240 pixels long; most of the pixels they
  // cross are partly covered.
  EXPECT_GT(shaded, 120);
  // The square keeps its place and colour: the centre is white, a corner of the frame blue.
  EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight / 2), {255, 255, 255, 255})) << Pixel(kWidth / 2, kHeight / 2);
  EXPECT_TRUE(Near(Pixel(2, 2), {0, 0, 255, 255})) << Pixel(2, 2);
  Samples(0);
  EXPECT_EQ(Shaded("edge_aliased_again.png"), 0) << "turned off, the edge is stepped again";
}

TEST_F(RenderAntiAliasing, TheColourGradeReadsTheMultisampledFrame) {
  SlantedSquare();
  auto& volume = SceneObject::Create("Grade").AddComponent<ColorGradingVolume>();
  volume.SetGlobal(true);
  volume.SetSaturation(0);  // grey
  Samples(4);
  Shaded("edge_graded.png");
  const Rgba centre = Pixel(kWidth / 2, kHeight / 2), corner = Pixel(2, 2);
  EXPECT_TRUE(Near(centre, {255, 255, 255, 255})) << centre;
  // Blue made grey: all three channels alike, and no longer blue.
  EXPECT_LE(std::abs(corner.r - corner.b), 6) << corner;
  EXPECT_LE(std::abs(corner.g - corner.b), 6) << corner;
}

}  // namespace
