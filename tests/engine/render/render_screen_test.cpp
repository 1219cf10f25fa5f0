/*
 * Checks that display requests pass through the static Screen to a registered host, that sizes and
 * quality values out of range are brought back into it, and that orientation follows the surface's
 * width and height. Screen's state outlives a test, so both tests end with a reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/screen.h"

namespace {
using namespace engine;

struct RecordingHost : ScreenHost {
  std::vector<DisplaySettings> applied;
  void ApplyDisplaySettings(const DisplaySettings& s) override { applied.push_back(s); }
};

TEST(RenderScreen, SettingsReachTheWindowAndStayInRange) {
  Screen::Reset();
  RecordingHost host;
  Screen::SetHost(&host);
  Screen::SetResolution(1280, 720, true);
  // A count of one also shows that registering the host sent it nothing.
  ASSERT_EQ(host.applied.size(), 1u);
  EXPECT_EQ(host.applied[0].width, 1280);
  EXPECT_TRUE(host.applied[0].fullScreen);
  Screen::SetResolution(0, -5, false);  // a broken saved size
  EXPECT_EQ(Screen::Settings().width, 1);
  EXPECT_EQ(Screen::Settings().height, 1);

  QualitySettings q = QualitySettings::Preset(QualityLevel::High);
  q.textureQuality = 9;
  q.shadowResolution = -3;
  Screen::SetQuality(q);
  // The 9 comes down to 2 and the -3 up to 0, while softParticles keeps the preset's value.
  EXPECT_EQ(Screen::Settings().quality.textureQuality, 2);
  EXPECT_EQ(Screen::Settings().quality.shadowResolution, 0);
  EXPECT_TRUE(Screen::Settings().quality.softParticles);
  EXPECT_NE(QualitySettings::Preset(QualityLevel::Low), QualitySettings::Preset(QualityLevel::High));

  // A surface with no usable density still reports one.
  Screen::SetSurface(800, 600, 0);
  EXPECT_GT(Screen::Dpi(), 1);
  EXPECT_EQ(Screen::Width(), 800);
  Screen::Reset();
}

}  // namespace

namespace {

TEST(RenderScreen, OrientationFollowsTheSurfacesShape) {
  struct Case {
    int width, height;
    ScreenOrientation orientation;
  } cases[] = {{1920, 1080, ScreenOrientation::Landscape},
               {1080, 1920, ScreenOrientation::Portrait},
               {800, 800, ScreenOrientation::Landscape},
               {1, 2, ScreenOrientation::Portrait}};
  // A square counts as landscape; portrait needs a height above the width, even at 1 x 2.
  for (const Case& c : cases) {
    Screen::SetSurface(c.width, c.height, 96);
    EXPECT_EQ(Screen::Orientation(), c.orientation) << c.width << "x" << c.height;
  }
  Screen::Reset();
}

}  // namespace
