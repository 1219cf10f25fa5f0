#pragma once
// The map's touch input, on a full-screen pointer target under the buttons:
// a tap on an entry point asks the map to walk there (or to confirm the
// point the avatar stands on), a drag slides the free camera.

#include "engine/content/describe.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/ui/events.h"

namespace CorvatApp::Harvest {

class WorldMapView;

class MapTouchController : public engine::Component,
                           public engine::ui::IPointerDownHandler,
                           public engine::ui::IPointerUpHandler,
                           public engine::ui::IBeginDragHandler,
                           public engine::ui::IDragHandler,
                           public engine::ui::IEndDragHandler {
 public:
  static constexpr float TergetWidth = 1920;
  static constexpr float PointRadius = 2;

  engine::Ref<WorldMapView> worldMapView;
  engine::Ref<engine::Camera> sceneCamera;
  engine::Ref<engine::SceneObject> mapStageEntryPointRoot;
  float freeCamMoveRate = 0.08f;

  void OnStart() override;
  void OnPointerDown(engine::ui::PointerEventData&) override {}
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnBeginDrag(engine::ui::PointerEventData&) override { dragging = true; }
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnEndDrag(engine::ui::PointerEventData&) override { dragging = false; }
  static void Describe(engine::Describer<MapTouchController>& d);

 private:
  float freeCamMoveScreenRate = 1;
  bool dragging = false;
};

}  // namespace CorvatApp::Harvest
