/*
 * Drives the UI system end to end through synthetic input on a 1920 x 1080 screen. The fixture
 * builds an event system and a scaled canvas. Tests add widgets to it, queue pointer or navigation
 * samples, step frames, and then read click counts, selection, values or screen rectangles.
 * Samples take effect only when a frame polls the input, so each gesture has to be followed by at
 * least one frame before its result is checked. Screen y grows upwards, and the canvas centre is
 * at 960, 540.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "support/engine_fixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Each sample reaches the UI on one poll only. Handing it out clears it, so a test queues input
// again for every frame that should see some.
struct FakeInput : UiInputSource {
  std::vector<PointerSample> next;
  NavigationSample nav;
  void Pointers(std::vector<PointerSample>& out) override {
    out = next;
    // Without this a press would be seen as a new press on every later frame.
    next.clear();
  }
  NavigationSample Navigation() override {
    NavigationSample n = nav;
    // A move or submit set once therefore acts once, even when the test runs several frames after
    // it.
    nav = {};
    return n;
  }
};

// The screen has the size the scaler is measured against, so the scale is 1 and canvas units equal
// pixels. A widget at {100, 0} is centred on screen x 1060.
struct UiTest : testing_support::EngineTest {
  FakeInput input;
  UiSystem* ui = nullptr;
  SceneObject* canvas = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // The base SetUp has to run first, since the system is added to the engine it provides. The
    // size comes from a function, here one with a constant result.
    ui = &engine_->AddSystem(std::make_unique<UiSystem>([] { return Vec2(1920, 1080); }));
    ui->SetInput(&input);
    SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    canvas = &SceneObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
  }

  // A widget of `size` canvas units centred at `pos` from the canvas centre.
  template <class T>
  T& Widget(const char* name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr) {
    SceneObject& o = SceneObject::Create(name, parent ? parent : canvas);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    auto& img = o.AddComponent<Image>();
    T& t = o.template AddComponent<T>();
    // Only selectable widgets have a target graphic. The branch is dropped at compile time for
    // other types, which need no such member.
    if constexpr (std::is_base_of_v<Selectable, T>) t.targetGraphic = Ref<Graphic>(&img);
    return t;
  }

  // The three flags read as went down, went up and is down. Press sets the first and last, Hold
  // only the last, Release only the middle one. The final member is the wheel movement.
  void Press(Vec2 p) { input.next.push_back({0, p, true, false, true, {}}); }
  void Hold(Vec2 p) { input.next.push_back({0, p, false, false, true, {}}); }
  void Release(Vec2 p) { input.next.push_back({0, p, false, true, false, {}}); }
  void Tap(Vec2 p) {
    Press(p);
    // The press and the release are polled on separate frames, as a real tap would be.
    Frames(1);
    Release(p);
    Frames(1);
  }
};

}  // namespace

TEST_F(UiTest, ScalerMatchesWidthHeightOrBetween) {
  CanvasScaler s;
  s.matchWidthOrHeight = 0;
  // Matching width gives 3840 / 1920 = 2.
  EXPECT_FLOAT_EQ(s.ScaleFor({3840, 2160}), 2);
  s.matchWidthOrHeight = 1;
  // Matching height ignores the unchanged width: 2160 / 1080 = 2.
  EXPECT_FLOAT_EQ(s.ScaleFor({1920, 2160}), 2);
  s.matchWidthOrHeight = 0.5f;
  // The width ratio is 4 and the height ratio 1, and halfway between their logarithms lies 2. An
  // arithmetic mean would give 2.5.
  EXPECT_NEAR(s.ScaleFor({1920 * 4, 1080}), 2, 1e-4);  // log-space mean of 4 and 1
}

TEST_F(UiTest, AnchorsPlaceRectsAndTapsClickTheTopmostButton) {
  // The buttons add 1 and 10, so the sum shows which of them was clicked.
  int clicks = 0;
  // Under covers x 760..1160 and Over covers x 960..1160. The tap at 1060 lies in both, the one at
  // 800 only in Under.
  auto& under = Widget<Button>("Under", {0, 0}, {400, 200});
  auto& over = Widget<Button>("Over", {100, 0}, {200, 200});
  auto a = under.OnClickAsObservable().Subscribe([&] { clicks += 1; });
  auto b = over.OnClickAsObservable().Subscribe([&] { clicks += 10; });
  Frames(1);
  const UiRect& r = under.GetComponent<RectTransform>()->ScreenRect();
  // The rectangle's x is its left edge, so half the width is taken off the centre.
  EXPECT_FLOAT_EQ(r.x, 960 - 200);
  EXPECT_FLOAT_EQ(r.width, 400);
  Tap({1060, 540});  // inside both: the later sibling is on top
  EXPECT_EQ(clicks, 10);
  Tap({800, 540});
  EXPECT_EQ(clicks, 11);
  // The press lands on Under but the release does not, and a click needs both on the same button.
  Press({800, 540});
  Frames(1);
  Release({1500, 900});  // released elsewhere: no click
  Frames(1);
  EXPECT_EQ(clicks, 11);
}

TEST_F(UiTest, CanvasGroupsBlockRaysAndMakeWidgetsUninteractable) {
  int clicks = 0;
  auto& button = Widget<Button>("B", {0, 0}, {300, 300});
  auto s = button.OnClickAsObservable().Subscribe([&] { clicks++; });
  // The group sits on the canvas, so it governs the button through its ancestor.
  auto& group = canvas->AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  Frames(1);
  Tap({960, 540});
  EXPECT_EQ(clicks, 0);
  // Now the ray finds the button again, and it is the interactable flag alone that stops the
  // click.
  group.blocksRaycasts = true;
  group.interactable = false;
  Tap({960, 540});
  EXPECT_EQ(clicks, 0);
  Frames(1);
  EXPECT_EQ(button.State(), SelectionState::Disabled);
  group.interactable = true;
  // No frame runs between the change and the tap, so the group's flag already counts on the frame
  // of the press.
  Tap({960, 540});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, KeysMoveTheSelectionAndShowFocus) {
  auto& left = Widget<Button>("Left", {-300, 0}, {200, 100});
  auto& right = Widget<Button>("Right", {300, 0}, {200, 100});
  auto& below = Widget<Button>("Below", {-300, -300}, {200, 100});
  // Only Left has a marker, so focus can be observed only while Left is the selected widget.
  SceneObject& marker = SceneObject::Create("Focus", &left.Object());
  left.focusMarker = Ref<SceneObject>(&marker);
  int submitted = 0;
  auto s = right.OnClickAsObservable().Subscribe([&] { submitted++; });
  Frames(1);
  input.nav.move = MoveDirection::Right;  // nothing selected: the first selectable is chosen
  // The move is used up by the first frame. The second polls an empty sample, so the selection
  // stays on Left and does not go on to Right.
  Frames(2);
  EXPECT_EQ(EventSystem::Current()->CurrentSelected(), &left.Object());
  EXPECT_TRUE(marker.ActiveSelf());
  // Below has the same x as Left and lies 300 units lower, so Down reaches it and Up comes back.
  input.nav.move = MoveDirection::Down;
  Frames(1);
  EXPECT_EQ(EventSystem::Current()->CurrentSelected(), &below.Object());
  input.nav.move = MoveDirection::Up;
  Frames(1);
  input.nav.move = MoveDirection::Right;
  Frames(1);
  EXPECT_EQ(EventSystem::Current()->CurrentSelected(), &right.Object());
  // Submit on the selected button goes out through the same observable as a pointer click.
  input.nav.submit = true;
  Frames(1);
  EXPECT_EQ(submitted, 1);
  Tap({10, 10});  // a pointer press elsewhere hides the focus
  EXPECT_FALSE(marker.ActiveSelf());
  // A press that the menus act on themselves (a selector's left or right,
  // decide, back) moves nothing here, but shows the focus again.
  EventSystem::Current()->SetSelected(&left.Object());
  Frames(1);
  EXPECT_FALSE(marker.ActiveSelf()) << "selected by code after a touch, it shows no focus yet";
  // This flag moves no selection, it only tells the event system that keys are in use again.
  input.nav.other = true;
  Frames(1);
  EXPECT_EQ(EventSystem::Current()->CurrentSelected(), &left.Object());
  EXPECT_TRUE(marker.ActiveSelf());
}

TEST_F(UiTest, SlidersTogglesAndGroups) {
  auto& slider = Widget<Slider>("S", {0, 0}, {1000, 50});
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  Frames(1);
  // The slider covers x 460..1460, so 1210 is 0.75 of the way. That gives 7.5 of 10, which whole
  // numbers round to 8.
  Tap({960 + 250, 540});  // three quarters along
  EXPECT_FLOAT_EQ(slider.Value(), 8);
  // The drag starts at the left end and stops in the middle, so the value follows the finger to
  // 0.5 * 10 = 5.
  Press({460, 540});
  Frames(1);
  Hold({960, 540});
  Frames(1);
  Release({960, 540});
  Frames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 5);

  // Membership comes from the group references set below, not from the hierarchy, as both toggles
  // are children of the canvas.
  SceneObject& g = SceneObject::Create("Group", canvas);
  auto& group = g.AddComponent<ToggleGroup>();
  auto& a = Widget<Toggle>("A", {-400, 300}, {100, 100});
  auto& b = Widget<Toggle>("B", {-200, 300}, {100, 100});
  a.group = Ref<ToggleGroup>(&group);
  b.group = Ref<ToggleGroup>(&group);
  a.SetIsOn(true);
  // Turning B on turns A off, so the group has one toggle on at a time.
  b.SetIsOn(true);
  EXPECT_FALSE(a.IsOn());
  b.SetIsOn(false);  // the last one on stays on
  EXPECT_TRUE(b.IsOn());
}

TEST_F(UiTest, DraggingAScrollViewCancelsTheButtonUnderTheFinger) {
  SceneObject& view = SceneObject::Create("View", canvas);
  auto& vrt = view.AddComponent<RectTransform>();
  // The view covers x 660..1260 and y 340..740.
  vrt.sizeDelta = {600, 400};
  view.AddComponent<Image>();
  view.AddComponent<Mask>();
  auto& scroll = view.AddComponent<ScrollRect>();
  // With clamping and without inertia the content moves exactly as far as the finger, so the final
  // position can be checked against the drag.
  scroll.movementType = MovementType::Clamped;
  scroll.inertia = false;
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& crt = content.AddComponent<RectTransform>();
  // The content is tied to the view's top edge and stretched to its width. An anchored y of 0
  // shows its top, and larger values scroll towards its bottom.
  crt.anchorMin = {0, 1};
  crt.anchorMax = {1, 1};
  crt.pivot = {0, 1};
  crt.sizeDelta = {0, 1200};
  scroll.content = Ref<RectTransform>(&crt);
  int clicks = 0;
  auto& button = Widget<Button>("Item", {300, -100}, {500, 150}, &content);
  // The widget is re-anchored to the content's top left corner. Its centre is then 660 + 300 = 960
  // and 740 - 100 = 640, which puts the press at 960, 600 on it.
  button.GetComponent<RectTransform>()->anchorMin = {0, 1};
  button.GetComponent<RectTransform>()->anchorMax = {0, 1};
  auto s = button.OnClickAsObservable().Subscribe([&] { clicks++; });
  Frames(1);
  Vec2 start{960, 600};
  Press(start);
  Frames(1);
  // Ten steps of 20 carry the finger to y 800, above the view's top edge at 740. The drag goes on
  // although the finger has left the view.
  for (int i = 1; i <= 10; ++i) {
    Hold(start + Vec2(0, 20.0f * static_cast<float>(i)));
    Frames(1);
  }
  Release(start + Vec2(0, 200));
  Frames(2);
  // The content followed the finger from where it went down.
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(crt.anchoredPosition.y, 200, 1);
  // Vertically 1 is the top, so 200 of the 800 spare units give 0.75. The button has risen from y
  // 565..715 to 765..915, so the point at y 900 tested next lies on it and is refused only because
  // of the mask.
  EXPECT_LT(scroll.NormalizedPosition().y, 1);
  // A point outside the mask finds nothing inside it.
  EXPECT_EQ(RaycastUi({960, 900}), nullptr);
}

TEST_F(UiTest, OnlyAnEnabledMaskClipsTaps) {
  SceneObject& view = SceneObject::Create("View", canvas);
  // The mask covers x 860..1060 while the button covers 560..1360, so the tap at 1260 hits the
  // button's overhang.
  view.AddComponent<RectTransform>().sizeDelta = {200, 200};
  view.AddComponent<Image>();
  auto& mask = view.AddComponent<Mask>();
  int clicks = 0;
  auto& button = Widget<Button>("Wide", {0, 0}, {800, 100}, &view);
  auto s = button.OnClickAsObservable().Subscribe([&] { clicks++; });
  Frames(1);
  Tap({960 + 300, 540});  // on the button, outside the mask
  EXPECT_EQ(clicks, 0);
  // The component stays attached. Clipping depends on its enabled flag, and the same tap now gets
  // through.
  mask.SetEnabled(false);
  Tap({960 + 300, 540});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TheBarMovesTheContentAndTheWheelMovesTheBar) {
  SceneObject& view = SceneObject::Create("View", canvas);
  view.AddComponent<RectTransform>().sizeDelta = {600, 400};
  view.AddComponent<Image>();
  auto& scroll = view.AddComponent<ScrollRect>();
  scroll.movementType = MovementType::Clamped;
  scroll.inertia = false;
  SceneObject& content = SceneObject::Create("Content", &view);
  auto& crt = content.AddComponent<RectTransform>();
  crt.anchorMin = {0, 1};
  crt.anchorMax = {1, 1};
  crt.pivot = {0, 1};
  crt.sizeDelta = {0, 1200};  // 800 units more than the view
  scroll.content = Ref<RectTransform>(&crt);
  auto& bar = Widget<Scrollbar>("Bar", {400, 0}, {40, 400});
  // The bar places its handle by writing the handle's anchors, so they are what is checked further
  // down.
  auto& hrt = SceneObject::Create("Handle", &bar.Object()).AddComponent<RectTransform>();
  bar.handleRect = Ref<RectTransform>(&hrt);
  scroll.verticalScrollbar = Ref<Scrollbar>(&bar);
  Frames(2);  // laid out, then measured
  // The handle's share is the visible part of the content, 400 / 1200.
  EXPECT_NEAR(bar.size, 1.0f / 3, 1e-4);
  EXPECT_FLOAT_EQ(bar.Value(), 1);  // at the top

  // The bar spans y 340..740; its handle a third of that. Dragging the
  // handle's centre a quarter of the way up its travel shows a quarter from the bottom.
  float handle = 400.0f / 3, travel = 400 - handle;
  // This is the bar's centre column, 960 + 400. The y of each pointer position is added to it.
  Vec2 x{1360, 0};
  Press(x + Vec2(0, 540));
  Frames(1);
  // The last point is 340 + 66.7 + 66.7 = 473.3. With the handle's centre there, the value is 66.7
  // / 266.7 = 0.25.
  for (float y : {500.0f, 340 + handle / 2 + travel / 4}) {
    Hold(x + Vec2(0, y));
    Frames(1);
  }
  Release(x + Vec2(0, 340 + handle / 2 + travel / 4));
  Frames(1);
  EXPECT_NEAR(bar.Value(), 0.25f, 1e-3);
  // Value 1 is the top, so 0.25 leaves 0.75 of the 800 spare units scrolled past.
  EXPECT_NEAR(crt.anchoredPosition.y, 600, 0.5);
  // The handle's lower anchor is the value times the free share of the bar, 0.25 * 2/3. The upper
  // one lies a handle's size above it.
  EXPECT_NEAR(hrt.anchorMin.y, 0.25f * 2 / 3, 1e-3);
  EXPECT_NEAR(hrt.anchorMax.y, 0.25f * 2 / 3 + 1.0f / 3, 1e-3);

  // The wheel over the view scrolls it down, and the bar follows.
  input.next.push_back({0, {960, 540}, false, false, false, {0, -3}});
  Frames(1);
  // A negative wheel step scrolls down, which raises the anchored y by the sensitivity for each
  // step.
  EXPECT_NEAR(crt.anchoredPosition.y, 600 + 3 * scroll.scrollSensitivity, 0.5);
  EXPECT_NEAR(bar.Value(), 1 - (600 + 3 * scroll.scrollSensitivity) / 800, 1e-3);
  // Past the bottom the content stops at its edge.
  input.next.push_back({0, {960, 540}, false, false, false, {0, -20}});
  Frames(1);
  // The limit is the content's height less the view's, 1200 - 400.
  EXPECT_NEAR(crt.anchoredPosition.y, 800, 0.5);
  EXPECT_FLOAT_EQ(bar.Value(), 0);
  EXPECT_NEAR(hrt.anchorMin.y, 0, 1e-4);
  input.next.push_back({0, {960, 540}, false, false, false, {0, 40}});
  Frames(1);
  EXPECT_NEAR(crt.anchoredPosition.y, 0, 0.5);
  EXPECT_FLOAT_EQ(bar.Value(), 1);
}

TEST_F(UiTest, VerticalLayoutStacksChildrenFromTheTop) {
  // One row sets up a group and lists where its children must end up on the screen. The expected
  // positions follow from the group's top edge, the padding and the spacing.
  struct Case {
    const char* name;
    Vec4 padding;  // left, right, top, bottom
    float spacing;
    Vec2 pivot;
    // fitHeight makes the group as high as its content. In the third row that is 30 + 100 + 5 + 80
    // + 40 = 255, and around the centre at 540 its top comes to 667.5.
    bool fitHeight, controlHeight, controlWidth;
    bool middleActive;
    float groupHeight;                        // after the pass
    float left, right;                        // of every child
    // In the second row the first child's top is 840 - 30 = 810 and its bottom 710. The next
    // starts 5 lower, at 705. In the last row, 600 - 20 - 30 - 10 = 540 is shared by two children,
    // 270 each.
    std::vector<std::pair<float, float>> ys;  // bottom and top of each placed child
  };
  // The group is 400 x 600 at the screen's centre: x 760..1160, y 240..840.
  // Its children are 100, 50 and 80 high and 200 wide.
  const Case cases[] = {
      {"plain",
       {0, 0, 0, 0},
       0,
       {0.5f, 0.5f},
       false,
       false,
       true,
       true,
       600,
       760,
       1160,
       {{740, 840}, {690, 740}, {610, 690}}},
      {"padding, spacing and a corner pivot",
       {10, 20, 30, 40},
       5,
       {0, 0},
       false,
       false,
       true,
       true,
       600,
       770,
       1140,
       {{710, 810}, {655, 705}, {570, 650}}},
      {"fit height without the inactive child",
       {10, 20, 30, 40},
       5,
       {1, 1},
       true,
       false,
       true,
       false,
       255,
       770,
       1140,
       {{537.5f, 637.5f}, {452.5f, 532.5f}}},
      {"controlled heights, own widths",
       {10, 0, 20, 30},
       10,
       {1, 0},
       false,
       true,
       false,
       false,
       600,
       770,
       970,
       {{550, 820}, {270, 540}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& g = SceneObject::Create("Group", canvas);
    g.AddComponent<RectTransform>().sizeDelta = {400, 600};
    auto& layout = g.AddComponent<VerticalLayoutGroup>();
    layout.padding = c.padding;
    layout.spacing = c.spacing;
    layout.fitHeight = c.fitHeight;
    layout.childControlHeight = c.controlHeight;
    // With both flags on, the children fill the width inside the padding. With both off they keep
    // their own 200, as in the last row: 770..970.
    layout.childControlWidth = layout.childForceExpandWidth = c.controlWidth;
    std::vector<RectTransform*> kids;
    for (float h : {100.0f, 50.0f, 80.0f}) {
      auto& rt = SceneObject::Create("Child", &g).AddComponent<RectTransform>();
      rt.sizeDelta = {200, h};
      // The pivot differs from row to row because the rectangles must not depend on it.
      rt.pivot = c.pivot;
      kids.push_back(&rt);
    }
    kids[1]->Object().SetActive(c.middleActive);
    // An inactive child takes neither height nor spacing, so it is dropped here to keep the list
    // in step with the expected positions.
    if (!c.middleActive) kids.erase(kids.begin() + 1);
    Frames(1);
    EXPECT_FLOAT_EQ(g.GetComponent<RectTransform>()->ScreenRect().height, c.groupHeight);
    // A mismatch has to stop the test, because the loop below indexes the expected positions by
    // child.
    ASSERT_EQ(kids.size(), c.ys.size());
    for (std::size_t i = 0; i < kids.size(); ++i) {
      const UiRect& r = kids[i]->ScreenRect();
      EXPECT_NEAR(r.x, c.left, 1e-3) << i;
      EXPECT_NEAR(r.x + r.width, c.right, 1e-3) << i;
      EXPECT_NEAR(r.y, c.ys[i].first, 1e-3) << i;
      EXPECT_NEAR(r.y + r.height, c.ys[i].second, 1e-3) << i;
    }
    engine::Destroy(g);
    // The frame lets the destruction take effect before the next row builds its own group.
    Frames(1);
  }
}
