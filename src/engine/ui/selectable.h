/*
 * Turns pointer, key and pad events into widget state and values. Selectable keeps three flags
 * that its event handlers set and clear, and the widgets built on it inherit them. Button
 * publishes presses through a subject, while Toggle, Slider and Scrollbar each hold their value in
 * a reactive property that serves both the getter and the change stream. Slider and Scrollbar send
 * drag events through their own FollowPointer.
 */
#pragma once
// Widgets that take input: the selectable base with its states (normal,
// highlighted, pressed, selected, disabled) shown as a colour tint and an
// optional focus marker, and buttons, toggles, sliders, scrollbars.

#include <vector>

#include "engine/content/event_binding.h"
#include "engine/rx/subject.h"
#include "engine/ui/events.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

enum class NavigationMode : std::uint8_t { None, Horizontal, Vertical, Automatic, Explicit };
// The argument only selects the overload; its value is not used. The array's length is deduced
// from the entries, so a new enumerator left out here still compiles and simply has no name.
constexpr auto EnumNames(NavigationMode) {
  return std::array{EnumName<NavigationMode>{"None", NavigationMode::None},
                    EnumName<NavigationMode>{"Horizontal", NavigationMode::Horizontal},
                    EnumName<NavigationMode>{"Vertical", NavigationMode::Vertical},
                    EnumName<NavigationMode>{"Automatic", NavigationMode::Automatic},
                    EnumName<NavigationMode>{"Explicit", NavigationMode::Explicit}};
}

// A widget reports one of these at a time, though several of its flags can hold together: hovered
// and pressed at once still has to come out of State() as a single value.
enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  // By default the highlighted and selected tints are equal, so colour alone does not tell those
  // two apart. Pressed and disabled share the same grey and differ only in alpha, 1 against 0.5.
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Shown while this is selected by keys or pads: the visible focus.
  Ref<SceneObject> focusMarker;
  NavigationMode navigation = NavigationMode::Automatic;
  Ref<Selectable> selectOnUp, selectOnDown, selectOnLeft, selectOnRight;

  bool IsInteractable() const;
  SelectionState State() const;
  // The selectable that navigation in a direction reaches from this one.
  Selectable* FindSelectable(MoveDirection direction) const;
  void Select();

  // Derived widgets override some of these handlers again: Toggle this one, Slider and Scrollbar
  // OnLateUpdate, Slider also OnPointerDown and OnMove. An override replaces the base body, so the
  // base's work runs there only through an explicit Selectable:: call.
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  void OnPointerEnter(PointerEventData&) override { hovered_ = true; }
  // Leaves pressed_ alone: after a press that is dragged off the widget, hovered_ is false and
  // pressed_ stays true until the pointer-up event arrives.
  void OnPointerExit(PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData&) override { pressed_ = false; }
  void OnSelect() override { selected_ = true; }
  void OnDeselect() override { selected_ = false; }
  void OnMove(MoveDirection direction) override;

  // Handed out by mutable reference, so a loop over the list must not add or remove entries, which
  // can invalidate a vector's iterators. The raw pointers do not keep the widgets alive.
  static std::vector<Selectable*>& All();

  // A template on T so that a derived widget can pass its own describer and have the base fields
  // registered on it. The three input flags are left out, being runtime state.
  template <class T>
  static void Describe(Describer<T>& d) {
    d.Field("interactable", &Selectable::interactable);
    d.Field("targetGraphic", &Selectable::targetGraphic);
    d.Field("normalColor", &Selectable::normalColor);
    d.Field("highlightedColor", &Selectable::highlightedColor);
    d.Field("pressedColor", &Selectable::pressedColor);
    d.Field("selectedColor", &Selectable::selectedColor);
    d.Field("disabledColor", &Selectable::disabledColor);
    d.Field("focusMarker", &Selectable::focusMarker);
    d.Field("navigation", &Selectable::navigation);
    d.Field("selectOnUp", &Selectable::selectOnUp);
    d.Field("selectOnDown", &Selectable::selectOnDown);
    d.Field("selectOnLeft", &Selectable::selectOnLeft);
    d.Field("selectOnRight", &Selectable::selectOnRight);
    d.Operation("Select", &Selectable::Select);
  }

 protected:
  bool hovered_ = false;
  bool pressed_ = false;
  bool selected_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  EventBinding onClick;

  // Hands out only the observable side: callers can subscribe, but pushing a press needs the
  // private subject. Unit carries no data, so the event itself is the whole message.
  rx::Observable<rx::Unit> OnClickAsObservable() const { return clicked_.AsObservable(); }
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  // Adds no check of its own, so any condition on a submitted press has to be met in Press() or
  // before the event is sent.
  void OnSubmit() override { Press(); }

  static void Describe(Describer<Button>& d);

 private:
  rx::Subject<rx::Unit> clicked_;
};

// Declared ahead because Toggle refers to the group while the group's methods name Toggle.
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Ref<Graphic> graphic;  // shown while on
  Ref<ToggleGroup> group;
  EventBinding onValueChanged;

  bool IsOn() const { return isOn_.Value(); }
  void SetIsOn(bool on);
  // Sets the value without telling anyone.
  void SetIsOnWithoutNotify(bool on);
  rx::Observable<bool> OnValueChangedAsObservable() const { return isOn_.Changes(); }

  void OnEnable() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;

  static void Describe(Describer<Toggle>& d);

 private:
  // Gives the group access to the private setter and the stored value, which other classes can
  // reach only through the public methods.
  friend class ToggleGroup;
  void SetIsOnInternal(bool on);
  bool authoredOn_ = false;
  rx::ReactiveProperty<bool> isOn_{false};
};

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;
  void NotifyOn(Toggle& toggle);
  bool AnyOn() const;
  // Returned by value, so the caller can loop over it while toggles come and go, but its pointers
  // are only good while those toggles live.
  std::vector<Toggle*> Toggles() const;
  static void Describe(Describer<ToggleGroup>& d);
};

// Shared by Slider and Scrollbar, whose defaults differ: LeftToRight for the first, BottomToTop
// for the second.
enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
constexpr auto EnumNames(SliderDirection) {
  return std::array{EnumName<SliderDirection>{"LeftToRight", SliderDirection::LeftToRight},
                    EnumName<SliderDirection>{"RightToLeft", SliderDirection::RightToLeft},
                    EnumName<SliderDirection>{"BottomToTop", SliderDirection::BottomToTop},
                    EnumName<SliderDirection>{"TopToBottom", SliderDirection::TopToBottom}};
}

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  EventBinding onValueChanged;

  float Value() const { return value_.Value(); }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  rx::Observable<float> OnValueChangedAsObservable() const { return value_.Changes(); }

  void OnPointerDown(PointerEventData& e) override;
  // Follows the pointer on the opening event as well, so the value does not wait for the next
  // OnDrag.
  void OnBeginDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnMove(MoveDirection d) override;
  void OnLateUpdate() override;

  static void Describe(Describer<Slider>& d);

 private:
  void FollowPointer(const PointerEventData& e);
  float Clamp(float v) const;
  float authoredValue_ = 0;
  // Starts at 0 whatever minValue is, so a reader that comes before the first assignment sees 0.
  rx::ReactiveProperty<float> value_{0};
  bool valueRead_ = false;
};

// Has no minimum or maximum fields, and takes pointer-down and move handling unchanged from
// Selectable, where Slider overrides both.
class Scrollbar : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::BottomToTop;
  float size = 0.2f;
  int numberOfSteps = 0;

  float Value() const { return value_.Value(); }
  void SetValue(float v);
  rx::Observable<float> OnValueChangedAsObservable() const { return value_.Changes(); }

  void OnBeginDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnDrag(PointerEventData& e) override { FollowPointer(e); }
  void OnLateUpdate() override;

  static void Describe(Describer<Scrollbar>& d);

 private:
  void FollowPointer(const PointerEventData& e);
  rx::ReactiveProperty<float> value_{0};
};

}  // namespace engine::ui
