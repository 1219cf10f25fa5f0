/*
 * Polls the state of a button or a joystick area once a frame and shows the matching sprite. The
 * control knows nothing of its picture, so nothing has to be reported when it lets go.
 */
#include "framework/players/onscreen/touch_controller_look.h"

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "framework/players/onscreen/touch_controller_button.h"
#include "framework/players/onscreen/touch_controller_joystick.h"

namespace CorvatApp::Harvest {

void TouchControllerLook::Describe(engine::Describer<TouchControllerLook>& d) {
  d.Field("button", &TouchControllerLook::button);
  d.Field("area", &TouchControllerLook::area);
  d.Field("image", &TouchControllerLook::image).Required();
  d.Field("normalSprite", &TouchControllerLook::normalSprite).Required();
  d.Field("pressedSprite", &TouchControllerLook::pressedSprite).Required();
}

bool TouchControllerLook::IsPressed() const {
  // A button that is set decides alone, and the area is asked only without one. With neither, the
  // normal sprite shows.
  if (const TouchControllerButton* b = button.Get()) return b->IsPressed();
  if (const TouchControllerJoystickArea* a = area.Get()) return a->HasFinger();
  return false;
}

void TouchControllerLook::OnLateUpdate() {
  engine::ui::Image* i = image.Get();
  if (!i) return;
  const engine::Sprite* want = IsPressed() ? pressedSprite : normalSprite;
  if (i->sprite != want) i->sprite = want;
}

}  // namespace CorvatApp::Harvest
