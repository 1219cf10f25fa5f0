#pragma once
// Two small watchers of the assignment. PlayerConsistencyCheck lives in a
// stage: while a controller is missing before time-up it shows the
// disconnect dialog, which pauses the game, and shows it again once closed
// until the controller is back. AnyPlayerAssignChecker lives in a join prompt
// scene and removes that scene as soon as anybody has joined.

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"

namespace CorvatApp::Harvest {

class GameDataPresenter;

class PlayerConsistencyCheck : public engine::Component {
 public:
  static constexpr const char* DisconnectDialogTextId = "MessageDialog_MessageDisconnect";

  engine::Ref<GameDataPresenter> gameDataPresenter;

  bool IsShowing() const { return isShowing; }

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<PlayerConsistencyCheck>& d);

 private:
  void Check();

  bool isShowing = false;
  bool isDialogRefused = false;
  engine::rx::Disposables dialog{this};
};

class AnyPlayerAssignChecker : public engine::Component {
 public:
  void OnUpdate() override;
  static void Describe(engine::Describer<AnyPlayerAssignChecker>&) {}
};

}  // namespace CorvatApp::Harvest
