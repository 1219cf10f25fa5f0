#pragma once
// The on-screen joystick: a knob inside a touch area. Where a finger lands in
// the area becomes the stick's centre (the knob jumps there); dragging moves
// the knob up to `radius` screen pixels from it, and the output is that
// offset over the radius, so its length is at most 1. Letting go returns the output
// to (0, 0) and leaves the knob where the finger landed.

#include <optional>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/events.h"

namespace engine::ui {
class RectTransform;
}

namespace CorvatApp::Harvest {

// The knob.
class TouchControllerJoystick : public engine::Component {
 public:
  // The knob's travel, in screen pixels.
  int radius = 50;

  engine::Vec2 Position() const { return position; }

  // Remembers where the knob stands now as the stick's centre, and the screen it belongs to.
  void StoreOrigValues();
  // The knob goes back to the centre and the output to (0, 0).
  void Restart();
  // Places the knob's pivot on a screen point (pixels from the bottom left).
  void MoveToScreenPoint(engine::Vec2 screen);

  void OnPointerDownArea(const engine::ui::PointerEventData& e);
  void OnPointerUpArea(const engine::ui::PointerEventData& e);
  void OnDragArea(const engine::ui::PointerEventData& e);

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<TouchControllerJoystick>& d);

 private:
  engine::ui::RectTransform* Rect() const;
  engine::ui::RectTransform* ParentRect() const;
  // Where the pivot stands, in the parent's pivot-relative space, for an anchored position.
  engine::Vec2 ParentLocalOf(engine::Vec2 anchoredPosition) const;
  std::optional<engine::Vec2> ParentLocalOfScreen(engine::Vec2 screen) const;
  engine::Vec2 ScreenOfParentLocal(engine::Vec2 local) const;
  void UpdateValue(engine::Vec2 offset);

  engine::Vec2 origAnchoredPosition{0, 0};
  engine::Vec2 origWorldPosition{0, 0};
  engine::Vec2i origScreenResolution{0, 0};
  engine::ScreenOrientation origScreenOrientation = engine::ScreenOrientation::Landscape;
  engine::Vec2 position{0, 0};
};

// The area that catches the finger for its knob. It holds one pointer at a
// time: other fingers landing in it while one is held move nothing.
class TouchControllerJoystickArea : public engine::Component,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IPointerUpHandler,
                                    public engine::ui::IDragHandler {
 public:
  engine::Ref<TouchControllerJoystick> touchControllerJoystick;
  // Switched off when the area starts on a handheld device.
  bool allowMouseControl = true;

  bool HasFinger() const { return hasFinger; }
  int LastFingerId() const { return lastFingerId; }
  static bool IsMousePointerId(int id) { return id == -1 || id == -2 || id == -3; }

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnStart() override;
  // Hidden under a finger, the area gets no pointer-up: it lets go here, or
  // it would wait for that finger for ever and take no other.
  void OnDisable() override;

  static void Describe(engine::Describer<TouchControllerJoystickArea>& d);

 private:
  bool hasFinger = false;
  int lastFingerId = 0;
};

}  // namespace CorvatApp::Harvest
