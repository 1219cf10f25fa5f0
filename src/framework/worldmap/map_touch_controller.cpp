/*
 * Gives the map's entry points something to hit, then turns pointer events into requests on
 * WorldMapView: a release becomes a ray cast into the scene, a drag a camera shift. It moves
 * nothing itself; the view stores the requests and acts on them in its own update.
 */
#include "framework/worldmap/map_touch_controller.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "framework/worldmap/map_stage_entry_point.h"
#include "framework/worldmap/world_map_view.h"

namespace CorvatApp::Harvest {

void MapTouchController::OnStart() {
  const float w = static_cast<float>(std::max(engine::Screen::Width(), 1));
  // A 3840 pixel screen gives 0.5, while 1280 would give 1.5 and is held at 1. The lower bound of
  // 1 keeps a zero width out of the division.
  freeCamMoveScreenRate = std::min(TergetWidth / w, 1.0f);
  engine::SceneObject* root = mapStageEntryPointRoot.Get();
  if (!root) return;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) {
    engine::SceneObject& group = root->Child(i);
    for (std::size_t j = 0; j < group.ChildCount(); ++j) {
      engine::SceneObject& point = group.Child(j);
      // A point that already has a sphere collider keeps its own radius and centre.
      if (!point.GetComponent<MapStageEntryPoint>() || point.GetComponent<engine::SphereCollider>()) continue;
      auto& collider = point.AddComponent<engine::SphereCollider>();
      collider.SetRadius(PointRadius);
      collider.SetCenter(engine::Vec3(0));
    }
  }
}

void MapTouchController::OnPointerUp(engine::ui::PointerEventData& e) {
  // The release that ends a drag must not count as a tap.
  if (dragging || e.dragging) return;
  engine::Camera* cam = sceneCamera.Get();
  WorldMapView* view = worldMapView.Get();
  if (!cam || !view) return;
  std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(cam->ScreenPointToRay(e.position));
  if (!hit || !hit->collider) return;
  if (auto* point = hit->collider->Object().GetComponent<MapStageEntryPoint>())
    view->RequestMoveForTouchController(point);
}

void MapTouchController::OnDrag(engine::ui::PointerEventData& e) {
  // At scale 0.5 and the default rate, a 10 pixel drag asks for 10 * 0.08 * 0.5 = 0.4.
  if (WorldMapView* view = worldMapView.Get())
    view->RequestFreeCamDir(e.delta.x * freeCamMoveRate * freeCamMoveScreenRate);
}

void MapTouchController::Describe(engine::Describer<MapTouchController>& d) {
  d.Field("worldMapView", &MapTouchController::worldMapView).Required();
  d.Field("sceneCamera", &MapTouchController::sceneCamera).Required();
  d.Field("mapStageEntryPointRoot", &MapTouchController::mapStageEntryPointRoot).Required();
  d.Field("freeCamMoveRate", &MapTouchController::freeCamMoveRate);
}

}  // namespace CorvatApp::Harvest
