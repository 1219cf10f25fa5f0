#pragma once
// Screen pixels to a rectangle's own space, as the last layout placed it.

#include <optional>

#include "engine/ui/rect_transform.h"

namespace CorvatApp {

// The point relative to the rectangle's pivot; none while it has no size on
// screen yet.
inline std::optional<engine::Vec2> ScreenToLocalPoint(const engine::ui::RectTransform& rect, engine::Vec2 screen) {
  const engine::ui::UiRect& s = rect.ScreenRect();
  const engine::ui::UiRect& r = rect.Rect();
  if (s.width <= 0 || s.height <= 0) return std::nullopt;
  return engine::Vec2(r.x + (screen.x - s.x) * (r.width / s.width), r.y + (screen.y - s.y) * (r.height / s.height));
}

}  // namespace CorvatApp
