#pragma once
// Keeps the stage's pause button usable only while pausing makes sense: while
// the stage is the active scene, no dialog is open, play runs, and more than a
// moment of play time is left. What a press does (adding the pause scene) is
// bound in the stage scene.

#include "engine/rx/disposable.h"
#include "framework/menu/menu_items.h"

namespace CorvatApp {

namespace Harvest {
class GameData;
}

class PauseEventPresenter : public engine::Component {
 public:
  static constexpr float PauseAcceptThreshold = 0.1f;

  engine::Ref<MenuItemSingleButton> pauseButton;

  // Once, by the stage's display presenter; the game data must outlive this
  // component (both belong to the stage scene).
  void Initialize(const Harvest::GameData& gameData);
  // Whether the button takes a press now.
  static bool IsAcceptPause(const engine::SceneObject& self, const Harvest::GameData& gameData);

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<PauseEventPresenter>& d);

 private:
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp
