#pragma once
// Wires the order row to the play: slides it out of view while fever runs and
// back when it ends, and feeds it (or, on a challenge stage, the challenge
// delivery box) each frame with whether the main player carries a harvestable
// group and whether that group is over the harvest area.
//
// The guide canvas places guide objects (bonus badges, lane warnings) on the
// display over a point of the field.

#include <functional>
#include <optional>

#include "engine/content/describe.h"
#include "engine/content/object_tree.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace CorvatApp::Harvest {

class ChallengeBoxView;
class FieldPlayableArea;
class GameData;
class OrderListView;
class PlayerController;

// What the main player carries this frame.
struct CarriedHarvestable {
  bool isPickUpHarvestable = false;
  engine::Vec3 touchPosition{0};  // where the carried group is
  // Where the finger is, when it counts apart (see
  // FieldPlayableArea::IsCarriedOverHarvestArea).
  std::optional<engine::Vec3> fingerPosition;
};

class OrderListViewPresenter : public engine::Component {
 public:
  // Read each frame while playing; unset, the main touch player of the
  // controller given to Initialize is read.
  using CarriedSource = std::function<CarriedHarvestable(const PlayerController*)>;

  engine::Ref<OrderListView> orderListView;
  engine::Vec3 standbyOffset{0, -256, 0};
  float animDuration = 0.8f;
  engine::Ref<ChallengeBoxView> challengeBoxView;
  engine::Ref<FieldPlayableArea> playableArea;

  void Initialize(GameData& gameData, PlayerController* playerController);
  void SetUp(GameData& gameData);
  void Show();
  void Hide();
  void ResetView();
  void StopTween();
  // One frame of the carried-group feedback.
  void UpdateHarvestableFeedback(bool isPickUpHarvestable, bool isOnHarvestableArea);
  void SetCarriedSource(CarriedSource source) { carriedSource = std::move(source); }

  engine::Vec3 DefaultPos() const { return defaultPos; }

  void OnDestroy() override { StopTween(); }
  static void Describe(engine::Describer<OrderListViewPresenter>& d);

 private:
  void Tick();
  void MoveTo(engine::Vec3 to, engine::tween::Ease ease);

  GameData* gameData = nullptr;
  engine::Ref<PlayerController> players;
  CarriedSource carriedSource;
  engine::Vec3 defaultPos{0};
  engine::tween::Tween tweener;
  bool initialized = false;
};

// The camera that draws the display's models (the Sproutlings of the order
// row and of the challenge): the display's canvases lay out in screen pixels,
// so it looks down the z axis at the screen's middle, one world unit a pixel.
// It draws only the models' layer, not the field again at the screen's edge.
class DisplayModelCamera : public engine::Component {
 public:
  static constexpr int ModelLayer = 5;
  float distance = 1000;

  void OnLateUpdate() override { Fit(); }
  void OnStart() override { Fit(); }
  void Fit();
  static void Describe(engine::Describer<DisplayModelCamera>& d);
};

class OrderCanvasGuideCreator : public engine::Component {
 public:
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::ui::RectTransform> canvas;
  engine::Ref<engine::Component> scalerController;

  static OrderCanvasGuideCreator* Instance() { return instance.Get(); }

  // Every play: the guides of the last play go.
  void SetUp();
  // The canvas point over a world point; false when the point is behind the
  // field camera or the canvas has not been laid out.
  bool WorldToCanvasLocalPos(engine::Vec3 worldPos, engine::Vec2& localPos) const;
  engine::SceneObject& CreateGuide(const engine::ObjectTemplate& prefab, engine::Vec3 worldPos);
  template <class T>
  T* CreateGuide(const engine::ObjectTemplate& prefab, engine::Vec3 worldPos) {
    return CreateGuide(prefab, worldPos).GetComponent<T>();
  }

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<OrderCanvasGuideCreator>& d);

 private:
  static inline engine::Ref<OrderCanvasGuideCreator> instance;
};

}  // namespace CorvatApp::Harvest
