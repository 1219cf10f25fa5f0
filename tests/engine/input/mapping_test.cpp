/*
 * Key and pad events are injected, a frame is run, and the players' actions are read back, all
 * under the small configuration that the fixture's Configure sets up. The tests follow an action
 * from its device through the binding maps to buttons and axes, then change those maps by
 * category, JSON import and live capture. Pads coming and going and controllers fed by code are
 * covered last. Input counts only once a frame has run, so each injection is followed by Frames
 * before the check, and Down and Up flags must be read in that very frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input_fixture.h"

using namespace engine;
using namespace engine::input;

namespace {

struct InputMappingTest : testing_support::InputTest {
  void SetUp() override {
    InputTest::SetUp();
    Configure();
  }
};

// The same action read through either of its devices behaves the same.
TEST_F(InputMappingTest, ButtonDownHeldUpAndLongPressFromKeyboardAndPad) {
  VirtualPad& pad = PlugPad();
  InputPlayer& p = Player("P0");
  ASSERT_EQ(p.PadIds().size(), 1u);
  for (bool usePad : {false, true}) {
    SCOPED_TRACE(usePad ? "pad" : "keyboard");
    // The cast gives both branches of the conditional the type void, since Key returns nothing.
    auto press = [&](bool down) { usePad ? (void)pad.SetButton("a", down) : Key("Space", down); };
    press(true);
    Frames(1);
    EXPECT_TRUE(p.GetButtonDown("Jump"));
    EXPECT_TRUE(p.GetButton("Jump"));
    EXPECT_TRUE(p.GetAnyButtonDown());
    EXPECT_FALSE(p.GetButtonLongPress("Jump"));
    Frames(1);
    EXPECT_FALSE(p.GetButtonDown("Jump"));
    EXPECT_TRUE(p.GetButton("Jump"));

    // Long press after the action's 0.5 s, its first frame flagged once.
    int longPressStarts = 0;
    // Together with the two frames before, this is 0.7 s at 60 frames a second: past the action's
    // 0.5 s, but short of the configuration's general 1.0 s and of the 2.0 s asked for explicitly
    // below.
    for (int f = 0; f < 40; ++f) {
      Frames(1);
      longPressStarts += p.GetButtonLongPressDown("Jump");
    }
    EXPECT_TRUE(p.GetButtonLongPress("Jump"));
    EXPECT_FALSE(p.GetButtonLongPress("Jump", 2.0f));
    EXPECT_EQ(longPressStarts, 1);

    press(false);
    Frames(1);
    EXPECT_TRUE(p.GetButtonUp("Jump"));
    EXPECT_FALSE(p.GetButton("Jump"));
    EXPECT_FALSE(p.GetButtonLongPress("Jump"));
    Frames(1);
    EXPECT_FALSE(p.GetButtonUp("Jump"));
    // Plugging the pad in does not make it the active controller; in the keyboard round the
    // keyboard is still reported.
    EXPECT_EQ(p.LastActiveController()->type, usePad ? ControllerType::Joystick : ControllerType::Keyboard);
  }
  // Unknown actions read as nothing, and the other player's map is its own.
  EXPECT_FALSE(p.GetButton("Fly"));
  // Return is bound to Jump only in the P2 layout, which P1 uses and P0 does not.
  Key("Return", true);
  Frames(1);
  EXPECT_TRUE(Player("P1").GetButtonDown("Jump"));
  EXPECT_FALSE(p.GetButtonDown("Jump"));
  Key("Return", false);
}

TEST_F(InputMappingTest, CategoriesSwitchMapsPerPlayer) {
  InputPlayer& p = Player("P0");
  p.SetCategoryEnabled("Play", false);
  Key("Space", true);
  Frames(1);
  EXPECT_FALSE(p.GetButton("Jump"));
  // Switching Play off for P0 leaves P1's own switch alone.
  EXPECT_TRUE(Player("P1").IsCategoryEnabled("Play"));
  p.SetCategoryEnabled("Play", true);
  Frames(1);
  // A key already held when its map comes on counts as pressed then.
  EXPECT_TRUE(p.GetButtonDown("Jump"));
  Key("Space", false);
}

TEST_F(InputMappingTest, AxesHaveADeadZoneAndKeysDriveThemFully) {
  VirtualPad& pad = PlugPad();
  InputPlayer& p = Player("P0");
  struct Case {
    float stick;
    float axis;
    float raw;
  };
  // Outside the dead zone of 0.2 the axis is rescaled to start from zero: a stick at 0.6 gives
  // (0.6 - 0.2) / (1 - 0.2) = 0.5. The raw value skips the rescaling and stays 0.6, but it too
  // reads 0 inside the dead zone.
  for (Case c : std::vector<Case>{{0.1f, 0, 0}, {-0.19f, 0, 0}, {0.6f, 0.5f, 0.6f}, {-1.0f, -1.0f, -1.0f}}) {
    pad.SetAxis("leftx", c.stick);
    Frames(1);
    EXPECT_NEAR(p.GetAxis("Move"), c.axis, 1e-3) << c.stick;
    EXPECT_NEAR(p.GetAxisRaw("Move"), c.raw, 1e-3) << c.stick;
  }
  pad.SetAxis("leftx", 0);
  Frames(1);
  EXPECT_FALSE(p.GetButton("Move"));
  Key("A", true);
  Frames(1);
  EXPECT_EQ(p.GetAxis("Move"), -1.0f);
  // An axis action also answers as a button, here even though it is pushed to its negative side.
  EXPECT_TRUE(p.GetButtonDown("Move"));
  Key("D", true);
  Frames(1);
  EXPECT_EQ(p.GetAxis("Move"), 0.0f);  // both sides cancel
  Key("A", false);
  Key("D", false);
}

TEST_F(InputMappingTest, LettingAStickGoNeverMovesTheMenu) {
  VirtualPad& pad = PlugPad();
  InputPlayer& p = Player("P0");
  // Stick y grows downwards: negative is up.
  auto run = [&](std::vector<float> values) {
    // Collects one letter per press in order, so a missing, doubled or swapped press shows in the
    // string. Each value is held for one frame.
    std::string downs;
    for (float v : values) {
      pad.SetAxis("lefty", v);
      Frames(1);
      if (p.GetButtonDown("Menu Up")) downs += "U";
      if (p.GetButtonDown("Menu Down")) downs += "D";
    }
    return downs;
  };
  // Pushed up, then let go: it springs back past the centre, at once or slowly.
  EXPECT_EQ(run({-1.0f, 0.7f, 0.0f}), "U");
  // 0.55 is enough to press Menu Down in the next case, but not here: the stick comes from a push
  // up and no frame finds it at rest. Passing through 0.3 is not enough, while the 0.0 in the last
  // case is, and its 0.8 then counts.
  EXPECT_EQ(run({-1.0f, -0.4f, 0.3f, 0.55f, 0.6f, 0.0f}), "U");
  // Small wobbles around the threshold press once.
  EXPECT_EQ(run({0.55f, 0.45f, 0.52f, 0.1f}), "D");
  // A real push the other way, after passing the centre, counts.
  EXPECT_EQ(run({-1.0f, 0.0f, 0.8f, 0.0f}), "UD");
}

TEST_F(InputMappingTest, MapsGoToJsonAndBackAndABrokenTextChangesNothing) {
  InputPlayer& p0 = Player("P0");
  InputPlayer& p1 = Player("P1");
  const ControllerRef keyboard{ControllerType::Keyboard, 0};
  std::string text = p0.ExportMap(keyboard, "Play", "Default");
  ASSERT_FALSE(text.empty());

  // P1 takes P0's map beside its own layout, and then jumps with Space too.
  ASSERT_TRUE(p1.ImportMap(keyboard, text));
  // The text names its own category and layout, so the import lands under Default and P1's P2 map
  // stays as it was.
  EXPECT_EQ(p1.ExportMap(keyboard, "Play", "Default"), text);
  EXPECT_FALSE(p1.ExportMap(keyboard, "Play", "P2").empty());
  Key("Space", true);
  Frames(1);
  EXPECT_TRUE(p1.GetButtonDown("Jump"));
  Key("Space", false);

  // The exported text serves as a snapshot: any change to the map, even half an import, would
  // alter it.
  const std::string before = p0.ExportMap(keyboard, "Play", "Default");
  const std::vector<std::string> broken = {
      "",
      "{not json",
      "[1, 2]",
      R"({"controllerType":"Keyboard","category":"Play","layout":"Default"})",
      R"({"controllerType":"Mouse","category":"Play","layout":"Default","bindings":[]})",
      R"({"controllerType":"Keyboard","category":"Nope","layout":"Default","bindings":[]})",
      R"({"controllerType":"Keyboard","category":"Play","layout":"Default","bindings":[{"action":"Fly","element":"F"}]})",
      R"({"controllerType":"Keyboard","category":"Play","layout":"Default","bindings":[{"action":"Jump","element":"NoSuchKey"}]})",
      R"({"controllerType":"Joystick","category":"Play","layout":"Default","bindings":[]})",
      R"({"controllerType":"Keyboard","category":"Play","layout":"Default","bindings":[{"action":"Jump","element":"J","range":"Up"}]})",
  };
  for (auto& b : broken) {
    // Each broken text reports one error, which has to be announced before the import that causes
    // it.
    ExpectErrors(1);
    EXPECT_FALSE(p0.ImportMap(keyboard, b)) << b;
    EXPECT_EQ(p0.ExportMap(keyboard, "Play", "Default"), before) << b;
  }
  // A player without the controller takes nothing, silently.
  EXPECT_FALSE(p0.ImportMap({ControllerType::Joystick, 99}, text));
  // A map that cannot be found exports as an empty string, not as an empty JSON object.
  EXPECT_EQ(p0.ExportMap({ControllerType::Joystick, 99}, "Play", "Default"), "");
}

TEST_F(InputMappingTest, CaptureRebindsWithinTheTimeLimitAndATimeoutChangesNothing) {
  InputPlayer& p = Player("P0");
  const ControllerRef keyboard{ControllerType::Keyboard, 0};
  InputMapper& mapper = Input().Mapping().Mapper();
  std::vector<MapperStop> stops;
  std::vector<std::string> mapped;
  // The callbacks write into the two vectors by reference. Declared after them, the subscriptions
  // are destroyed first.
  rx::Subscription s1 = mapper.OnStopped().Subscribe([&](MapperStop s) { stops.push_back(s); });
  rx::Subscription s2 = mapper.OnInputMapped().Subscribe([&](const MapperResult& r) { mapped.push_back(r.element); });

  ControllerMap* map = p.GetMap(keyboard, "Play", "Default");
  ASSERT_NE(map, nullptr);
  // The last field is the id of the binding to be replaced. FirstForAction can be dereferenced
  // here because Configure binds Space to Jump.
  MapperContext ctx{"P0",
                    keyboard,
                    "Play",
                    "Default",
                    "Jump",
                    AxisRange::Positive,
                    map->FirstForAction("Jump", AxisRange::Positive)->id};
  const std::string before = p.ExportMap(keyboard, "Play", "Default");

  ASSERT_TRUE(mapper.Start(ctx));
  // 4.9 s and then 5.1 s after the start bracket the time limit, so the check does not depend on
  // the exact frame.
  Seconds(4.9f);
  EXPECT_TRUE(mapper.IsRunning());
  Seconds(0.2f);
  EXPECT_FALSE(mapper.IsRunning());
  EXPECT_EQ(stops, std::vector<MapperStop>{MapperStop::TimedOut});
  EXPECT_TRUE(mapped.empty());
  EXPECT_EQ(p.ExportMap(keyboard, "Play", "Default"), before);

  // Binding D to Jump takes D away from Move, so a key means one thing in a map.
  ASSERT_TRUE(mapper.Start(ctx));
  Frames(3);
  Key("D", true);
  Frames(1);
  EXPECT_EQ(mapped, std::vector<std::string>{"D"});
  EXPECT_EQ(stops.back(), MapperStop::Mapped);
  // D is let go and pressed again so that the new binding sees a fresh press, apart from the one
  // that was captured.
  Key("D", false);
  Frames(1);
  Key("D", true);
  Frames(1);
  EXPECT_TRUE(p.GetButtonDown("Jump"));
  EXPECT_EQ(p.GetAxis("Move"), 0.0f);
  Key("D", false);
  Key("Space", true);
  Frames(1);
  // The capture replaced the Space binding instead of adding a second one.
  EXPECT_FALSE(p.GetButton("Jump"));
  Key("Space", false);

  // A capture without a binding to replace adds one; stopping it is a cancel.
  ctx.replaceBindingId = -1;
  ctx.action = "Move";
  ctx.range = AxisRange::Negative;
  ASSERT_TRUE(mapper.Start(ctx));
  // Cancelling reports at once, without a frame in between.
  mapper.Stop();
  EXPECT_EQ(stops.back(), MapperStop::Cancelled);
  ASSERT_TRUE(mapper.Start(ctx));
  Frames(1);
  Key("Left", true);
  // Still held after the capture, the key already drives Move through its new binding, to -1
  // because the range is negative.
  Frames(2);
  EXPECT_EQ(p.GetAxis("Move"), -1.0f);
  Key("Left", false);

  // And the defaults come back.
  p.LoadDefaultMaps(ControllerType::Keyboard);
  // Reloading undoes both captures, D on Jump and Left on Move, down to the same exported text.
  EXPECT_EQ(p.ExportMap(keyboard, "Play", "Default"), before);
}

TEST_F(InputMappingTest, PadsPlugInAtAnyTimeAndUnpluggingMidPressBreaksNothing) {
  std::vector<ControllerEvent> on, off;
  rx::Subscription a =
      Input().Mapping().OnControllerConnected().Subscribe([&](const ControllerEvent& e) { on.push_back(e); });
  rx::Subscription b =
      Input().Mapping().OnControllerDisconnected().Subscribe([&](const ControllerEvent& e) { off.push_back(e); });
  InputPlayer& p = Player("P0");

  VirtualPad& first = PlugPad();
  VirtualPad& second = PlugPad();
  ASSERT_EQ(on.size(), 2u);
  EXPECT_EQ(Input().Mapping().ControllerName(on[0].controller), "Test Pad");
  EXPECT_EQ(on[0].playerId, 0);
  EXPECT_EQ(on[1].playerId, -1);  // P0 takes one pad, P1 none

  first.SetButton("a", true);
  first.SetAxis("leftx", 1.0f);
  Frames(2);
  ASSERT_TRUE(p.GetButton("Jump"));
  first.Unplug();
  Frames(1);
  ASSERT_EQ(off.size(), 1u);
  EXPECT_EQ(off[0].playerId, 0);
  // The lost pad counts as a release, so the game sees an ordinary Up and the button does not stay
  // held.
  EXPECT_TRUE(p.GetButtonUp("Jump"));
  EXPECT_EQ(p.GetAxis("Move"), 0.0f);
  EXPECT_TRUE(p.PadIds().empty());
  Frames(2);
  EXPECT_FALSE(p.GetButton("Jump"));

  // Plugged back in, it is a new pad and goes to P0 again.
  first.Plug();
  Frames(1);
  ASSERT_EQ(on.size(), 3u);
  EXPECT_EQ(on[2].playerId, 0);
  EXPECT_EQ(p.PadIds().size(), 1u);
  second.SetButton("a", true);
  Frames(1);
  EXPECT_FALSE(p.GetButton("Jump"));  // the unassigned pad drives nobody
  // Assigning by hand gives P1 a pad although its configuration asks for none.
  Input().Mapping().AssignPad(on[1].controller.id, 1);
  EXPECT_TRUE(Player("P1").HasController(on[1].controller));
  second.SetButton("a", false);
}

TEST_F(InputMappingTest, CustomControllersAreFedByCode) {
  InputPlayer& p = Player("P1");
  CustomController* screen = p.FindCustomController("Screen");
  ASSERT_NE(screen, nullptr);
  // Only P1 lists Screen among its custom controllers.
  EXPECT_EQ(Player("P0").FindCustomController("Screen"), nullptr);
  EXPECT_EQ(screen->ButtonCount(), 1);
  EXPECT_EQ(screen->AxisCount(), 1);

  // Pushed from the update of the input sources.
  bool pressed = false;
  float x = 0;
  // The callback runs early enough in the frame for the values it sets to be read as actions in
  // that same frame.
  rx::Subscription s = Input().Mapping().OnInputSourceUpdate().Subscribe([&](rx::Unit) {
    screen->SetButtonValue(0, pressed);
    screen->SetAxisValue(0, x);
    screen->SetButtonValue(5, true);  // out of range: ignored
  });
  pressed = true;
  x = -0.6f;
  Frames(1);
  EXPECT_TRUE(p.GetButtonDown("Jump"));
  // The dead zone applies to custom axes as well: -0.6 becomes -0.5.
  EXPECT_NEAR(p.GetAxis("Move"), -0.5f, 1e-4);
  pressed = false;
  Frames(1);
  EXPECT_TRUE(p.GetButtonUp("Jump"));
  // Ends the pushing, so that from here on only the callbacks below feed the controller.
  s.Dispose();

  // Or pulled through callbacks.
  screen->SetButtonCallback([](int i) { return i == 0; });
  screen->SetAxisCallback([](int) { return 1.0f; });
  Frames(1);
  EXPECT_TRUE(p.GetButtonDown("Jump"));
  EXPECT_EQ(p.GetAxis("Move"), 1.0f);
}

}  // namespace
