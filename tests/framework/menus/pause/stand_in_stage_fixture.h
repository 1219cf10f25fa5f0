#pragma once
// The shipped game with a small stand-in for the stage scene, which the pause
// menu and the tips are added over: a game model whose mode and time left the
// test sets, the pause button with its presenter, the stage's tips checker,
// and a listener for the retry. The stand-in is entered through the scene
// sequencer, behind the real transition, as the stage would be.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/asset_bundle_manager.h"
#include "framework/menu/message_dialog.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/menus/pause/pause_event_presenter.h"
#include "framework/menus/pause/pause_view.h"
#include "framework/menus/tips/tips_checker.h"
#include "framework/menus/tips/tips_manager.h"
#include "framework/menus/tips/tips_view.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/text/localized_setters.h"
#include "framework/time_scale_manager.h"
#include "framework/transition_screen.h"
#include "support/booted_game_fixture.h"

namespace stand_in_stage {

using engine::SceneObject;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr const char* kStageScene = "StandInStage";
constexpr const char* kMapScene = "StandInMap";

// What the stand-in scenes are built from; the test fills it before entering.
struct StandIn {
  CorvatApp::Harvest::GameData game;
  // Adds more to the stage's display canvas (the look tests lay a field there).
  std::function<void(SceneObject& hud)> decorate;
  int retries = 0;
};

// The shipped scenes, and the two stand-ins made here.
class Scenes : public engine::SceneSource {
 public:
  engine::ContentDatabase* content = nullptr;
  StandIn* standIn = nullptr;

  bool HasScene(std::string_view name) const override {
    return name == kStageScene || name == kMapScene || content->HasScene(name);
  }
  void BuildScene(std::string_view name, engine::Scene& scene) override {
    if (name == kStageScene) return BuildStage(scene);
    if (name == kMapScene) return BuildMap(scene);
    content->BuildScene(name, scene);
  }

 private:
  void BuildStage(engine::Scene& scene) {
    using namespace engine::ui;
    auto& world = engine::World::Get();
    std::vector<std::unique_ptr<SceneObject>> roots;

    roots.push_back(world.CreateDetached("Stage"));
    roots.back()->AddComponent<CorvatApp::TipsChecker>().location = CorvatApp::TipsChecker::TipsLocation::Stage;

    roots.push_back(world.CreateDetached("Hud"));
    SceneObject& hud = *roots.back();
    hud.AddComponent<RectTransform>();
    hud.AddComponent<Canvas>();
    auto& scaler = hud.AddComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 1;
    if (standIn->decorate) standIn->decorate(hud);

    SceneObject& button = world.CreateObject("PauseButton", &hud);
    auto& rt = button.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {1, 1};
    rt.anchoredPosition = {-90, -80};
    rt.sizeDelta = {116, 116};
    button.AddComponent<Image>().sprite = content->Load<engine::Sprite>("Art/Stage/Controls/PauseButton");
    auto& invoker = button.AddComponent<CorvatApp::EventInvoker>();
    auto& item = button.AddComponent<CorvatApp::MenuItemSingleButton>();
    item.eventInvoker = &invoker;
    invoker.events.AsObservable().Subscribe(invoker.Lifetime(),
                                            [] { CorvatApp::SceneSequencer::AddScene("Scenes/Pause/Pause"); });
    auto& presenter = button.AddComponent<CorvatApp::PauseEventPresenter>();
    presenter.pauseButton = &item;

    world.AttachRoots(std::move(roots), scene);
    presenter.Initialize(standIn->game);
    if (auto* holder = CorvatApp::PauseEventHolder::Instance()) {
      holder->RetryAsObservable().Subscribe(presenter.Lifetime(), [s = standIn](int) { ++s->retries; });
    }
  }
  void BuildMap(engine::Scene& scene) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(engine::World::Get().CreateDetached("Map"));
    roots.back()->AddComponent<CorvatApp::TipsChecker>().location = CorvatApp::TipsChecker::TipsLocation::Map;
    engine::World::Get().AttachRoots(std::move(roots), scene);
  }
};

class StandInStageTest : public testing_support::BootedGameTest {
 protected:
  void SetUp() override {
    BootedGameTest::SetUp();
    Boot(&scenes_, 3);
    engine::Screen::SetSurface(kWidth, kHeight, 96);
    engine::input::InputSystem::Current().SetScreenSize(kWidth, kHeight);
    scenes_.content = &game_->Content();
    scenes_.standIn = &standIn_;
    ASSERT_TRUE(Until([&] { return Settled("Title"); }));
    // A slot of its own, as after choosing a new game.
    CorvatApp::SaveLoadManager& saves = Saves();
    saves.NewGame();
    saves.SetSaveFileNumber(0);
  }

  CorvatApp::SaveLoadManager& Saves() { return *CorvatApp::GlobalGameData::Instance()->SaveLoadManager(); }

  // Changes to a stand-in scene set as a stage entry would, and waits until it is uncovered.
  void Enter(const char* scene, int stageNumber = 99) {
    list_.scenePaths = {scene};
    if (auto* holder = CorvatApp::GameStageHolder::Instance()) holder->SetStage(nullptr, stageNumber, "", "");
    CorvatApp::SceneSequencer::Instance()->StartChangeScene(&list_, false);
    ASSERT_TRUE(Until([&] { return Settled(scene); }));
  }
  // The stage in play, with this much time left.
  void Play(float timeLeft = 60) {
    standIn_.game.SetGameMode(CorvatApp::Harvest::GameMode::Playing);
    standIn_.game.SetLeftTime(timeLeft);
  }

  // A tap at the centre of a widget.
  void Tap(SceneObject& widget) {
    auto* rt = widget.GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(rt, nullptr);
    const engine::Vec2 c = rt->ScreenRect().Center();
    engine::input::inject::FingerDown(7, {c.x / kWidth, c.y / kHeight});
    Frames(1);
    engine::input::inject::FingerUp(7);
    Frames(1);
  }
  template <class T>
  T* Find() {
    for (T* t : World().FindObjectsOfType<T>())
      if (!t->Object().IsDestroying()) return t;
    return nullptr;
  }
  SceneObject* Named(const std::string& name) {
    for (auto* rt : World().FindObjectsOfType<engine::ui::RectTransform>())
      if (rt->Object().Name() == name && !rt->Object().IsDestroying()) return &rt->Object();
    return nullptr;
  }
  CorvatApp::PauseView* Pause() { return Find<CorvatApp::PauseView>(); }
  CorvatApp::TipsView* Tips() { return Find<CorvatApp::TipsView>(); }
  CorvatApp::MenuItemSingleButton& PauseButton() {
    return *Named("PauseButton")->GetComponent<CorvatApp::MenuItemSingleButton>();
  }
  bool PausedClock() {
    auto* pause = CorvatApp::PauseManager::Instance();
    return pause && pause->IsPause();
  }
  // The dialog in front, by its message's text id; "" when there is none.
  std::string Dialog() {
    auto* dialogs = CorvatApp::MessageDialogManager::Instance();
    return dialogs ? dialogs->FrontDialogTextId().value_or("") : "";
  }
  // Taps Yes or No on the question in front once it takes an answer.
  void Answer(bool yes) {
    ASSERT_TRUE(Until([&] {
      auto* d = Find<CorvatApp::MessageDialogView>();
      return d && d->IsEnableClose() && d->IsEnableControl();
    }));
    SceneObject* button = Named(yes ? "Yes" : "No");
    ASSERT_NE(button, nullptr);
    Tap(*button);
    ASSERT_TRUE(Until([&] { return Dialog().empty(); }));
  }
  // Opens the pause menu by its button and waits until it takes input.
  void OpenPause() {
    ASSERT_TRUE(Until([&] { return PauseButton().IsInteractable(); }));
    Tap(*Named("PauseButton"));
    ASSERT_TRUE(Until([&] { return Pause() && Pause()->IsEnableControl(); }));
    Frames(1);  // the widgets follow the gate on the next frame
  }
  void ExpectErrors(std::uint64_t n) { expectedErrors_ += n; }

  Scenes scenes_;
  StandIn standIn_;
  CorvatApp::SceneList list_;
};

}  // namespace stand_in_stage
