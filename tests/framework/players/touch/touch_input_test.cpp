// The gesture rules of the touch player's input, driven through the
// platform's real input queue: fingers (and the mouse presented as fingers)
// go in as a device would put them, and the published gestures come out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "fmt/format.h"
#include "framework/field/area/stage_area_fixture.h"
#include "framework/players/touch/playable_area_input.h"
#include "framework/players/touch/touch_player_input.h"
#include "framework/players/touch/touch_player_input_sources.h"

namespace {

using engine::Vec2;
using engine::input::inject::FingerDown;
using engine::input::inject::FingerMove;
using engine::input::inject::FingerUp;
using engine::input::inject::FocusLost;
using engine::input::inject::MouseButton;
using engine::input::inject::MouseMove;
using namespace CorvatApp::Harvest;

// Rounds to whole pixels, so small float errors from the trip through the input queue do not break
// the comparison of the logs: 499.98 reads as 500.
std::string At(const char* what, Vec2 p) {
  return fmt::format("{} {},{}", what, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

// Everything a source (or the component forwarding one) publishes, in order.
struct Recorder {
  std::vector<std::string> log;
  // Declared after the log, so it is destroyed first and the subscriptions go before the strings
  // they write to. The callbacks hold this recorder's address, so a recorder must not be copied or
  // moved once it listens.
  engine::rx::Disposables subs;

  template <class In>
  void Listen(const In& in) {
    // The interface flag is read while the touch is being published, so a source has to set it
    // before it tells of the touch. The callback refers to the source itself, which must still
    // exist whenever a touch is told.
    in.OnTouch().Subscribe(
        subs, [this, &in](Vec2 p) { log.push_back(At("touch", p) + (in.IsStartPointerOverUI() ? " ui" : "")); });
    in.OnTap().Subscribe(subs, [this](Vec2 p) { log.push_back(At("tap", p)); });
    in.OnDrag().Subscribe(subs, [this](Vec2 p) { log.push_back(At("drag", p)); });
    in.OnRelease().Subscribe(subs, [this](Vec2 p) { log.push_back(At("release", p)); });
    in.OnRotate().Subscribe(subs, [this](int sign) { log.push_back(sign > 0 ? "rotate +1" : "rotate -1"); });
  }
};

// One step of a script: a finger or mouse event, or the end of a frame.
struct Step {
  enum Op { Down, Move, Up, MouseDown, MouseUp, Mouse, LoseFocus, Frame } op;
  int finger = 0;  // the mouse button for MouseDown and MouseUp
  Vec2 at{0, 0};   // pixels
};
Step D(int f, float x, float y) {
  return {Step::Down, f, {x, y}};
}
Step M(int f, float x, float y) {
  return {Step::Move, f, {x, y}};
}
Step U(int f) {
  return {Step::Up, f, {}};
}
const Step F{Step::Frame};

class TouchInputTest : public testing_support::StageAreaTest {
 protected:
  // Events before a Frame step are queued together and seen in the same frame; without a Frame
  // step at the end the last events would not be read. Each position goes through the fixture's
  // one-argument At, not the text function of that name above.
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      switch (s.op) {
        case Step::Down: FingerDown(s.finger, At(s.at)); break;
        case Step::Move: FingerMove(s.finger, At(s.at)); break;
        case Step::Up: FingerUp(s.finger); break;
        case Step::MouseDown: MouseButton(s.finger, true, At(s.at)); break;
        case Step::MouseUp: MouseButton(s.finger, false, At(s.at)); break;
        case Step::Mouse: MouseMove(At(s.at)); break;
        case Step::LoseFocus: FocusLost(); break;
        case Step::Frame: Frames(1); break;
      }
    }
  }
  using StageAreaTest::At;
};

// A tap and a release tell where the finger ended, a drag where it began. At 100 dpi a move from
// 500 to 503 stays under 3.9 pixels and taps at 503, while one to 520 drags from 500. At 48 dpi
// the radius is about 1.9, so the same 3 pixels already drag. Once dragging, coming back to the
// start does not make it a tap again. The turn compares x alone, and equal x counts as left.
TEST_F(TouchInputTest, GesturesOfTheMainFingerAndTheSecond) {
  struct Case {
    const char* label;
    float dpi;
    std::vector<Step> steps;
    std::vector<std::string> want;
  };
  // At 100 dots per inch the tap radius is 3.9 pixels; the playable area
  // ends 49 pixels under the top, and the button covers (0..49, 402..451).
  const std::vector<Case> cases = {
      {"a tap", 100, {D(0, 500, 250), F, U(0), F}, {"touch 500,250", "tap 500,250"}},
      {"a wobble inside the radius is a tap",
       100,
       {D(0, 500, 250), F, M(0, 503, 250), F, U(0), F},
       {"touch 500,250", "tap 503,250"}},
      {"a drag that comes back is still a drag",
       100,
       {D(0, 500, 250), F, M(0, 520, 250), F, M(0, 530, 250), F, M(0, 500, 250), F, U(0), F},
       {"touch 500,250", "drag 500,250", "release 500,250"}},
      {"lifted far away without a moved frame",
       100,
       {D(0, 500, 250), F, M(0, 540, 250), U(0), F},
       {"touch 500,250", "release 540,250"}},
      {"down and up in one frame", 100, {D(0, 500, 250), U(0), F, F}, {"touch 500,250", "tap 500,250"}},
      {"at 320 dpi 10 pixels is a tap",
       320,
       {D(0, 500, 250), F, M(0, 510, 250), F, U(0), F},
       {"touch 500,250", "tap 510,250"}},
      {"at 320 dpi 13 pixels drags",
       320,
       {D(0, 500, 250), F, M(0, 513, 250), F, U(0), F},
       {"touch 500,250", "drag 500,250", "release 513,250"}},
      {"at 48 dpi 3 pixels drags",
       48,
       {D(0, 500, 250), F, M(0, 503, 250), F, U(0), F},
       {"touch 500,250", "drag 500,250", "release 503,250"}},
      {"began over a button", 100, {D(0, 20, 430), F, U(0), F}, {"touch 20,430 ui", "tap 20,430"}},
      {"a second finger to the right turns clockwise",
       100,
       {D(0, 500, 250), F, D(1, 600, 250), F, U(1), F, U(0), F},
       {"touch 500,250", "rotate +1", "tap 500,250"}},
      {"a second finger to the left turns the other way",
       100,
       {D(0, 500, 250), F, D(1, 400, 100), F, U(1), F, U(0), F},
       {"touch 500,250", "rotate -1", "tap 500,250"}},
      {"straight above the main finger counts as left",
       100,
       {D(0, 500, 250), F, D(1, 500, 350), F, U(1), F, U(0), F},
       {"touch 500,250", "rotate -1", "tap 500,250"}},
      {"the turn is judged against where the main finger is now",
       100,
       {D(0, 500, 250), F, M(0, 700, 250), F, D(1, 600, 250), F, U(1), U(0), F},
       {"touch 500,250", "drag 500,250", "rotate -1", "release 700,250"}},
      {"with the main finger outside, a new finger becomes the main one",
       100,
       {D(0, 500, 480), F, D(1, 400, 250), F, U(1), F, U(0), F},
       {"touch 400,250", "tap 400,250"}},
      {"the second finger keeps its slot and the next new finger is the main one",
       100,
       {D(0, 500, 250), F, D(1, 600, 250), F, U(0), F, D(2, 300, 250), F, U(2), F, U(1), F},
       {"touch 500,250", "rotate +1", "tap 500,250", "touch 300,250", "tap 300,250"}},
      {"a third finger waits, and when taken up lifts nothing and never taps",
       100,
       {D(0, 500, 250), F, D(1, 600, 250), F, D(2, 300, 250), F, U(0), F, M(2, 350, 250), F, U(2), F, U(1), F},
       {"touch 500,250", "rotate +1", "tap 500,250", "release 350,250"}},
      {"dragged out of the area it lets go at the first point outside",
       100,
       {D(0, 500, 250), F, M(0, 500, 300), F, M(0, 500, 480), F, M(0, 500, 490), F, U(0), F},
       {"touch 500,250", "drag 500,250", "release 500,480"}},
      {"a finger sliding in from outside carries without lifting or tapping",
       100,
       {D(0, 500, 480), F, M(0, 500, 300), F, M(0, 500, 200), F, U(0), F},
       {"release 500,200"}},
      {"losing focus lets go and is no tap",
       100,
       {D(0, 500, 250), F, {Step::LoseFocus}, F, F},
       {"touch 500,250", "release 500,250"}},
      {"losing focus while dragging lets go where the finger is",
       100,
       {D(0, 500, 250), F, M(0, 520, 250), F, {Step::LoseFocus}, F, F},
       {"touch 500,250", "drag 500,250", "release 520,250"}},
      {"the mouse is the main finger and its right button the second",
       100,
       {{Step::MouseDown, 1, {500, 250}},
        F,
        {Step::Mouse, 0, {540, 250}},
        F,
        {Step::MouseDown, 3, {540, 250}},
        F,
        {Step::MouseUp, 3, {540, 250}},
        F,
        {Step::MouseUp, 1, {540, 250}},
        F},
       {"touch 500,250", "drag 500,250", "rotate +1", "release 540,250"}},
  };
  // Each case gets its own player, so slots, drag state and subscriptions from one script cannot
  // leak into the next.
  for (const Case& c : cases) {
    Touches().SetDpi(c.dpi);
    engine::SceneObject& player = engine::SceneObject::Create("TouchPlayer");
    auto& input = player.AddComponent<TouchPlayerInput>();
    input.Initialize(*area_);
    Recorder rec;
    // Listening starts before the first event is queued, as the log must hold the gesture from its
    // touch onwards.
    rec.Listen(input);
    Run(c.steps);
    EXPECT_EQ(rec.log, c.want) << c.label;
    // Every script ends with its fingers lifted or focus lost, so whatever path it took the input
    // must be back at rest.
    EXPECT_FALSE(input.IsOnTouch()) << c.label;
    EXPECT_EQ(input.State(), GestureState::None) << c.label;
    World().Destroy(player);
    Frames(2);
  }
}

TEST_F(TouchInputTest, TheMainFingersStateFollowsItsTouch) {
  Touches().SetDpi(100);
  engine::SceneObject& player = engine::SceneObject::Create("TouchPlayer");
  auto& input = player.AddComponent<TouchPlayerInput>();
  input.Initialize(*area_);
  Run({D(0, 500, 250), F});
  EXPECT_TRUE(input.IsOnTouch());
  // None does not mean that no finger is down: a finger resting inside the tap radius has
  // IsOnTouch true and the state None.
  EXPECT_EQ(input.State(), GestureState::None);
  EXPECT_FALSE(input.IsStartPointerOverUI());
  // The finger moves 60 across and 50 up, about 78 pixels, far beyond the 3.9 of the tap radius.
  Run({M(0, 560, 300), F});
  EXPECT_EQ(input.State(), GestureState::Drag);
  // TouchPos stays at the point where the finger came down while CurrentPosition follows it; a
  // drag needs both.
  EXPECT_EQ(input.TouchPos(), Vec2(500, 250));
  EXPECT_EQ(input.CurrentPosition(), Vec2(560, 300));
  Run({U(0), F});
  EXPECT_FALSE(input.IsOnTouch());
  EXPECT_EQ(input.TouchPos(), Vec2(500, 250)) << "kept after the touch";

  // An inactive player reads nothing.
  player.SetActive(false);
  // Attached after the player is switched off, so the log can hold nothing from the earlier touch.
  Recorder rec;
  rec.Listen(input);
  Run({D(0, 500, 250), F, U(0), F});
  EXPECT_TRUE(rec.log.empty());
}

TEST_F(TouchInputTest, AtMostFourTouchesInTheAreaCountAndFingersKeepTheirSlots) {
  // Has five slots, one more than the number of touches considered, so an empty fifth slot shows
  // the limit on touches and not a lack of room.
  PlayableAreaInput binder(*area_, 5);
  // The frame has to come first: it brings the queued events into the touch list that Update then
  // reads.
  auto step = [&] {
    Frames(1);
    binder.Update();
  };
  for (int f = 0; f < 5; ++f)
    FingerDown(f, At({100.0f + 100 * f, 250}));
  FingerDown(5, At({700, 480}));  // outside, and listed before none of them
  step();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(binder.GetTouch(i).FingerID(), i);
  EXPECT_FALSE(binder.GetTouch(4).HasFingerID()) << "a fifth finger in the area is not considered";

  // Finger 4 is already waiting, but the slot changes hands over two updates. The first one frees
  // slot 1 and leaves it empty, the second gives it to finger 4. From then on a slot's index and
  // its finger's id differ, so neither can stand in for the other.
  FingerUp(1);
  step();
  EXPECT_FALSE(binder.GetTouch(1).HasFingerID()) << "freed in the frame its finger ends";
  step();
  EXPECT_EQ(binder.GetTouch(1).FingerID(), 4) << "the waiting finger takes the earliest free slot";
  // Fingers 0 and 3 do not shift when a slot before or after them is freed, which lets a gesture
  // go on being read from the same slot.
  EXPECT_EQ(binder.GetTouch(0).FingerID(), 0);
  EXPECT_EQ(binder.GetTouch(3).FingerID(), 3);
}

TEST_F(TouchInputTest, TheTapRadiusIsAMillimetreOfScreen) {
  struct Case {
    float pixels, dpi;
    bool tap;
  };
  // 0.1 cm is 0.03937 inch: 12.6 pixels at 320 dpi, 3.9 at 100.
  for (Case c : {Case{12.5f, 320, true}, Case{12.7f, 320, false}, Case{3.9f, 100, true}, Case{4.0f, 100, false},
                 Case{0, 0, false}, Case{5, 0, false}, Case{0, 96, true}}) {
    // The distance must be strictly less than the radius. At 0 dpi the radius is 0, so even a
    // finger that has not moved is no tap, while at 96 dpi the radius is about 3.8 and a distance
    // of 0 passes.
    EXPECT_EQ(PlayableAreaTouch::IsInTapRadius({10, 10}, {10 + c.pixels, 10}, c.dpi), c.tap)
        << c.pixels << " px at " << c.dpi << " dpi";
  }
}

TEST_F(TouchInputTest, TheMouseSourceDragsAtOnceTurnsClockwiseAndNeverTaps) {
  // Stands alone, without a scene object, so the test has to call UpdateInput itself.
  TouchPlayerInputEditor mouse;
  Recorder rec;
  rec.Listen(mouse);
  // UpdateInput runs once after the whole script, so each step holds a single frame; a press and
  // release spread over two frames of one step would be read together.
  auto step = [&](std::vector<Step> steps) {
    Run(steps);
    mouse.UpdateInput();
  };
  step({{Step::MouseDown, 1, {20, 430}}, F});
  EXPECT_TRUE(mouse.IsOnTouch());
  // The button has just gone down and the pointer has not moved, yet the state is already Drag:
  // this source knows no tap radius.
  EXPECT_EQ(mouse.State(), GestureState::Drag);
  EXPECT_TRUE(mouse.IsStartPointerOverUI());
  // Moving while held updates the position but publishes nothing more, so the log has one drag for
  // the whole hold.
  step({{Step::Mouse, 0, {300, 200}}, F});
  EXPECT_EQ(mouse.CurrentPosition(), Vec2(300, 200));
  EXPECT_EQ(mouse.TouchPosition(), Vec2(20, 430));
  step({{Step::MouseDown, 3, {300, 200}}, F});
  // Letting the right button go adds nothing to the log; the turn was told once, for the press.
  step({{Step::MouseUp, 3, {300, 200}}, F});
  step({{Step::MouseUp, 1, {300, 200}}, F});
  EXPECT_FALSE(mouse.IsOnTouch());
  EXPECT_EQ(mouse.State(), GestureState::None);
  // Pressed and let go on the same spot, which would be a tap for a finger; here it gives touch,
  // drag and release.
  step({{Step::MouseDown, 1, {500, 250}}, F});
  step({{Step::MouseUp, 1, {500, 250}}, F});
  // A step without events, to show that a finished gesture is not told a second time.
  step({F});
  EXPECT_EQ(rec.log, (std::vector<std::string>{"touch 20,430 ui", "drag 20,430", "rotate +1", "release 300,200",
                                               "touch 500,250", "drag 500,250", "release 500,250"}));
}

}  // namespace
