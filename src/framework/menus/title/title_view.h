#pragma once
// The title screen and the demo's end screen. The title plays its intro,
// shows the regional notice and waits: any button of the menu player, or the
// start button on the touch screen, covers the title with the timeline
// transition and adds the slot screen on top of it. A press early in the
// intro only skips it ahead. Development builds keep a button that leads to
// the debug stage list.

#include "engine/anim/timeline_player.h"
#include "engine/rx/disposable.h"
#include "framework/menu/event_invoker.h"
#include "framework/menu/menu_common_view.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {

class TitleView : public MenuCommonView {
 public:
  engine::Ref<SimpleSceneLoader> saveDataSelectSceneLoader;
  // The on-screen start button's events; bound to PushAnyButton in the scene.
  engine::Ref<EventInvoker> gameStartButtonEventInvoker;
  engine::Ref<engine::SceneObject> stageSelectButton;
  engine::Ref<engine::anim::TimelinePlayer> introPlayableDirector;
  // Where a press during the intro jumps to, in seconds of intro time.
  double timelineSkipTime = 0;
  engine::Ref<engine::SceneObject> usNotice;
  engine::Ref<engine::SceneObject> euNotice;
  PlainEvent onTransitionFinished;

  // The start request: skips the intro ahead, or starts the game once the
  // intro is over and the screen takes input.
  void PushAnyButton();
  // Whether play starts from the debug stage list; development builds only.
  void UseStageSelectView(bool isUse);

  static void Describe(engine::Describer<TitleView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void AddPushAnyButton();
  void SaveDataSelectSceneLoad();
  void DestroyStageSelectButton();
};

// The end of the demo: menu music, and any button returns to the title list.
class ThankYouForPlayingView : public MenuCommonView {
 public:
  engine::Ref<SimpleSceneLoader> e3TitleSceneLoader;

  void PushAnyButton();
  void UseStageSelectView(bool isUse);

  static void Describe(engine::Describer<ThankYouForPlayingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void AddPushAnyButton();
};

// Whether any button or key of the menu input player went down this frame.
bool AnyMenuButtonDown();
// Stores the development switch for play from the debug stage list; nothing
// outside development builds.
void SetUseStageSelectView(bool isUse);

}  // namespace CorvatApp
