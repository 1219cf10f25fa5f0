#include "framework/field/area/field_playable_area.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "framework/players/touch/touch_position_converter.h"

namespace CorvatApp::Harvest {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::UiRect;

UiRect RectFromCorners(const std::array<Vec2, 4>& c) {
  return UiRect{c[0].x, c[0].y, c[3].x - c[0].x, c[1].y - c[0].y};
}

}  // namespace

void FieldPlayableArea::Describe(engine::Describer<FieldPlayableArea>& d) {
  d.Field("mainCamera", &FieldPlayableArea::mainCamera).Required();
  d.Field("worldFieldArea", &FieldPlayableArea::worldFieldArea);
  d.Field("playableRect", &FieldPlayableArea::playableRect).Required();
  d.Field("orderRect", &FieldPlayableArea::orderRect).Required();
}

std::array<Vec2, 4> FieldPlayableArea::ScreenCorners(const engine::ui::RectTransform& rect) {
  const UiRect& r = rect.Rect();
  const engine::SceneObject& o = rect.Object();
  const std::array<Vec3, 4> world{o.TransformPoint(Vec3(r.x, r.y, 0)), o.TransformPoint(Vec3(r.x, r.y + r.height, 0)),
                                  o.TransformPoint(Vec3(r.x + r.width, r.y + r.height, 0)),
                                  o.TransformPoint(Vec3(r.x + r.width, r.y, 0))};
  // A screen canvas's world space is the screen's pixels.
  std::array<Vec2, 4> screen;
  for (std::size_t i = 0; i < world.size(); ++i)
    screen[i] = Vec2(world[i]);
  return screen;
}

void FieldPlayableArea::InitializePlayableArea() {
  if (const engine::ui::RectTransform* rect = playableRect.Get())
    screenPlayableArea_ = RectFromCorners(ScreenCorners(*rect));
  isCalculatedPlayableArea_ = true;
  playableFrame_ = engine::Time::FrameCount();
}

void FieldPlayableArea::InitializeHarvestableArea() {
  if (const engine::ui::RectTransform* rect = orderRect.Get()) {
    const std::array<Vec2, 4> corners = ScreenCorners(*rect);
    screenHarvestableArea_ = RectFromCorners(corners);
    if (const engine::Camera* camera = mainCamera.Get()) {
      const TouchPositionConverter touchPosConverter;
      const Vec3 topLeft = touchPosConverter.GetFieldPos(*camera, corners[1]);
      const Vec3 topRight = touchPosConverter.GetFieldPos(*camera, corners[2]);
      harvestBorderZ_ = topLeft.z;
      harvestBorderLeft_ = topLeft.x;
      harvestBorderRight_ = topRight.x;
    }
  }
  isCalculatedHarvestableArea_ = true;
  harvestableFrame_ = engine::Time::FrameCount();
}

void FieldPlayableArea::EnsurePlayableArea() {
  if (!isCalculatedPlayableArea_ || playableFrame_ != engine::Time::FrameCount()) InitializePlayableArea();
}

void FieldPlayableArea::EnsureHarvestableArea() {
  if (!isCalculatedHarvestableArea_ || harvestableFrame_ != engine::Time::FrameCount()) InitializeHarvestableArea();
}

Vec2 FieldPlayableArea::GetWithinPlayableAreaPos(Vec2 screenPos) {
  EnsurePlayableArea();
  const UiRect& r = screenPlayableArea_;
  return {std::clamp(screenPos.x, std::min(r.x, r.x + r.width), std::max(r.x, r.x + r.width)),
          std::clamp(screenPos.y, std::min(r.y, r.y + r.height), std::max(r.y, r.y + r.height))};
}

bool FieldPlayableArea::IsOnScreenPlayableArea(Vec2 screenPos) {
  EnsurePlayableArea();
  return screenPlayableArea_.Contains(screenPos);
}

Vec3 FieldPlayableArea::GetWithinFieldAreaPos(Vec3 worldPos) const {
  const engine::Vec4& a = worldFieldArea;
  return {std::clamp(worldPos.x, std::min(a.x, a.x + a.z), std::max(a.x, a.x + a.z)), worldPos.y,
          std::clamp(worldPos.z, std::min(a.y, a.y + a.w), std::max(a.y, a.y + a.w))};
}

bool FieldPlayableArea::IsOnScreenHarvestArea(Vec2 screenPos) {
  EnsureHarvestableArea();
  return screenHarvestableArea_.Contains(screenPos);
}

bool FieldPlayableArea::IsOnFieldHarvestArea(Vec3 worldPos) {
  EnsureHarvestableArea();
  return worldPos.z <= harvestBorderZ_ && harvestBorderLeft_ <= worldPos.x && worldPos.x <= harvestBorderRight_;
}

}  // namespace CorvatApp::Harvest
