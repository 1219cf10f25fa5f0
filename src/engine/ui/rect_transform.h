#pragma once
// The rectangle of a user-interface object inside its parent's rectangle:
// anchors (fractions of the parent), a pivot (a fraction of its own rect), a
// position of the pivot relative to the anchors and a size added to the
// anchors' span. The layout pass turns these into the object's local position
// and its rect, in canvas units.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::ui {

struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;  // lower-left corner and size
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // The rect in its own space, relative to the pivot (as the last layout left it).
  const UiRect& Rect() const { return rect_; }
  Vec2 Size() const { return {rect_.width, rect_.height}; }
  // The rect in screen pixels from the bottom left (overlay and camera canvases).
  const UiRect& ScreenRect() const { return screenRect_; }

  void SetSizeWithCurrentAnchors(bool horizontal, float size);
  // Places this rect inside a parent rect of `parentSize`, setting the local position.
  void Apply(Vec2 parentSize, Vec2 parentPivot);
  void SetScreenRect(const UiRect& r) { screenRect_ = r; }

  static void Describe(Describer<RectTransform>& d);

 private:
  UiRect rect_;
  UiRect screenRect_;
};

}  // namespace engine::ui
