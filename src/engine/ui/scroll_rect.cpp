/*
 * Moves a content rect inside a view, and stacks children in a column. Drag, wheel, scrollbars and
 * inertia all act on the content's anchoredPosition, and Overflow tells how far a position lies
 * past the edges. OnBeginDrag records the starting points OnDrag works from; OnLateUpdate then
 * eases the content or samples its speed, and last writes size and position to the scrollbars. A
 * bar moved by anything else comes back through SetNormalizedPosition.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

void ScrollRect::Describe(Describer<ScrollRect>& d) {
  d.Field("content", &ScrollRect::content);
  d.Field("viewport", &ScrollRect::viewport);
  d.Field("horizontal", &ScrollRect::horizontal);
  d.Field("vertical", &ScrollRect::vertical);
  d.Field("movementType", &ScrollRect::movementType);
  d.Field("elasticity", &ScrollRect::elasticity);
  d.Field("inertia", &ScrollRect::inertia);
  d.Field("decelerationRate", &ScrollRect::decelerationRate);
  d.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  d.Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
  d.Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
}

// Pointer positions are in screen pixels and content moves in canvas units, so drags are divided
// by the root canvas's factor.
float ScrollRect::Scale() const {
  for (SceneObject* o = &Object(); o; o = o->Parent()) {
    if (auto* c = o->GetComponent<Canvas>(); c && c->IsRoot()) return c->ScaleFactor();
  }
  return 1;
}

Vec2 ScrollRect::ContentSize() const {
  return content ? content->Size() : Vec2(0);
}

Vec2 ScrollRect::ViewSize() const {
  if (viewport) return viewport->Size();
  auto* self = GetComponent<RectTransform>();
  return self ? self->Size() : Vec2(0);
}

// Content is anchored at the top left of the view: x from 0 leftwards, y from 0 upwards.
Vec2 ScrollRect::Overflow(Vec2 p) const {
  // Content 300 high in a view of 100 has a range of 200: y = 230 is 30 past the bottom, y = -10
  // is 10 past the top. Content that fits has range 0, so any offset from the top left counts as
  // overflow.
  Vec2 range = glm::max(ContentSize() - ViewSize(), Vec2(0));
  Vec2 o(0);
  // x: 0 is the left edge, -range.x the right; y: 0 the top, +range.y the bottom.
  if (p.x > 0) o.x = p.x;
  if (p.x < -range.x) o.x = p.x + range.x;
  if (p.y < 0) o.y = p.y;
  if (p.y > range.y) o.y = p.y - range.y;
  return o;
}

Vec2 ScrollRect::NormalizedPosition() const {
  if (!content) return Vec2(0);
  Vec2 range = glm::max(ContentSize() - ViewSize(), Vec2(0));
  Vec2 p = content->anchoredPosition;
  // Vertical is flipped, because anchored y = 0 is the top and the top is 1. Content that fits
  // reads as left and top.
  return Vec2(range.x > 0 ? std::clamp(-p.x / range.x, 0.0f, 1.0f) : 0,
              range.y > 0 ? std::clamp(1 - p.y / range.y, 0.0f, 1.0f) : 1);
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  if (!content) return;
  Vec2 range = glm::max(ContentSize() - ViewSize(), Vec2(0));
  if (horizontal) content->anchoredPosition.x = -std::clamp(n.x, 0.0f, 1.0f) * range.x;
  if (vertical) content->anchoredPosition.y = (1 - std::clamp(n.y, 0.0f, 1.0f)) * range.y;
}

void ScrollRect::OnStart() {
  if (verticalScrollbar) {
    verticalScrollbar->OnValueChangedAsObservable().Subscribe(disposables_, [this](float v) {
      // Set while OnLateUpdate writes the bars. Without it, a bar that rounds to steps would pull
      // the content to its nearest step and stop its glide.
      if (syncing_) return;
      SetNormalizedPosition(Vec2(NormalizedPosition().x, v));
      StopMovement();
    });
  }
  if (horizontalScrollbar) {
    horizontalScrollbar->OnValueChangedAsObservable().Subscribe(disposables_, [this](float v) {
      if (syncing_) return;
      SetNormalizedPosition(Vec2(v, NormalizedPosition().y));
      StopMovement();
    });
  }
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content) return;
  dragging_ = true;
  velocity_ = Vec2(0);
  dragStartContent_ = content->anchoredPosition;
  // From where the finger went down, so the content stays under it.
  dragStartPointer_ = e.pressPosition;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!content || !dragging_) return;
  Vec2 delta = (e.position - dragStartPointer_) / Scale();
  Vec2 p = dragStartContent_ + Vec2(horizontal ? delta.x : 0, vertical ? delta.y : 0);
  Vec2 over = Overflow(p);
  if (movementType == MovementType::Clamped) p -= over;
  if (movementType == MovementType::Elastic) {
    // Pulling past an edge moves less and less, as a rubber band does.
    Vec2 view = ViewSize();
    for (int i = 0; i < 2; ++i) {
      if (over[i] != 0 && view[i] > 0) {
        // A pull of 100 past the edge of a view 100 long shows as about 35, and no pull reaches
        // the full length of the view.
        float rubber = (1 - 1 / (std::abs(over[i]) * 0.55f / view[i] + 1)) * view[i] * (over[i] > 0 ? 1.0f : -1.0f);
        p[i] = p[i] - over[i] + rubber;
      }
    }
  }
  content->anchoredPosition = p;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content) return;
  Vec2 d = e.scrollDelta * scrollSensitivity;
  Vec2 p = content->anchoredPosition;
  if (vertical) p.y -= d.y;
  // A view that scrolls sideways alone takes the vertical wheel too; positive y moves towards the
  // left edge.
  if (horizontal) p.x += vertical ? 0 : d.y;
  if (horizontal) p.x -= d.x;
  // Elastic edges stop the wheel hard as well; the rubber band belongs to drags.
  if (movementType != MovementType::Unrestricted) p -= Overflow(p);
  content->anchoredPosition = p;
  velocity_ = Vec2(0);
}

void ScrollRect::OnLateUpdate() {
  if (!content) return;
  // Unscaled, so the view still glides and springs back while game time is slowed or stopped.
  float dt = Time::UnscaledDelta();
  Vec2 p = content->anchoredPosition;
  if (!dragging_ && dt > 0) {
    Vec2 over = Overflow(p);
    for (int i = 0; i < 2; ++i) {
      if (movementType == MovementType::Elastic && over[i] != 0) {
        // Springs back to the edge within about `elasticity` seconds.
        float k = std::min(1.0f, dt / std::max(0.01f, elasticity));
        // With elasticity 0.1 and a frame of 0.02 s, a fifth of the overshoot goes each frame. The
        // cap at 1 keeps a long frame from crossing the edge.
        p[i] -= over[i] * k;
        velocity_[i] = 0;
      } else if (inertia) {
        // The rate is the share of speed left after one second, so 0.135 keeps 13.5 percent
        // whatever the frame rate.
        velocity_[i] *= std::pow(decelerationRate, dt);
        // Decay alone would not reach zero, so less than one unit per second counts as rest.
        if (std::abs(velocity_[i]) < 1) velocity_[i] = 0;
        p[i] += velocity_[i] * dt;
      }
    }
    if (movementType == MovementType::Clamped) p -= Overflow(p);
    content->anchoredPosition = p;
  } else if (dragging_ && dt > 0 && inertia) {
    // A frame of 0.02 s takes in 20 percent of the newest speed, so the glide after release does
    // not hang on one jerky frame.
    velocity_ = glm::mix(velocity_, (p - lastContent_) / dt, std::min(1.0f, dt * 10));
  }
  lastContent_ = content->anchoredPosition;
  syncing_ = true;
  Vec2 n = NormalizedPosition();
  Vec2 view = ViewSize(), size = ContentSize();
  if (verticalScrollbar) {
    verticalScrollbar->size = size.y > 0 ? std::clamp(view.y / size.y, 0.0f, 1.0f) : 1;
    verticalScrollbar->SetValue(n.y);
  }
  if (horizontalScrollbar) {
    horizontalScrollbar->size = size.x > 0 ? std::clamp(view.x / size.x, 0.0f, 1.0f) : 1;
    horizontalScrollbar->SetValue(n.x);
  }
  syncing_ = false;
}

void VerticalLayoutGroup::Describe(Describer<VerticalLayoutGroup>& d) {
  d.Field("padding", &VerticalLayoutGroup::padding);
  d.Field("spacing", &VerticalLayoutGroup::spacing);
  d.Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
  d.Field("childControlHeight", &VerticalLayoutGroup::childControlHeight);
  d.Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth);
  d.Field("fitHeight", &VerticalLayoutGroup::fitHeight);
}

void VerticalLayoutGroup::Arrange(RectTransform& self) {
  SceneObject& o = Object();
  auto arranged = [&](SceneObject& child) { return child.ActiveSelf() && child.GetComponent<RectTransform>(); };
  // Controlled heights share what the padding and spacing leave of this rect;
  // a group that fits its children keeps their own heights instead.
  float share = -1;
  if (childControlHeight && !fitHeight) {
    int count = 0;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      count += arranged(o.Child(i)) ? 1 : 0;
    if (count > 0) {
      // A rect 200 high with padding 10 and 10, spacing 5 and three children leaves 170, about
      // 56.7 for each.
      float free = self.Size().y - padding.z - padding.w - spacing * static_cast<float>(count - 1);
      share = std::max(0.0f, free / static_cast<float>(count));
    }
  }
  float y = -padding.z;  // from the top edge downwards
  int placed = 0;
  for (std::size_t i = 0; i < o.ChildCount(); ++i) {
    SceneObject& child = o.Child(i);
    if (!arranged(child)) continue;
    auto* rt = child.GetComponent<RectTransform>();
    bool stretch = childControlWidth || childForceExpandWidth;
    rt->anchorMin = Vec2(0, 1);
    rt->anchorMax = Vec2(stretch ? 1 : 0, 1);
    if (share >= 0) rt->sizeDelta.y = share;
    float h = rt->sizeDelta.y;
    float x;
    if (stretch) {
      // The anchors span the parent's width, so a negative sizeDelta takes both paddings off it.
      rt->sizeDelta.x = -(padding.x + padding.y);
      // Puts the left edge at the left padding for any pivot: paddings 10 and 20 with pivot 0.5
      // give -5.
      x = padding.x - rt->pivot.x * (padding.x + padding.y);
    } else {
      x = padding.x + rt->pivot.x * rt->sizeDelta.x;
    }
    // The pivot lies (1 - pivot.y) * h below the child's top edge.
    rt->anchoredPosition = Vec2(x, y - (1 - rt->pivot.y) * h);
    y -= h + spacing;
    placed++;
  }
  // Takes back the spacing after the last child. Two children of 40, spacing 5 and padding 10 at
  // both ends: y ends at -100, and the height is 100 - 5 + 10 = 105.
  if (fitHeight) self.sizeDelta.y = -y - (placed > 0 ? spacing : 0) + padding.w;
}

}  // namespace engine::ui
