#pragma once
// A scroll view: content that moves inside a viewport by dragging, the wheel
// and its scrollbars, with clamped or elastic edges and inertia.

#include "engine/ui/events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };
constexpr auto EnumNames(MovementType) {
  return std::array{EnumName<MovementType>{"Unrestricted", MovementType::Unrestricted},
                    EnumName<MovementType>{"Elastic", MovementType::Elastic},
                    EnumName<MovementType>{"Clamped", MovementType::Clamped}};
}

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 30;
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;

  // 0 at the bottom (left), 1 at the top (right).
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 p);
  void StopMovement() { velocity_ = Vec2(0); }

  void OnStart() override;
  void OnLateUpdate() override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  static void Describe(Describer<ScrollRect>& d);

 private:
  Vec2 Overflow(Vec2 position) const;  // how far past its bounds the content is
  Vec2 ContentSize() const;
  Vec2 ViewSize() const;
  float Scale() const;

  Vec2 velocity_{0};
  Vec2 dragStartContent_{0};
  Vec2 dragStartPointer_{0};
  Vec2 lastContent_{0};
  bool dragging_ = false;
  rx::Disposables disposables_{this};
  bool syncing_ = false;
};

// Stacks its children from the top: padding, spacing and child sizes.
class VerticalLayoutGroup : public Component {
 public:
  Vec4 padding{0, 0, 0, 0};  // left, right, top, bottom
  float spacing = 0;
  bool childControlWidth = true;
  // Gives the children equal shares of this rect's height (unless fitHeight).
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  // Resizes this rect's height to fit its children (as a content size fitter would).
  bool fitHeight = false;

  // Places the children; called by the layout pass before they are laid out.
  void Arrange(RectTransform& self);
  static void Describe(Describer<VerticalLayoutGroup>& d);
};

}  // namespace engine::ui
