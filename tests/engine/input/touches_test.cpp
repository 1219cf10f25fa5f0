/*
 * Mouse and finger events are injected as fractions of the screen and read back as touches in
 * pixels, on the fixture's 1000 by 500 screen at 100 dots per inch. Every touch passes through
 * phases that change with the frames, so the tests step one frame at a time and look at the phase
 * after each. An ended or cancelled touch stays listed for one frame and is gone in the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input_fixture.h"

using namespace engine;
using namespace engine::input;

namespace {

struct InputTouchTest : testing_support::InputTest {};

TEST_F(InputTouchTest, LeftMouseButtonIsAFingerAndRightButtonASecondOneBesideIt) {
  inject::MouseButton(1, true, {0.5f, 0.5f});
  Frames(1);
  ASSERT_EQ(Touches().TouchCount(), 1);
  // A copy, which is why it is fetched again after the mouse has moved.
  Touch t = Touches().GetTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(t.position.x, 500);
  EXPECT_FLOAT_EQ(t.position.y, 250);

  Frames(1);
  EXPECT_EQ(Touches().GetTouch(0).phase, TouchPhase::Stationary);

  inject::MouseMove({0.6f, 0.8f});
  Frames(1);
  t = Touches().GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(t.position.y, 400);  // from the bottom
  EXPECT_FLOAT_EQ(t.deltaPosition.x, 100);
  EXPECT_FLOAT_EQ(t.deltaPosition.y, 150);

  // The right button, while the left is down, is finger 1 a quarter inch to the right.
  inject::MouseButton(3, true, {0.6f, 0.8f});
  Frames(1);
  ASSERT_EQ(Touches().TouchCount(), 2);
  const Touch* second = Touches().FindFinger(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->phase, TouchPhase::Began);
  // A quarter inch at 100 dots per inch is 25 pixels.
  EXPECT_FLOAT_EQ(second->position.x, 600 + 25);
  EXPECT_GT(second->position.x, Touches().FindFinger(0)->position.x);

  // Both move together; letting go of the left ends both.
  inject::MouseMove({0.7f, 0.8f});
  Frames(1);
  EXPECT_FLOAT_EQ(Touches().FindFinger(1)->position.x, 700 + 25);
  inject::MouseButton(1, false, {0.7f, 0.8f});
  Frames(1);
  ASSERT_EQ(Touches().TouchCount(), 2);
  EXPECT_EQ(Touches().FindFinger(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(Touches().FindFinger(1)->phase, TouchPhase::Ended);
  Frames(1);
  EXPECT_EQ(Touches().TouchCount(), 0);

  // The right button alone is no finger.
  inject::MouseButton(3, true, {0.5f, 0.5f});
  Frames(1);
  EXPECT_EQ(Touches().TouchCount(), 0);
  inject::MouseButton(3, false, {0.5f, 0.5f});
}

TEST_F(InputTouchTest, FingersTakeTheLowestFreeIdAndATapWithinOneFrameIsNotLost) {
  inject::FingerDown(7, {0.1f, 0.1f});
  inject::FingerDown(3, {0.9f, 0.9f});
  Frames(1);
  ASSERT_EQ(Touches().TouchCount(), 2);
  // Ids follow the order of going down, not the device's own numbers: 7 becomes 0 and 3 becomes 1.
  EXPECT_EQ(Touches().GetTouch(0).fingerId, 0);
  EXPECT_EQ(Touches().GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(Touches().GetTouch(1).position.y, 450);

  inject::FingerUp(7);
  // The first frame reports the end of the touch and the second removes it, which frees id 0 for
  // the next finger.
  Frames(2);
  ASSERT_EQ(Touches().TouchCount(), 1);
  // A finger that goes down and up between two frames begins in one frame
  // and ends in the next, with the freed id.
  inject::FingerDown(8, {0.5f, 0.5f});
  inject::FingerUp(8);
  Frames(1);
  const Touch* quick = Touches().FindFinger(0);
  ASSERT_NE(quick, nullptr);
  EXPECT_EQ(quick->phase, TouchPhase::Began);
  Frames(1);
  EXPECT_EQ(Touches().FindFinger(0)->phase, TouchPhase::Ended);
  Frames(1);
  // The finger still down is the device's 3, untouched by the quick tap.
  EXPECT_EQ(Touches().TouchCount(), 1);
  inject::FingerUp(3);
}

TEST_F(InputTouchTest, LosingFocusOrMinimisingCancelsTouchesAndLetsGoOfKeys) {
  Configure();
  for (bool minimise : {false, true}) {
    inject::MouseButton(1, true, {0.5f, 0.5f});
    // One touch from the mouse and one from a real finger, as both kinds must be cancelled.
    inject::FingerDown(1, {0.2f, 0.2f});
    Key("Space", true);
    Frames(2);
    ASSERT_EQ(Touches().TouchCount(), 2);
    ASSERT_TRUE(Player("P0").GetButton("Jump"));

    minimise ? inject::Minimised() : inject::FocusLost();
    Frames(1);
    ASSERT_EQ(Touches().TouchCount(), 2);
    for (auto& t : Touches().All())
      EXPECT_EQ(t.phase, TouchPhase::Canceled);
    // The key is still physically down, yet the action is released, so nothing stays pressed while
    // the game is in the background.
    EXPECT_TRUE(Player("P0").GetButtonUp("Jump"));
    Frames(1);
    EXPECT_EQ(Touches().TouchCount(), 0);

    // The mouse's release after the focus came back makes no phantom finger.
    inject::MouseButton(1, false, {0.5f, 0.5f});
    inject::FingerUp(1);
    Key("Space", false);
    Frames(1);
    EXPECT_EQ(Touches().TouchCount(), 0);
    if (minimise) inject::Restored();
  }
}

TEST_F(InputTouchTest, DotsPerInchIsAlwaysUsableAndTheUiTestIsAHook) {
  // Zero, negative, not-a-number and infinite values all give way to the fallback.
  for (float bad : {0.0f, -3.0f, NAN, INFINITY}) {
    Touches().SetDpi(bad);
    EXPECT_EQ(Touches().Dpi(), Touches::kFallbackDpi);
  }
  inject::FingerDown(0, {0.1f, 0.1f});
  inject::FingerDown(1, {0.9f, 0.9f});
  Frames(1);
  EXPECT_FALSE(Touches().IsPointerOverUi(0));  // no widget system yet
  // The hook receives the position in pixels: finger 0 is at y = 50 and finger 1 at y = 450, so
  // only the second is above 250. An id with no touch, such as 5, is over nothing.
  Touches().SetOverUiTest([](Vec2 p) { return p.y > 250; });
  EXPECT_FALSE(Touches().IsPointerOverUi(0));
  EXPECT_TRUE(Touches().IsPointerOverUi(1));
  EXPECT_FALSE(Touches().IsPointerOverUi(5));
  inject::FingerUp(0);
  inject::FingerUp(1);
}

}  // namespace
