/*
 * Computes a rect and its object's local position from anchors, pivot and parent size, and finds
 * the sizeDelta for a wanted size. The setter leaves the rect as it is until Apply next runs.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace engine::ui {

void RectTransform::Describe(Describer<RectTransform>& d) {
  d.Field("anchorMin", &RectTransform::anchorMin);
  d.Field("anchorMax", &RectTransform::anchorMax);
  d.Field("anchoredPosition", &RectTransform::anchoredPosition);
  d.Field("sizeDelta", &RectTransform::sizeDelta);
  d.Field("pivot", &RectTransform::pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  // Keeps the anchors; sizeDelta becomes what is needed on top of their span.
  int axis = horizontal ? 0 : 1;
  float parentSpan = 0;
  if (SceneObject* p = Object().Parent()) {
    if (auto* pr = p->GetComponent<RectTransform>()) parentSpan = horizontal ? pr->Rect().width : pr->Rect().height;
  }
  // With anchors 0 and 1 under a parent 200 wide, a size of 150 gives -50; with equal anchors the
  // span is 0 and sizeDelta is the size.
  sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSpan;
}

void RectTransform::Apply(Vec2 parentSize, Vec2 parentPivot) {
  Vec2 span = (anchorMax - anchorMin) * parentSize;
  Vec2 size = span + sizeDelta;
  // The anchors' reference point, in the parent's pivot-relative space.
  Vec2 anchorRef = (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize - parentPivot * parentSize;
  Vec2 pos = anchorRef + anchoredPosition;
  rect_ = UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  Vec3 local = Object().LocalPosition();
  // Written only when x or y changed; z is kept.
  if (local.x != pos.x || local.y != pos.y) Object().SetLocalPosition(Vec3(pos, local.z));
}

}  // namespace engine::ui
