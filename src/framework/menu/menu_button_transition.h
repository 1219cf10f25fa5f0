#pragma once
// The look of a menu button or slider: a pressed and a normal canvas group and
// a scale tween. The look follows the control's pressed state, not its
// selection by the pad.

#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "framework/menu/menu_items.h"

namespace CorvatApp {

class MenuButtonTransition : public engine::Component {
 public:
  static constexpr float ScaleTweenDuration = 0.1f;

  engine::Ref<engine::ui::CanvasGroup> onCanvasGroup;
  engine::Ref<engine::ui::CanvasGroup> offCanvasGroup;
  float selectScale = 1.05f;
  float unSelectScale = 1;
  engine::Ref<engine::SceneObject> scalingTarget;
  bool isPressedStateAtEvent = false;
  // Whether the pressed look may show.
  engine::rx::ReactiveProperty<bool> rpIsEnebleHighlight{true};

  virtual void UpdateFrame(bool isSelect, bool isEnebleHighlight);
  void OnStart() override;
  void OnDestroy() override;

  static void Describe(engine::Describer<MenuButtonTransition>& d);

 protected:
  void Initialize();
  bool PressedState() const;
  void ScaleTo(engine::Vec3 end);

  bool isInitialized = false;
  engine::Vec3 selectScaleVector{1};
  engine::Vec3 unSelectScaleVector{1};
  // Zero at first, so the first look always tweens.
  engine::Vec3 targetScale{0};
  engine::tween::Tween scaleTweener;
  engine::Ref<MenuItemSingleButton> button;
  engine::Ref<MenuSlider> slider;
  engine::rx::Disposables disposables{this};
};

// An entry of a scrolling list: the on/off look shows the chosen entry, the
// scale shows the press.
class MenuScrollButtonTransition : public MenuButtonTransition {
 public:
  bool IsToggleButtonSelect = false;

  void UpdateFrame(bool isSelect, bool isPress) override;
  void OnStart() override;

  static void Describe(engine::Describer<MenuScrollButtonTransition>& d);
};

}  // namespace CorvatApp
