#pragma once
// Small scene components that menu scenes share: a switch between panels, a
// button that toggles objects, and the companion of the input module that
// carries the mouse cursor's picture.

#include <vector>

#include "engine/render/sprite.h"
#include "engine/rx/disposable.h"
#include "engine/ui/canvas.h"

namespace CorvatApp {

// Shows one of several panels by their canvas groups' alpha.
class ToggleGroupSwitcher : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::CanvasGroup>> canvasGroups;
  int firstSelected = 0;

  // An index outside the panels hides every one of them.
  void Switch(int idx);

  void OnStart() override { Switch(firstSelected); }
  static void Describe(engine::Describer<ToggleGroupSwitcher>& d);
};

// On each click of the button on its object, flips whether each target is active.
class ActiveChangeButton : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> targets;

  void ChangeActive();

  void OnStart() override;
  static void Describe(engine::Describer<ActiveChangeButton>& d);

 private:
  engine::rx::Disposables disposables{this};
};

// Sits beside a menu scene's input module; it only carries the cursor's picture.
class MappedInputModuleRevise : public engine::Component {
 public:
  const engine::Sprite* cursorImage = nullptr;

  static void Describe(engine::Describer<MappedInputModuleRevise>& d) {
    d.Field("cursorImage", &MappedInputModuleRevise::cursorImage);
  }
};

}  // namespace CorvatApp
