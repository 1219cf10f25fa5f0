#pragma once
// The selectable controls of the menu screens. The screen base drives them
// from the pad by the virtual operations of MenuItemBase; touch and pointer
// input reach them through the toolkit's handlers. Buttons and sliders ignore
// a press made while another finger is down.

#include <string>
#include <vector>

#include "engine/rx/subject.h"
#include "engine/ui/selectable.h"
#include "framework/menu/event_invoker.h"

namespace CorvatApp {

class MenuItemBase : public engine::ui::Selectable {
 public:
  virtual void Decision() {}
  virtual void UpdateFrame(bool) {}
  virtual void Next() {}
  virtual void Prev() {}
  // Held steps, called every frame while left or right is held.
  virtual void ContinuousNext(float) {}
  virtual void ContinuousPrev(float) {}
  virtual void ContinuousNextEnd() {}
  virtual void ContinuousPrevEnd() {}

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    Selectable::Describe(d);
  }
};

// A button that runs on release over it, and repeats while held long.
class MenuItemSingleButton : public MenuItemBase {
 public:
  engine::Ref<EventInvoker> eventInvoker;
  bool isPlaySelectSE = true;
  float longPressTime = 0.5f;
  engine::Ref<EventInvoker> longPressEventInvoker;
  engine::Ref<EventInvoker> longPressEndEventInvoker;

  bool IsButtonPressedAtEvent() const { return isButtonPressedAtEvent; }
  bool IsLongPress() const { return isLongPress; }
  bool IsButtonPressed() const { return pressed_; }
  engine::rx::Observable<int> OnLongPressedAsObservable() const { return onLongPressed.AsObservable(); }

  void Decision() override { Run(); }
  void Run();

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerEnter(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnDestroy() override { StopPress(); }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    MenuItemBase::Describe(d);
    d.Field("eventInvoker", &MenuItemSingleButton::eventInvoker);
    d.Field("isPlaySelectSE", &MenuItemSingleButton::isPlaySelectSE);
    d.Field("longPressTime", &MenuItemSingleButton::longPressTime);
    d.Field("longPressEventInvoker", &MenuItemSingleButton::longPressEventInvoker);
    d.Field("longPressEndEventInvoker", &MenuItemSingleButton::longPressEndEventInvoker);
    d.Operation("Decision", &MenuItemSingleButton::Decision);
  }

 private:
  void StopPress();

  bool isButtonPressedAtEvent = false;
  bool isLongPress = false;
  bool isOnPointerEnter = false;
  float elapsedTime = 0;
  engine::rx::Subject<int> onLongPressed;
  engine::rx::Subscription longPressCheckDisposable;
  engine::rx::Subscription longPressEventDisposable;
};

// A button that can also be dragged; a drag never runs it.
class MenuItemDraggableButton : public MenuItemSingleButton,
                                public engine::ui::IBeginDragHandler,
                                public engine::ui::IDragHandler,
                                public engine::ui::IEndDragHandler {
 public:
  engine::rx::Observable<int> OnBeginDragAsObservable() const { return onBeginDrag.AsObservable(); }
  engine::rx::Observable<engine::Vec2> OnDragAsObservable() const { return onDrag.AsObservable(); }
  engine::rx::Observable<int> onEndDragAsObservable() const { return onEndDrag.AsObservable(); }
  bool IsDrag() const { return isDrag; }

  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData& e) override;

  static void Describe(engine::Describer<MenuItemDraggableButton>& d) { MenuItemSingleButton::Describe(d); }

 private:
  engine::rx::Subject<int> onBeginDrag;
  engine::rx::Subject<engine::Vec2> onDrag;
  engine::rx::Subject<int> onEndDrag;
  bool isDrag = false;
};

// A left/right choice among texts, shown on a target object.
class MenuItemSelector : public MenuItemBase {
 public:
  enum class SelectorTransitionType : int { LocalizedText = 0, DirectText = 1 };

  SelectorTransitionType selectorTransitionType = SelectorTransitionType::LocalizedText;
  engine::Ref<engine::SceneObject> selectorTarget;
  std::vector<std::string> texts;
  engine::Ref<EventInvoker> eventInvoker;
  bool isLoop = true;
  // The value raised for each position; empty: the position itself.
  std::vector<int> SelectorValueList;

  int Selector() const { return selector; }
  // Shows the position without raising anything.
  void SetSelector(int value);
  const std::vector<std::string>& Texts() const { return texts; }
  void SetTexts(std::vector<std::string> t) { texts = std::move(t); }
  void SetSelectorValueList(std::vector<int> v) { SelectorValueList = std::move(v); }
  int GetSelectItemMax() const { return static_cast<int>(texts.size()); }

  void Next() override { Step(+1); }
  void Prev() override { Step(-1); }

  static void Describe(engine::Describer<MenuItemSelector>& d);

 private:
  void Step(int direction);
  void RefreshText();
  int selector = 0;
};

// A slider driven by held left and right.
class MenuItemSlider : public MenuItemBase {
 public:
  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<EventInvoker> eventInvoker;

  engine::ui::Slider* Slider() const { return slider.Get(); }
  float SliderValue() const;
  // Sets the value without raising anything.
  void SetSliderValue(float v);
  void Run(float value);

  void ContinuousNext(float val) override;
  void ContinuousPrev(float val) override;
  void ContinuousNextEnd() override { RaiseUp(); }
  void ContinuousPrevEnd() override { RaiseUp(); }

  static void Describe(engine::Describer<MenuItemSlider>& d);

 private:
  void MoveTo(float value);
  void RaiseUp();
};

// The toolkit's slider, ignoring a press made while another finger is down.
class MenuSlider : public engine::ui::Slider {
 public:
  bool IsButtonPressedAtEvent() const { return isButtonPressedAtEvent; }
  bool IsButtonPressed() const { return pressed_; }

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

  static void Describe(engine::Describer<MenuSlider>& d);

 private:
  bool isButtonPressedAtEvent = false;
};

}  // namespace CorvatApp
