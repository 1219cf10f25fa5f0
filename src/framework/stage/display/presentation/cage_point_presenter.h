#pragma once
// Where on the field a harvested block flies: over the board of the order it
// fills, over the middle of the order area during fever (and for the
// challenge's own kind on a challenge stage), and over the fever gauge when it
// fills no order. The points are read off the display once per play, at the
// first throw, and laid on the ground through the field camera.

#include <optional>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/players/touch/touch_position_converter.h"

namespace CorvatApp::Harvest {

class OrderListView;

class CagePointPresenter : public engine::Component, public ICagePointPresenter {
 public:
  // The display's camera; none for an overlay display, whose rects are in screen pixels.
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<OrderListView> orderListView;
  engine::Ref<engine::ui::RectTransform> feverGauge;
  engine::Ref<engine::ui::RectTransform> orderRect;

  // Every play: the field camera is taken afresh and the points are forgotten.
  void SetUp() override;
  engine::Vec3 GetCagePos(const GameData& gameData, const HarvestItemData& harvestData) override;
  // The point over a slot's board; the order area's middle for a slot it does not know.
  engine::Vec3 GetCagePos(int index) const;
  void SetUpCagePosition(const GameData& gameData);

  bool HasCagePositions() const { return cagePositions.has_value(); }
  engine::Vec3 FeverGaugePos() const { return feverGaugePos; }
  engine::Vec3 CageCenterPos() const { return cageCenterPos; }

  static void Describe(engine::Describer<CagePointPresenter>& d);

 private:
  std::optional<engine::Vec2> ScreenPointOf(const engine::SceneObject& o) const;
  std::optional<engine::Vec2> ScreenPointOf(engine::Vec3 worldPos) const;
  engine::Vec3 FieldPointOf(std::optional<engine::Vec2> screen) const;

  engine::Ref<engine::Camera> mainCamera;
  TouchPositionConverter touchPosConverter;
  engine::Vec3 feverGaugePos{0};
  engine::Vec3 cageCenterPos{0};
  std::optional<std::vector<engine::Vec3>> cagePositions;
};

}  // namespace CorvatApp::Harvest
