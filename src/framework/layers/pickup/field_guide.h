#pragma once
// Cell markers drawn over the field: the footprint of a carried group under
// the player's pointer, marked allowed or refused for a put-down there, and
// the flashing tiles of the hazard warnings. Markers are pooled; a grid is
// one set of them.

#include <memory>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/rx/object_pool.h"
#include "engine/rx/observable.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

class IPickUpStage;
class PickUpLayer;
class StageMapInfo;

class FieldGuideColorData : public engine::DataAsset {
 public:
  engine::Color colorCanPutDown{1, 1, 1, 1};
  engine::Color colorCanNotPutDown{1, 1, 1, 1};
  engine::Color colorPredictionLine{1, 1, 1, 1};

  const engine::Color& ColorCanPutDown() const { return colorCanPutDown; }
  const engine::Color& ColorCanNotPutDown() const { return colorCanNotPutDown; }
  const engine::Color& ColorPredictionLine() const { return colorPredictionLine; }
  const engine::Color& GetColor(bool canPutDown) const { return canPutDown ? colorCanPutDown : colorCanNotPutDown; }

  static void Describe(engine::Describer<FieldGuideColorData>& d);
};

// One marker. Allowed and refused differ in picture as well as colour.
class PickUpPointGuide : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  const engine::Sprite* allowedSprite = nullptr;
  const engine::Sprite* refusedSprite = nullptr;

  void SetColor(const engine::Color& color);
  void SetCanPutDown(bool canPutDown);

  static void Describe(engine::Describer<PickUpPointGuide>& d);
};

class PickUpPointerGuidePool : public engine::rx::ObjectPool<PickUpPointGuide> {
 public:
  PickUpPointerGuidePool(engine::SceneObject& parent, Prefab prefab) : parent(&parent), prefab(prefab) {}
  engine::SceneObject* Parent() const { return parent.Get(); }

 protected:
  PickUpPointGuide& CreateInstance() override;

 private:
  engine::Ref<engine::SceneObject> parent;
  Prefab prefab;
};

class GuideGridData {
 public:
  explicit GuideGridData(PickUpPointerGuidePool& pool) : pool(&pool) {}

  // A marker at `pos` under the pool's parent, one cell in size.
  void SetGuide(const engine::Vec3& pos);
  void ReturnGuides();
  // Each marker shows only over a cell of the grid.
  void UpdateGuide(const StageMapInfo& mapInfo);
  void SetColor(const engine::Color& color);
  void SetCanPutDown(bool canPutDown);
  void SetActive(bool active);
  // From `from` to `to`, every loop restarting at `from`; completes with the tween.
  engine::rx::Observable<engine::rx::Unit> ColorAnimation(const engine::Color& from, const engine::Color& to,
                                                          float duration, int loopCount, engine::tween::Ease ease);

  const std::vector<engine::Ref<PickUpPointGuide>>& Guides() const { return guides; }

 private:
  std::vector<engine::Ref<PickUpPointGuide>> guides;
  PickUpPointerGuidePool* pool;
  engine::tween::Tween colorTween;
};

class FieldGuideGridHolder : public engine::Component {
 public:
  Prefab prefab;

  void Initialize();
  void SetUp() { ReturnGuides(); }
  void ReturnGuides();
  std::shared_ptr<GuideGridData> CreateGrid();
  void RemoveGrid(const std::shared_ptr<GuideGridData>& grid);

  std::size_t GridCount() const { return gridList.size(); }

  static void Describe(engine::Describer<FieldGuideGridHolder>& d);

 private:
  std::vector<std::shared_ptr<GuideGridData>> gridList;
  std::unique_ptr<PickUpPointerGuidePool> pool;
};

// The markers under a player's pointer.
class PickUpPointGuideLayer : public engine::Component {
 public:
  static inline const engine::Vec3 GuideOffset{0, 0.04f, 0};

  engine::Ref<FieldGuideGridHolder> gridHolder;
  const FieldGuideColorData* colorData = nullptr;

  void SetUp();
  // One marker: where a pad player's pointer stands.
  void PickUpGuide();
  // Every frame with the pointer's world position.
  void UpdateGridGuide(IPickUpStage& stage, const engine::Vec3& pointerPos, const PickUpLayer& pickUpLayer);
  // The carried group's footprint around the pointer.
  void PutDownGuide(const PickUpLayer& pickUpLayer);

  GuideGridData* GridData() const { return gridData.get(); }
  bool IsGuideActive() const { return isGuideActive; }

  static void Describe(engine::Describer<PickUpPointGuideLayer>& d);

 private:
  std::shared_ptr<GuideGridData> gridData;
  bool isGuideActive = true;
};

}  // namespace CorvatApp::Harvest
