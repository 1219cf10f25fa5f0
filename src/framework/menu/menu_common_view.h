#pragma once
// The base of every menu screen. It holds the screen's items, cancel item and
// head panel, and owns one decision: the input gate. The gate is open only
// while the screen's own switch is on, no scene set is loading and the
// transition's current move has finished; and, each waivable by its flag,
// while the screen's scene is the active one, no message dialog exists and the
// transition's last move was an uncover. Each frame the screen's root canvas
// group, its items' event invokers and its pad input follow the gate.

#include <functional>
#include <vector>

#include "engine/rx/disposable.h"
#include "engine/ui/canvas.h"
#include "framework/menu/menu_input_names.h"
#include "framework/menu/menu_items.h"

namespace CorvatApp {

class MenuCommonView : public engine::Component, public MenuInputNames {
 public:
  static constexpr float HeadAnimDiff = 40;
  static constexpr float HeadAnimDuration = 0.2f;
  // A held left or right moves a slider by this much a frame.
  static constexpr float ContinuousStep = 0.01f;

  std::vector<engine::Ref<MenuItemBase>> items;
  engine::Ref<MenuItemBase> cancelItem;
  engine::Ref<engine::SceneObject> viewRoot;
  // A component that shows a text id (the head panel's caption).
  engine::Ref<engine::Component> headCaption;
  engine::Ref<engine::SceneObject> currentHead;
  engine::Ref<engine::ui::CanvasGroup> rootCanvasGroup;
  bool IsAllowDialog = false;
  bool IsAllowUnBelongActiveScene = false;
  bool IsAllowTransitionFadeIn = false;
  bool IsUpdateSelectedGameObject = true;

  bool IsEnableInput() const { return isEnableInput; }
  void SetIsEnableInput(bool on);
  const std::vector<engine::Ref<MenuItemBase>>& Items() const { return items; }

  // The index in `items` of the selected object; 0 when it is none of them.
  int GetSelectIndex() const;
  void Select(int) {}
  void UpdateFrame(int) {}
  void Save();
  // Input off, the head slides out, then the screen's scene is removed.
  void HideAnimationRemoveScene();

  bool IsEnableControl() const;
  void UpdateRootCanvasGroup();

  void OnStart() override { SetUpOnStart(); }
  void OnDestroy() override { disposables.Clear(); }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("items", &MenuCommonView::items);
    d.Field("cancelItem", &MenuCommonView::cancelItem);
    d.Field("viewRoot", &MenuCommonView::viewRoot);
    d.Field("headCaption", &MenuCommonView::headCaption);
    d.Field("currentHead", &MenuCommonView::currentHead);
    d.Field("rootCanvasGroup", &MenuCommonView::rootCanvasGroup);
    d.Field("isEnableInput", &MenuCommonView::isEnableInput);
    d.Field("IsAllowDialog", &MenuCommonView::IsAllowDialog);
    d.Field("IsAllowUnBelongActiveScene", &MenuCommonView::IsAllowUnBelongActiveScene);
    d.Field("IsAllowTransitionFadeIn", &MenuCommonView::IsAllowTransitionFadeIn);
    d.Field("IsUpdateSelectedGameObject", &MenuCommonView::IsUpdateSelectedGameObject);
    d.Operation("Save", &MenuCommonView::Save);
    d.Operation("HideAnimationRemoveScene", &MenuCommonView::HideAnimationRemoveScene);
  }

 protected:
  virtual void SetUpOnStart();
  void ReplaceHeadCaptionTextId();
  void SetupViewRootActivate();
  void SetupEventSystem();
  void SetupSelector();
  void SetupCancelItem();
  void InsertItemsSEEvent();
  void SetShowHeadAnimation();
  void SetHideHeadAnimation(std::function<void()> action);
  void ObserveSceneLoad();

  engine::rx::Disposables disposables{this};

 private:
  void PadInput();
  bool isEnableInput = true;
};

}  // namespace CorvatApp
