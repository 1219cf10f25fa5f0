// The shipped on-screen joystick and buttons, touched through the platform's
// real input queue, as input player "Player0" reads them through the input
// mapping; and the touch controller's bookkeeping against a configuration of
// the test's own.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/content/object_tree.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_bridge.h"
#include "engine/ui/rect_transform.h"
#include "framework/players/onscreen/touch_controller_button.h"
#include "framework/players/onscreen/touch_controller_joystick.h"
#include "framework/players/onscreen/touch_custom_controller.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using engine::Vec2;
namespace in = engine::input;
using namespace CorvatApp::Harvest;

// Runs the shipped controller from one end to the other: fingers go into the input queue, the
// widgets take them as pointer events, and the mapping turns the widgets' values into Player0's
// actions. The tests look at both ends, the widgets on screen and the player's axes and buttons,
// so frames have to pass between a touch and a check.
class OnScreenControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    // The component types are registered before the database that loads templates made of them is
    // added.
    db = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    Resize(1920, 1080);
    in::InputSystem::Current().GetTouches().SetDpi(96);
    engine::ui::InstallUi();
    engine::SceneObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    // A controller created before the mapping is ready has to wait for it, so this is made sure of
    // before Make.
    ASSERT_TRUE(Mapping().IsReady());
    // No game is booted here to switch the play controls on, so the test does it itself.
    Player().SetCategoryEnabled("GamePlaying", true);
    Make();
  }
  // The screen state is shared by the whole process, and tests change its size and device type. It
  // is reset so that the next test starts from the defaults.
  void TearDown() override {
    engine::Screen::Reset();
    EngineTest::TearDown();
  }
  // The size is kept in three places that must agree: the test's own copy turns pixels into
  // fractions, the screen's is used for layout, and the input system's turns fractions back into
  // pixels. If one lagged behind, fingers would land beside the parts they aim at.
  void Resize(int width, int height) {
    surface = {static_cast<float>(width), static_cast<float>(height)};
    engine::Screen::SetSurface(width, height, 96);
    in::InputSystem::Current().SetScreenSize(width, height);
  }
  // A fresh copy of the shipped controller, laid out and started.
  void Make() {
    // The old copy goes first, so that two controllers never feed the same player.
    if (controller) engine::World::Get().Destroy(*controller);
    const engine::ObjectTemplate* t = db->LoadTemplate("Templates/OnScreenController/OnScreenController");
    ASSERT_NE(t, nullptr);
    controller = &t->Instantiate();
    // Positions are read from the laid-out rectangles, so nothing may be measured before these
    // frames have run.
    Frames(2);
  }
  in::InputMapping& Mapping() { return in::InputSystem::Current().Mapping(); }
  in::InputPlayer& Player() { return *Mapping().GetPlayer("Player0"); }
  engine::SceneObject& Part(const char* path) { return *controller->Find(path); }
  // Looked up at each call and not stored, because Make replaces the whole controller.
  TouchControllerJoystick& Knob() { return *Part("StickArea/Knob").GetComponent<TouchControllerJoystick>(); }
  // Where a part stands on the screen, in pixels.
  Vec2 CentreOf(const char* path) {
    return Part(path).GetComponent<engine::ui::RectTransform>()->ScreenRect().Center();
  }
  Vec2 Move() { return {Player().GetAxisRaw("Move Horizontal"), Player().GetAxisRaw("Move Vertical")}; }

  // The queue takes positions as fractions of the surface: pixel (640, 360) on 1280 x 720 becomes
  // (0.5, 0.5).
  Vec2 Fraction(Vec2 px) const { return px / surface; }
  void Down(int finger, Vec2 px) {
    in::inject::FingerDown(finger, Fraction(px));
    Frames(1);
  }
  // Moves a held finger there over a few frames, as a drag goes.
  void DragTo(int finger, Vec2 from, Vec2 to) {
    // The steps run from 1 to 6, so the first move already covers a sixth of the way and the last
    // one ends exactly on the target.
    for (int i = 1; i <= 6; ++i) {
      in::inject::FingerMove(finger, Fraction(from + (to - from) * (static_cast<float>(i) / 6)));
      Frames(1);
    }
    Frames(1);  // the mapping reads the stick a frame after the widgets moved it
  }
  // Two frames, because the mapping reads the widgets one frame after they have let go.
  void Up(int finger) {
    in::inject::FingerUp(finger);
    Frames(2);
  }

  engine::ContentDatabase* db = nullptr;
  engine::SceneObject* controller = nullptr;
  Vec2 surface{1920, 1080};
};

// The tolerance holds for each component on its own. A tolerance of 0 demands exact equality,
// which the tests use for a stick that has been let go.
void ExpectNear(Vec2 got, Vec2 want, const std::string& what, float tolerance = 0.02f) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

// The knob's reach is in screen pixels: on a surface smaller or larger than
// the canvas's reference the drag is measured as the finger moved, not in
// the scaled canvas's units.
TEST_F(OnScreenControllerTest, DraggingTheStickDrivesTheMoveAxesWithinItsRadiusInPixels) {
  // Taken from the shipped knob, so the cases below scale with it and do not break when the radius
  // is tuned.
  const float r = static_cast<float>(Knob().radius);
  struct Case {
    const char* label;
    Vec2 land;  // from the area's centre, in pixels
    Vec2 drag;  // from the landing point
    Vec2 want;
  };
  // The wanted value is the drag divided by the radius, shortened to length 1 when it is longer. A
  // drag of 0.6 r gives 0.6. A drag of (-1.5 r, -1.5 r) is 2.12 r long, so it is cut to length 1
  // along the same diagonal, -0.7071 on each axis.
  const std::vector<Case> cases = {
      {"120 past the radius to the right", {0, 0}, {r + 120, 0}, {1, 0}},
      {"a little up, inside the radius", {0, 0}, {0, 0.6f * r}, {0, 0.6f}},
      {"far down and to the left", {0, 0}, {-1.5f * r, -1.5f * r}, {-0.7071f, -0.7071f}},
      {"from a landing point off the centre", {90, -80}, {0, r}, {0, 1}},
  };
  for (const engine::Vec2i size : {engine::Vec2i{1280, 720}, engine::Vec2i{2560, 1440}}) {
    // The controller is built anew after the size change, so that its layout and its stored screen
    // belong to this size.
    Resize(size.x, size.y);
    Make();
    const Vec2 centre = CentreOf("StickArea");
    for (const Case& c : cases) {
      const std::string label = std::to_string(size.x) + " x " + std::to_string(size.y) + ", " + c.label;
      const Vec2 land = centre + c.land;
      Down(0, land);
      ExpectNear(CentreOf("StickArea/Knob"), land, label + ": the knob jumps under the finger", 1.0f);
      DragTo(0, land, land + c.drag);
      ExpectNear(Move(), c.want, label);
      // The widget's own value has to match what the player reads through the mapping.
      ExpectNear(Knob().Position(), c.want, label);
      // The knob that is seen stops at the radius too: a drag of r + 120 pixels moves it by r, one
      // of 0.6 r by 0.6 r.
      const Vec2 travel = CentreOf("StickArea/Knob") - land;
      EXPECT_NEAR(std::hypot(travel.x, travel.y), std::min(r, std::hypot(c.drag.x, c.drag.y)), 1.0f) << label;
      Up(0);
      // Letting go clears the value but does not send the knob to the centre of the area. The case
      // that lands at (90, -80) tells the two places apart.
      ExpectNear(Move(), {0, 0}, label + ", let go", 0);
      ExpectNear(CentreOf("StickArea/Knob"), land, label + ": the knob rests where the finger landed", 1.0f);
    }
  }
}

TEST_F(OnScreenControllerTest, EachButtonHoldsItsActionAlongsideTheStick) {
  // Pairs of object name and action name. They differ for the last one, where the object "Rotate"
  // drives the action "Rotate Right".
  const std::vector<std::pair<const char*, const char*>> buttons = {
      {"PickUp", "PickUp"}, {"Harvest", "Harvest"}, {"Rotate", "Rotate Right"}};
  const Vec2 stick = CentreOf("StickArea");
  Down(0, stick);
  DragTo(0, stick, stick + Vec2(300, 0));
  for (const auto& [name, action] : buttons) {
    // Injected without the Down helper, which would run a frame of its own: the button-down signal
    // could pass in that frame and not be counted.
    in::inject::FingerDown(1, Fraction(CentreOf(name)));
    int downs = 0;
    // Counts over four frames while the finger stays down. A held button that kept reporting
    // itself as newly pressed would give more than 1.
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      downs += Player().GetButtonDown(action) ? 1 : 0;
    }
    EXPECT_EQ(downs, 1) << action << " goes down once";
    // Exactly the pressed action may be held. The names are compared as pointers, which works
    // because both loops walk the same table.
    for (const auto& [other, otherAction] : buttons)
      EXPECT_EQ(Player().GetButton(otherAction), other == name) << name << " pressed, " << otherAction;
    // The pointer is kept across the release, so the second look at the sprite sees the same image
    // after it has changed back.
    const engine::ui::Image* image = Part(name).GetComponent<engine::ui::Image>();
    EXPECT_NE(image->sprite->AssetName().find("_Pressed"), std::string::npos) << name << " looks pressed";
    ExpectNear(Move(), {1, 0}, std::string("the stick still holds beside ") + name);
    Up(1);
    EXPECT_FALSE(Player().GetButton(action)) << action;
    EXPECT_EQ(image->sprite->AssetName().find("_Pressed"), std::string::npos) << name << " looks released";
  }
  Up(0);
}

TEST_F(OnScreenControllerTest, ASecondFingerOnTheStickMovesNothing) {
  const Vec2 centre = CentreOf("StickArea");
  Down(0, centre);
  // The stick belongs to the finger that landed first. This one lands in the area as well, and
  // neither its landing nor its drag may move the knob.
  Down(1, centre + Vec2(80, 80));
  DragTo(1, centre + Vec2(80, 80), centre + Vec2(80, -200));
  ExpectNear(CentreOf("StickArea/Knob"), centre, "the knob stays with the first finger", 1.0f);
  ExpectNear(Move(), {0, 0}, "the second finger moves nothing", 0);
  Up(1);
  // Lifting the second finger must not end the hold of the first, which has been down all along.
  DragTo(0, centre, centre + Vec2(-400, 0));
  ExpectNear(Move(), {-1, 0}, "the first finger still drives it after the second lifts");
  Up(0);
}

TEST_F(OnScreenControllerTest, TurningTheScreenRecentresTheStick) {
  const Vec2 centre = CentreOf("StickArea");
  const Vec2 land = centre + Vec2(60, 40);
  Down(0, land);
  // Read while the finger is down, so it is the landing place and not the centre of the area.
  // Anchored units are used because the pixel position changes when the screen is turned.
  const Vec2 rest = Part("StickArea/Knob").GetComponent<engine::ui::RectTransform>()->anchoredPosition;
  DragTo(0, land, land + Vec2(400, 0));
  ASSERT_NEAR(Move().x, 1, 0.02f);
  // The finger is still held when the screen turns, so the stick must let go although no
  // pointer-up has come.
  Resize(1080, 1920);
  Frames(2);
  ExpectNear(Knob().Position(), {0, 0}, "the turned screen lets go of the stick", 0);
  ExpectNear(Part("StickArea/Knob").GetComponent<engine::ui::RectTransform>()->anchoredPosition, rest,
             "the knob is back on its stored place", 0.01f);
  ExpectNear(Move(), {0, 0}, "and the axes read it", 0);
  // The new screen is stored: a second frame on it recentres nothing more.
  Part("StickArea/Knob").GetComponent<engine::ui::RectTransform>()->anchoredPosition += Vec2(5, 0);
  // Were the stick recentred in every frame, the shift of 5 would be gone after this one.
  Frames(1);
  EXPECT_NEAR(Part("StickArea/Knob").GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, rest.x + 5, 0.01f);
  Up(0);
}

// The platform presents the mouse as a finger; pointers -1 to -3 are the mouse's own.
TEST_F(OnScreenControllerTest, HandheldDevicesIgnoreMousePointers) {
  struct Case {
    engine::DeviceType device;
    int pointer;
    bool taken;
  };
  // The device decides for negative pointers only: -1 is taken on a desktop, -2 is refused on a
  // handheld, and a finger such as 0 or 3 is taken on either.
  const std::vector<Case> cases = {{engine::DeviceType::Desktop, -1, true},
                                   {engine::DeviceType::Desktop, 0, true},
                                   {engine::DeviceType::Handheld, -2, false},
                                   {engine::DeviceType::Handheld, 3, true}};
  for (const Case& c : cases) {
    // Set before Make, so that the controls start up on the device under test.
    engine::Screen::SetDeviceType(c.device);
    Make();
    const std::string label = "pointer " + std::to_string(c.pointer);
    engine::ui::PointerEventData e;
    e.pointerId = c.pointer;
    e.position = CentreOf("Harvest");
    auto& button = *Part("Harvest").GetComponent<TouchControllerButton>();
    // The event is handed straight to the widget, because an injected finger would not arrive with
    // one of the mouse's own pointer numbers.
    button.OnPointerDown(e);
    EXPECT_EQ(button.IsPressed(), c.taken) << label;
    e.position = CentreOf("StickArea") + Vec2(70, 0);
    auto& area = *Part("StickArea").GetComponent<TouchControllerJoystickArea>();
    area.OnPointerDown(e);
    EXPECT_EQ(area.HasFinger(), c.taken) << label;
    Frames(1);
    // A taken press moves the knob 70 pixels to the right; a refused one must leave it in the
    // centre.
    ExpectNear(CentreOf("StickArea/Knob"), c.taken ? e.position : CentreOf("StickArea"), label, 1.0f);
  }
}

// Hidden or gone under a finger, the pieces get no pointer-up: they must let go themselves.
TEST_F(OnScreenControllerTest, HidingOrRemovingTheControlsLetsGoOfWhatTheyHeld) {
  // Hiding comes first because it leaves the controller usable for the second pass. After the
  // removal there is nothing left to show again, so the loop ends there.
  for (const bool remove : {false, true}) {
    const std::string label = remove ? "removed" : "hidden";
    const Vec2 stick = CentreOf("StickArea");
    Down(0, stick);
    DragTo(0, stick, stick + Vec2(0, 300));
    Down(1, CentreOf("Harvest"));
    Frames(1);
    ASSERT_TRUE(Player().GetButton("Harvest")) << label;
    if (remove) {
      engine::World::Get().Destroy(*controller);
      // The pointer does not own the object, so it is cleared once the world has destroyed it.
      controller = nullptr;
    } else {
      Part("StickArea").SetActive(false);
      Part("Harvest").SetActive(false);
    }
    // Both fingers are still down here: what lets go is the disabling or the removal, not a lift.
    Frames(2);
    EXPECT_FALSE(Player().GetButton("Harvest")) << label;
    ExpectNear(Move(), {0, 0}, label, 0);
    // Lifted only after the checks, so that the fingers are free to land again in the next part.
    in::inject::FingerUp(0);
    in::inject::FingerUp(1);
    Frames(1);
    if (remove) break;
    Part("StickArea").SetActive(true);
    Part("Harvest").SetActive(true);
    Frames(1);
    // Proves that the hidden stick has forgotten its old finger; if it still held on, the new
    // press would be ignored.
    Down(0, stick + Vec2(40, 0));
    DragTo(0, stick + Vec2(40, 0), stick + Vec2(40, -300));
    ExpectNear(Move(), {0, -1}, "shown again, the stick takes a new finger");
    Up(0);
  }
}

// ---- the touch controller against a configuration of the test's own ----

class TouchCustomControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    config.actions = {{"Fire", in::ActionType::Button, 0}, {"Jump", in::ActionType::Button, 0}};
    // Two buttons and six axes, which is three sticks with an x and a y each. The cases below are
    // measured against these counts.
    config.customControllers = {{"Screen", {"B0", "B1"}, {"X0", "Y0", "X1", "Y1", "X2", "Y2"}}};
    in::InputPlayerDef player;
    player.name = "P0";
    player.customControllers = {"Screen"};
    config.players = {player};
    // A derived fixture clears the flag to keep the configuration back and apply it later in the
    // test.
    if (configureAtStart) in::InputSystem::Current().Mapping().Configure(config);
  }
  // The mapping's side of the controller, where the fed values arrive. It exists only once the
  // mapping has been configured.
  in::CustomController& Screen() {
    return *in::InputSystem::Current().Mapping().GetPlayer(0)->FindCustomController("Screen");
  }
  // A controller over that many joysticks and buttons, set up before it is created.
  TouchCustomController& Build(int joysticks, int buttons, const std::string& tag, bool callbacks) {
    // The root stays inactive while the children and fields are filled in. Switching it on at the
    // end starts the controller with all its sticks and buttons already below it and its tag set.
    engine::SceneObject& root = engine::SceneObject::Create("Controls");
    root.SetActive(false);
    for (int i = 0; i < joysticks; ++i) {
      engine::SceneObject& area = engine::SceneObject::Create("Area" + std::to_string(i), &root);
      area.AddComponent<engine::ui::RectTransform>();
      engine::SceneObject& knob = engine::SceneObject::Create("Knob", &area);
      knob.AddComponent<engine::ui::RectTransform>();
      knob.AddComponent<TouchControllerJoystick>();
    }
    for (int i = 0; i < buttons; ++i)
      engine::SceneObject::Create("Button" + std::to_string(i), &root).AddComponent<TouchControllerButton>();
    auto& c = root.AddComponent<TouchCustomController>();
    c.playerId = 0;
    c.controllerTag = tag;
    c.useUpdateCallbacks = callbacks;
    root.SetActive(true);
    return c;
  }
  // Presses the button at that place among the children, which is also its index in the mapping's
  // controller. Nothing releases it, so it stays held until the controller is destroyed.
  void Press(TouchCustomController& c, int index) {
    engine::ui::PointerEventData e;
    e.pointerId = 0;
    c.Object().GetComponentsInChildren<TouchControllerButton>()[static_cast<std::size_t>(index)]->OnPointerDown(e);
  }

  in::InputConfig config;
  bool configureAtStart = true;
};

TEST_F(TouchCustomControllerTest, AControllerOfTheWrongSizeIsReportedAndStillFedByIndex) {
  struct Case {
    const char* label;
    int joysticks, buttons;
    bool callbacks;
    int errors;
  };
  // One stick and three buttons give two axes and three buttons against the six and two
  // configured. Both counts are wrong, yet only one error is expected.
  const std::vector<Case> cases = {{"three sticks and two buttons fit", 3, 2, false, 0},
                                   {"one stick and three buttons do not", 1, 3, false, 1},
                                   {"pulled through callbacks", 3, 2, true, 0}};
  for (const Case& c : cases) {
    // Announced before Build, because the controller is already set up, and may report, by the
    // time Build returns.
    ExpectErrors(static_cast<std::uint64_t>(c.errors));
    TouchCustomController& controller = Build(c.joysticks, c.buttons, "Screen", c.callbacks);
    // No frame has run since Build: with the mapping ready, activation alone completes the set-up.
    EXPECT_TRUE(controller.IsInitialized()) << c.label;
    EXPECT_EQ(controller.AxisCount(), 2 * c.joysticks) << c.label;
    Press(controller, 1);
    Frames(1);
    EXPECT_FALSE(Screen().Button(0)) << c.label;
    EXPECT_TRUE(Screen().Button(1)) << c.label;
    // Valid button indexes run from 0 to buttons - 1, so this asks for the first one past the end.
    // Indexes out of range on either side read as not pressed or 0.
    EXPECT_FALSE(controller.GetButtonValueCallback(c.buttons)) << c.label << ": past the buttons";
    EXPECT_EQ(controller.GetAxisValueCallback(-1), 0.0f) << c.label;
    // Gone, it leaves nothing held and nothing that calls back into it.
    engine::World::Get().Destroy(controller.Object());
    // The button was never released, so only the destruction can clear it. The mapping goes on
    // updating in these frames, also in the callback case.
    Frames(2);
    EXPECT_FALSE(Screen().Button(1)) << c.label;
  }
}

TEST_F(TouchCustomControllerTest, AMissingControllerIsReportedByItsTag) {
  std::vector<std::string> logged;
  // Declared after the vector it fills, so it is gone before the vector when the test ends.
  auto listen = engine::Log::Listen([&](const engine::LogMessage& m) {
    if (m.level == engine::LogLevel::Error) logged.push_back(m.text);
  });
  ExpectErrors(1);
  TouchCustomController& controller = Build(1, 2, "Joypad", false);
  Press(controller, 0);
  Frames(1);
  // One entry even after a press and a frame: the miss is reported once and not again with each
  // update.
  EXPECT_EQ(logged, (std::vector<std::string>{"A matching controller was not found for tag \"Joypad\""}));
  EXPECT_FALSE(Screen().Button(0));
}

// Made before the mapping is configured, the controller waits for it instead
// of giving up on a controller it could not find yet.
class TouchCustomControllerBeforeConfigTest : public TouchCustomControllerTest {
 protected:
  void SetUp() override {
    // Has to come before the base SetUp, which reads the flag.
    configureAtStart = false;
    TouchCustomControllerTest::SetUp();
  }
};

TEST_F(TouchCustomControllerBeforeConfigTest, WaitsForTheMappingToBeReady) {
  TouchCustomController& controller = Build(3, 2, "Screen", false);
  Frames(1);
  EXPECT_FALSE(controller.IsInitialized());
  // The same configuration the other tests start with, only applied late. One frame later the
  // waiting controller must have found its match without being built again.
  in::InputSystem::Current().Mapping().Configure(config);
  Frames(1);
  EXPECT_TRUE(controller.IsInitialized());
  Press(controller, 0);
  Frames(1);
  EXPECT_TRUE(Screen().Button(0));
}

}  // namespace
