#pragma once
// Where players act on a stage: the part of the screen in which touches count
// (the playable rectangle of the stage's canvas), the world rectangle into
// which dragged items are kept, and the harvest area, the strip of the field
// below the order board where a carried group is let go to harvest it.
//
// Both screen areas follow the screen: they are worked out again on the
// first query of every frame, so after a resize, a turn of the device or a
// moved camera touches are judged against what is on screen now.

#include <array>
#include <cstdint>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace CorvatApp::Harvest {

class FieldPlayableArea : public engine::Component {
 public:
  // ---- authored ----
  engine::Ref<engine::Camera> mainCamera;  // looks at the field
  // World x from .x over .z (width), world z from .y over .w (depth).
  engine::Vec4 worldFieldArea{0, 0, 0, 0};
  // On the stage's screen canvases, which are laid out in screen pixels.
  engine::Ref<engine::ui::RectTransform> playableRect;
  engine::Ref<engine::ui::RectTransform> orderRect;

  // The position kept on the playable screen rectangle.
  engine::Vec2 GetWithinPlayableAreaPos(engine::Vec2 screenPos);
  bool IsOnScreenPlayableArea(engine::Vec2 screenPos);
  // x and z kept on the field's world rectangle; y as it is.
  engine::Vec3 GetWithinFieldAreaPos(engine::Vec3 worldPos) const;
  bool IsOnScreenHarvestArea(engine::Vec2 screenPos);
  // On the field below the order board's projected top edge (inclusive).
  bool IsOnFieldHarvestArea(engine::Vec3 worldPos);
  // Whether a carried group let go now is harvested: the group over the
  // harvest area, or the finger that carries it, or on a tall screen, whose
  // boards are a thin strip at its foot, the group riding above the finger
  // could never reach them.
  bool IsCarriedOverHarvestArea(engine::Vec3 group, engine::Vec3 finger) {
    return IsOnFieldHarvestArea(group) || IsOnFieldHarvestArea(finger);
  }

  void InitializePlayableArea();
  void InitializeHarvestableArea();

  bool IsCalculatedPlayableArea() const { return isCalculatedPlayableArea_; }
  bool IsCalculatedHarvestableArea() const { return isCalculatedHarvestableArea_; }
  const engine::ui::UiRect& ScreenPlayableArea() const { return screenPlayableArea_; }
  const engine::ui::UiRect& ScreenHarvestableArea() const { return screenHarvestableArea_; }
  float HarvestBorderZ() const { return harvestBorderZ_; }
  float HarvestBorderLeft() const { return harvestBorderLeft_; }
  float HarvestBorderRight() const { return harvestBorderRight_; }

  // Bottom-left, top-left, top-right, bottom-right, in screen pixels, as the
  // last layout placed them.
  static std::array<engine::Vec2, 4> ScreenCorners(const engine::ui::RectTransform& rect);

  static void Describe(engine::Describer<FieldPlayableArea>& d);

 private:
  void EnsurePlayableArea();
  void EnsureHarvestableArea();

  bool isCalculatedPlayableArea_ = false;
  bool isCalculatedHarvestableArea_ = false;
  float harvestBorderZ_ = 0;
  float harvestBorderLeft_ = 0;
  float harvestBorderRight_ = 0;
  engine::ui::UiRect screenPlayableArea_;
  engine::ui::UiRect screenHarvestableArea_;
  std::uint64_t playableFrame_ = 0;
  std::uint64_t harvestableFrame_ = 0;
};

}  // namespace CorvatApp::Harvest
