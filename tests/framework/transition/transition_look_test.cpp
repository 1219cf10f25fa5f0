/*
 * Checks screen transitions by comparing pictures rather than by reading their inner state. The
 * fixture brings up a scene and keeps one picture of it uncovered; each test then starts a fade,
 * lets a fraction of its length pass, takes another picture and measures how much of it still
 * matches the first. Callbacks and the finished flag are checked beside the pictures, so a cover
 * that looks right but reports its end too early fails as well. The comparisons rely on the scene
 * behind looking the same for the whole test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "framework/stage/display/score/game_score_view.h"
#include "framework/transition/transition_timeline.h"
#include "framework/transition/transition_wipe.h"
#include "framework/transition_screen.h"
#include "support/shipped_look_fixture.h"

// The transition screen of the persistent scene, drawn with the shipped
// content over a development scene of the field: the wipe with each of its
// masks and the leaf sweep of the timeline style, each run to its end. With
// SPROUT_LOOK_PICTURES naming a folder the frames are written there.

namespace {
using namespace CorvatApp;
using Type = TransitionScreen::TransitionType;

class TransitionLook : public testing_support::ShippedLookTest {
 protected:
  TransitionLook() : ShippedLookTest("transition", 1280, 720) {}
  void SetUp() override {
    ShippedLookTest::SetUp();
    AddUi();
    AddSilentAudio();
    BootCommon();
    World().LoadSceneAsync("PanelsAndScore");
    // The scene loads asynchronously, so frames run until its score view exists. The limit of 60
    // keeps a failed load from hanging the test.
    for (int i = 0; i < 60 && !World().FindObjectOfType<Harvest::GameScoreView>(); ++i)
      Frames(1);
    Frames(2);
    screen_ = TransitionScreen::Instance();
    ASSERT_NE(screen_, nullptr);
    // Must be taken before any transition starts, since every later comparison is made against it.
    backdrop_ = Shot("transition_0_backdrop");
    ASSERT_FALSE(backdrop_.empty());
  }

  struct Px {
    int r, g, b;
  };
  // Pixels are four bytes each, row after row, and the fourth byte is ignored. At width 1280,
  // point (20, 20) starts at byte (20 * 1280 + 20) * 4 = 102480.
  static Px At(const std::vector<std::uint8_t>& px, int width, int x, int y) {
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2]};
  }
  // Whether a point of the frame shows the scene behind the transition.
  bool ShowsBackdrop(const std::vector<std::uint8_t>& frame, int x, int y) const {
    Px a = At(frame, width_, x, y), b = At(backdrop_, width_, x, y);
    // The differences of the three channels are summed, so 4 + 4 + 4 still counts as the scene
    // while 13 in a single channel does not.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 12;
  }
  // The share of a grid of points over the frame that show the scene.
  float BackdropShare(const std::vector<std::uint8_t>& frame) const {
    // A 1280 by 720 frame gives 32 columns and 18 rows, 576 points. A share below 0.01 therefore
    // allows at most 5 points showing the scene, and one above 0.99 needs at least 571.
    int shown = 0, all = 0;
    for (int y = 20; y < height_; y += 40)
      for (int x = 20; x < width_; x += 40, ++all)
        shown += ShowsBackdrop(frame, x, y);
    return static_cast<float>(shown) / all;
  }

  TransitionScreen* screen_ = nullptr;
  std::vector<std::uint8_t> backdrop_;
};

TEST_F(TransitionLook, TheWipeClosesItsMaskOntoAPointAndOpensItAgainWithEachShape) {
  TransitionWipe* wipe = screen_->Wipe();
  ASSERT_NE(wipe, nullptr);
  ASSERT_EQ(wipe->maskImageSprites.size(), 4u);
  ASSERT_EQ(wipe->screenImageSprites.size(), 4u);
  struct Case {
    TransitionWipe::MaskType mask;
    TransitionWipe::SpriteType cover;
    const char* name;
  };
  using M = TransitionWipe::MaskType;
  using S = TransitionWipe::SpriteType;
  const int cx = width_ / 2, cy = height_ / 2;
  for (Case c : {Case{M::Circle, S::Beach, "circle"}, Case{M::Ground, S::Farm, "leaf"},
                 Case{M::Underground, S::Underground, "crystal"}, Case{M::Sky, S::Sky, "cloud"}}) {
    SCOPED_TRACE(c.name);
    wipe->ReplaceMaskImageSprites(static_cast<int>(c.mask));
    wipe->ReplaceScreenImageSprites(static_cast<int>(c.cover));
    screen_->SetTransitionType(Type::Wipe, Type::Wipe);
    // Declared inside the loop so that each shape starts with both flags down.
    bool covered = false, uncovered = false;
    // The duration passed is 0, yet the wipe is expected to last its DefaultDuration().
    screen_->StartFadeOut(0, [&] { covered = true; });
    // The closing slows as it nears the point: two thirds of the way it is half shut.
    Seconds(wipe->DefaultDuration() * 0.65f);
    std::vector<std::uint8_t> half = Shot(std::string("transition_wipe_half_") + c.name);
    EXPECT_FALSE(covered);
    EXPECT_TRUE(ShowsBackdrop(half, cx, cy)) << "the hole is open over the middle";
    EXPECT_FALSE(ShowsBackdrop(half, 10, 10)) << "the cover lies over the corners";
    float open = BackdropShare(half);
    EXPECT_GT(open, 0.05f);
    EXPECT_LT(open, 0.6f);

    // Completes the full duration, 0.65 + 0.35, with 0.05 seconds over so that the last step is
    // surely reached.
    Seconds(wipe->DefaultDuration() * 0.35f + 0.05f);
    EXPECT_TRUE(covered);
    EXPECT_TRUE(screen_->finished());
    EXPECT_LT(BackdropShare(Shot(std::string("transition_wipe_closed_") + c.name)), 0.01f) << "closed to a point";

    screen_->StartFadeIn(0, [&] { uncovered = true; });
    Seconds(wipe->DefaultDuration() * 0.1f);
    float opening = BackdropShare(Shot(std::string("transition_wipe_opening_") + c.name));
    EXPECT_GT(opening, 0.01f);
    EXPECT_LT(opening, 0.95f);
    Seconds(wipe->DefaultDuration() * 0.9f + 0.05f);
    EXPECT_TRUE(uncovered);
    EXPECT_FALSE(wipe->TransitionRoot()->ActiveSelf());
    EXPECT_GT(BackdropShare(Shot("transition_wipe_open")), 0.99f);
    // The type falls back to Fade once the screen is open, which is why each pass of the loop sets
    // Wipe again.
    EXPECT_EQ(screen_->InTransitionType(), Type::Fade);
  }
}

TEST_F(TransitionLook, TheLeafSweepCoversWhenItsOutTimelineEndsAndUncoversWithTheInOne) {
  TransitionTimeline* timeline = screen_->Timeline();
  ASSERT_NE(timeline, nullptr);
  ASSERT_TRUE(timeline->outTimeline && timeline->inTimeline);
  // The waits below are fractions of these lengths, so retiming a timeline does not by itself
  // break the test.
  const float out = timeline->outTimeline->Duration(), in = timeline->inTimeline->Duration();
  ASSERT_GT(out, 0.3f);
  ASSERT_GT(in, 0.3f);
  screen_->SetTransitionType(Type::Timeline, Type::Timeline);

  bool covered = false;
  screen_->StartFadeOut(0, [&] { covered = true; });
  Seconds(out * 0.4f);
  float sweeping = BackdropShare(Shot("transition_timeline_out_mid"));
  EXPECT_GT(sweeping, 0.1f) << "the sweep is on its way";
  EXPECT_LT(sweeping, 0.9f);
  EXPECT_FALSE(covered);
  EXPECT_FALSE(screen_->finished());
  Seconds(out * 0.6f + 0.05f);
  EXPECT_TRUE(covered) << "the cover ends with its timeline";
  EXPECT_TRUE(screen_->finished());
  EXPECT_LT(BackdropShare(Shot("transition_timeline_covered")), 0.01f);

  bool uncovered = false;
  screen_->StartFadeIn(0, [&] { uncovered = true; });
  Seconds(in * 0.5f);
  float leaving = BackdropShare(Shot("transition_timeline_in_mid"));
  EXPECT_GT(leaving, 0.1f);
  EXPECT_LT(leaving, 0.9f);
  EXPECT_FALSE(uncovered);
  Seconds(in * 0.5f + 0.05f);
  EXPECT_TRUE(uncovered);
  EXPECT_FALSE(timeline->TransitionRoot()->ActiveSelf());
  EXPECT_GT(BackdropShare(Shot("transition_timeline_done")), 0.99f);
  EXPECT_EQ(screen_->InTransitionType(), Type::Fade);
  EXPECT_EQ(screen_->OutTransitionType(), Type::Fade);
}

}  // namespace

// Although outside the unnamed namespace, this test can still use its names, as they are visible
// throughout the same source file.
TEST_F(TransitionLook, TheFirstWipeClosesOntoTheScreenPointItWasGiven) {
  TransitionWipe* wipe = screen_->Wipe();
  ASSERT_NE(wipe, nullptr);
  // The wipe has never been shown, so its canvas has not been laid out yet.
  const int x = width_ * 3 / 10, y = height_ / 2;
  wipe->SetNextWipeOutCentar(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
  screen_->SetTransitionType(Type::Wipe, Type::Wipe);
  screen_->StartFadeOut(0, nullptr);
  Seconds(wipe->DefaultDuration() * 0.8f);
  std::vector<std::uint8_t> closing = Shot("transition_wipe_off_centre");
  EXPECT_TRUE(ShowsBackdrop(closing, x, y)) << "the hole closes onto the point";
  // At width 1280 the hole closes at x = 384 and this mirrored point is x = 896, 512 pixels away,
  // so a hole around the middle could not pass both checks.
  EXPECT_FALSE(ShowsBackdrop(closing, width_ - x, y)) << "and not onto the middle of the screen";
}
