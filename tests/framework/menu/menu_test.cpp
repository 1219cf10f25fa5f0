/*
 * Runs menu screens, the scene sequencer, the transition and a dialog together in a world whose
 * scenes are built in code. SetUp loads "Common", which holds the shared managers, and then starts
 * the change to "Title"; the tests step frames until loading and fading are over. Pad input is
 * read from sets of action names that a test fills, and sound cues are counted. Whether a screen
 * takes input is read from its canvas group and from its button's invoker.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menu/menu_services.h"
#include "framework/menu/message_dialog.h"
#include "framework/presentation/tween_animator.h"
#include "framework/scene_sequencer.h"
#include "framework/time_scale_manager.h"
#include "framework/transition/transition_fade.h"
#include "framework/transition_screen.h"
#include "support/engine_fixture.h"

using namespace CorvatApp;
using engine::SceneObject;

namespace {

// Pad actions set by the test: pressed this frame, held, released.
struct FakeActions : IMenuActionSource {
  // An action stays in its state until the test removes it, so a press meant for one frame must be
  // cleared after that frame.
  std::set<std::string> down, held, up;
  bool GetButtonDown(std::string_view a) const override { return down.count(std::string(a)) > 0; }
  bool GetButton(std::string_view a) const override { return held.count(std::string(a)) > 0; }
  bool GetButtonUp(std::string_view a) const override { return up.count(std::string(a)) > 0; }
};

// A screen: a root with its canvas group, a view and one button item.
void AddScreen(SceneObject& root) {
  auto& group = root.AddComponent<engine::ui::CanvasGroup>();
  // The root must already have its "Button" child, as the result of Find is dereferenced;
  // BuildScene appends it before calling AddScreen.
  SceneObject& button = *root.Find("Button");
  auto& item = button.AddComponent<MenuItemSingleButton>();
  item.eventInvoker = &button.AddComponent<EventInvoker>();
  auto& view = root.AddComponent<MenuCommonView>();
  view.rootCanvasGroup = &group;
  view.viewRoot = &root;
  view.items = {&item};
}

// "Common" holds the sequencer, a fading transition, the event system and the
// dialog manager; every other scene is one menu screen of its name.
struct Scenes : engine::SceneSource {
  bool HasScene(std::string_view) const override { return true; }
  void BuildScene(std::string_view name, engine::Scene& scene) override {
    auto& world = engine::World::Get();
    // Roots are put together detached and handed over in one AttachRoots call, once the references
    // between their components are set.
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (name == "Common") {
      auto o = world.CreateDetached("SceneSequencer");
      o->AddComponent<SceneSequencer>();
      roots.push_back(std::move(o));
      o = world.CreateDetached("TransitionScreen");
      o->AddComponent<TransitionScreen>();
      auto fadeRoot = world.CreateDetached("Fade");
      auto& group = fadeRoot->AddComponent<engine::ui::CanvasGroup>();
      auto& image = fadeRoot->AddComponent<engine::ui::Image>();
      auto& fade = o->AddComponent<TransitionFade>();
      // Taken before the move below: afterwards `fadeRoot` is empty, while the object itself lives
      // on under its new parent.
      fade.transitionRoot = fadeRoot.get();
      fade.image = &image;
      // Half a second for each direction; the tests wait 0.6 s to be sure that a move has ended.
      fade.defaultDuration = fade.defaultInDuration = fade.defaultOutDuration = 0.5f;
      (void)group;
      engine::DetachedAccess::AppendChild(*o, std::move(fadeRoot));
      roots.push_back(std::move(o));
      o = world.CreateDetached("EventSystem");
      o->AddComponent<engine::ui::EventSystem>();
      roots.push_back(std::move(o));
      o = world.CreateDetached("PauseManager");
      o->AddComponent<PauseManager>();
      roots.push_back(std::move(o));
      o = world.CreateDetached("MessageDialogManager");
      auto& dialogs = o->AddComponent<MessageDialogManager>();
      auto canvas = world.CreateDetached("DialogCanvas");
      // As with the fade, the plain pointer is taken before ownership passes to the parent.
      dialogs.messageDialogCanvas = canvas.get();
      engine::DetachedAccess::AppendChild(*o, std::move(canvas));
      roots.push_back(std::move(o));
    } else {
      auto o = world.CreateDetached(std::string(name));
      engine::DetachedAccess::AppendChild(*o, world.CreateDetached("Button"));
      AddScreen(*o);
      roots.push_back(std::move(o));
    }
    world.AttachRoots(std::move(roots), scene);
  }
};

class MenuTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Both lambdas capture the fixture, so TearDown resets the services before the fixture goes
    // away. Any argument gets the same actions.
    MenuServices::ActionSource() = [this](std::string_view) { return &actions; };
    MenuServices::SoundPlayer() = [this](MenuSoundCue cue) { ++sounds[cue]; };
    World().SetSceneSource(&source);
    World().LoadSceneAsync("Common");
    // The sequencer is a component of "Common", so that scene has to be in the world before
    // Instance() is used below.
    Frames(1);
    // The list is a member because the sequencer is given its address and goes on loading after
    // SetUp returns.
    title.scenePaths = {"Title"};
    SceneSequencer::Instance()->StartChangeScene(&title, false);
  }
  void TearDown() override {
    MenuServices::Reset();
    EngineTest::TearDown();
  }
  // Steps until nothing loads and no transition runs, for at most 200 frames. Reaching the limit
  // is not reported here; the expectations that follow would show it.
  void Settle() {
    for (int i = 0; i < 200 && !(Sequencer()->IsLoading() == false && Transition()->finished()); ++i)
      Frames(1);
  }
  SceneSequencer* Sequencer() { return SceneSequencer::Instance(); }
  TransitionScreen* Transition() { return TransitionScreen::Instance(); }
  // Looks through the roots of every loaded scene and returns null if no root has the name or the
  // match has no view. The search does not stop at a hit, so of two roots with one name the last
  // wins.
  MenuCommonView* View(const char* root) {
    SceneObject* o = nullptr;
    for (std::size_t i = 0; i < World().SceneCount(); ++i) {
      engine::Scene& s = World().SceneAt(i);
      for (std::size_t r = 0; r < s.RootCount(); ++r)
        if (s.Root(r).Name() == root) o = &s.Root(r);
    }
    return o ? o->GetComponent<MenuCommonView>() : nullptr;
  }
  // Needs the canvas group on the view's own object, where AddScreen puts it.
  bool Open(MenuCommonView* v) { return v->GetComponent<engine::ui::CanvasGroup>()->interactable; }
  EventInvoker* InvokerOf(MenuCommonView* v) { return v->Object().Find("Button")->GetComponent<EventInvoker>(); }

  // A dialog template: the view, its animator with "Show" and "Close" fades
  // of 0.2 s, and a "No" button as its cancel item.
  Prefab DialogTemplate() {
    SceneObject& o = SceneObject::Create("YesNoDialog");
    // The template sits in the same world as the dialogs made from it, so it is kept inactive.
    o.SetActive(false);
    auto& group = o.AddComponent<engine::ui::CanvasGroup>();
    auto& fade = o.AddComponent<TweenFade>();
    for (const char* name : {"Show", "Close"}) {
      TweenFadeInfo info;
      info.tweenName = name;
      info.duration = 0.2f;
      // The first letter picks the direction: "Show" fades from 0 to 1 and "Close" from 1 to 0.
      info.from = name[0] == 'S' ? 0 : 1;
      info.to = name[0] == 'S' ? 1 : 0;
      fade.tweens.push_back(info);
    }
    o.AddComponent<TweenAnimator>().tweeners = {&fade};
    SceneObject& no = SceneObject::Create("No", &o);
    auto& noButton = no.AddComponent<MenuItemSingleButton>();
    auto& dialog = o.AddComponent<MessageDialogView>();
    dialog.rootCanvasGroup = &group;
    dialog.cancelItem = &noButton;
    auto& invoker = no.AddComponent<EventInvoker>();
    noButton.eventInvoker = &invoker;
    // Wires the button by name, as content would: running "No" calls Close(false) on the dialog,
    // which is where the answer false comes from.
    engine::EventCall call;
    call.target = &dialog;
    call.call = "Close";
    call.argument = engine::content::Node::Bool(false);
    invoker.events.calls.Calls().push_back(call);
    return Prefab{nullptr, &o};
  }

  // The world is given a pointer to this source, so it has to outlast every scene load of the
  // test.
  Scenes source;
  SceneList title, option;
  FakeActions actions;
  std::map<MenuSoundCue, int> sounds;
};

TEST_F(MenuTest, TheGateFollowsLoadingTheTransitionAndTheActiveScene) {
  MenuCommonView* screen = nullptr;
  // Polls for the screen instead of calling Settle, because the gate must be seen while loading or
  // uncovering is still going on.
  for (int i = 0; i < 120 && !screen; ++i) {
    Frames(1);
    screen = View("Title");
  }
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(Sequencer()->IsLoading() || !Transition()->finished());
  EXPECT_FALSE(Open(screen)) << "closed while the set loads and uncovers";
  Settle();
  Frames(1);
  EXPECT_TRUE(Open(screen));
  EXPECT_TRUE(InvokerOf(screen)->Enabled());

  Transition()->StartFadeOut(0, nullptr);
  Frames(1);
  EXPECT_FALSE(Open(screen));
  EXPECT_FALSE(InvokerOf(screen)->Enabled()) << "invokers follow the gate";
  // Outlasts the 0.5 s cover. The transition has now finished, yet the screen stays closed, so a
  // finished move alone does not open the gate.
  Seconds(0.6f);
  EXPECT_TRUE(Transition()->finished());
  EXPECT_FALSE(Open(screen)) << "the last move was a cover";
  // Lifts only the demand that the last move was an uncover; the fade started next shows that a
  // running move still closes the screen.
  screen->IsAllowTransitionFadeIn = true;
  Frames(1);
  EXPECT_TRUE(Open(screen)) << "waived: open once the cover has ended";
  Transition()->StartFadeIn(0, nullptr);
  Frames(1);
  EXPECT_FALSE(Open(screen)) << "never while a move runs";
  Seconds(0.6f);
  EXPECT_TRUE(Open(screen));

  // Adds a second screen on top without unloading "Title", whose view pointer therefore stays
  // usable until the end of the test.
  SceneSequencer::AddScene("Option");
  Settle();
  Frames(2);
  MenuCommonView* over = View("Option");
  ASSERT_NE(over, nullptr);
  EXPECT_TRUE(Open(over));
  EXPECT_FALSE(Open(screen)) << "a screen under another is closed";
  EXPECT_FLOAT_EQ(screen->GetComponent<engine::ui::CanvasGroup>()->alpha, 0) << "and hidden";
  SceneSequencer::RemoveScene("Option");
  Settle();
  Frames(2);
  EXPECT_TRUE(Open(screen));
  EXPECT_FLOAT_EQ(screen->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
}

TEST_F(MenuTest, ADialogBlocksTheScreenBelowAndAnswersNoToBack) {
  Settle();
  Frames(1);
  MenuCommonView* screen = View("Title");
  auto* manager = MessageDialogManager::Instance();
  manager->messageYesNoDialogPrefab = DialogTemplate();
  MessageDialogView* dialog = manager->CreateMessageYesNoDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->Pause();
  std::vector<bool> answers;
  dialog->OnClosedAsObservable().Subscribe(dialog->Lifetime(), [&](bool yes) { answers.push_back(yes); });
  Frames(1);
  EXPECT_FALSE(Open(screen));
  EXPECT_FALSE(InvokerOf(screen)->Enabled());
  EXPECT_TRUE(PauseManager::Instance()->IsPause());

  // The close lock is bracketed: 0.3 s after opening it still refuses, and after another 0.3 s it
  // has run out.
  Seconds(0.3f);
  dialog->Close(true);
  EXPECT_FALSE(dialog->Object().IsDestroying()) << "refused during the lock";
  Seconds(0.3f);
  EXPECT_TRUE(dialog->IsEnableClose()) << "the lock counts real time, paused or not";
  // Back is down for a single frame. It runs the cancel item, whose invoker calls Close(false),
  // with the decision sound played once.
  actions.down = {MenuCommonView::InputActionBack};
  Frames(1);
  actions.down.clear();
  EXPECT_EQ(sounds[MenuSoundCue::Decision], 1);
  // Comes while the dialog is already closing, so this second answer must be dropped; the wait
  // then outlasts the 0.2 s "Close" fade.
  dialog->Close(true);
  Seconds(0.3f);
  EXPECT_EQ(answers, std::vector<bool>{false}) << "back runs the cancel item, once";
  EXPECT_FALSE(PauseManager::Instance()->IsPause()) << "the dialog released its own pause";
  Frames(1);
  EXPECT_FALSE(manager->IsExistDialog());
  Frames(1);
  EXPECT_TRUE(Open(screen));
  EXPECT_TRUE(InvokerOf(screen)->Enabled());
}

TEST_F(MenuTest, PadInputRunsDecisionThenStepThenHeldStep) {
  Settle();
  Frames(1);
  struct Recorder : MenuItemBase {
    std::vector<std::string> calls;
    void Decision() override { calls.push_back("Decision"); }
    void Prev() override { calls.push_back("Prev"); }
    // to_string gives six decimals, so 0.01 becomes "0.010000" and is cut to "0.01".
    void ContinuousPrev(float v) override { calls.push_back("ContinuousPrev " + std::to_string(v).substr(0, 4)); }
    void ContinuousPrevEnd() override { calls.push_back("ContinuousPrevEnd"); }
  };
  MenuCommonView* screen = View("Title");
  // The item is a child of the screen but not in the view's `items`. It still receives the pad
  // input because it is the selected object, while the select index reads 0.
  auto& item = SceneObject::Create("Item", &screen->Object()).AddComponent<Recorder>();
  engine::ui::EventSystem::Current()->SetSelected(&item.Object());
  EXPECT_EQ(screen->GetSelectIndex(), 0) << "an object outside the items";

  // Both actions go down in the same frame, with left also held, so one frame must yield Decision,
  // Prev and ContinuousPrev in that order.
  actions.down = {MenuCommonView::InputActionDecision, MenuCommonView::InputActionMoveLeft};
  actions.held = {MenuCommonView::InputActionMoveLeft};
  Frames(1);
  // Clears all three sets so that the next frame sees only the release, which adds
  // ContinuousPrevEnd and no further step.
  actions = {};
  actions.up = {MenuCommonView::InputActionMoveLeft};
  Frames(1);
  EXPECT_EQ(item.calls, (std::vector<std::string>{"Decision", "Prev", "ContinuousPrev 0.01", "ContinuousPrevEnd"}));
}

}  // namespace
