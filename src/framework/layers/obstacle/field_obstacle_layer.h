#pragma once
// Obstacles: fixed items the stage map places (rocks, stumps, the bolted
// boulder). Nobody lifts them; a hazard that strikes one shows a hit on its
// object and, when its item is breakable, takes the block off the field.
// Obstacles never respawn.

#include "engine/content/describe.h"
#include "engine/scene/ref.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_item_prefabs.h"
#include "framework/layers/hiteffect/gimmick_affecter.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class HitEffectSpawner;
class StageMapInfo;

class ObstacleFieldCreator : public FieldCreator {
 public:
  bool IsCreatable(const FieldItemData* item) const override;
  void SetUpObject(FieldGameObject&) override {}

  static void Describe(engine::Describer<ObstacleFieldCreator>& d) { DescribeCreator(d); }
};

class FieldObstacleObject : public FieldGameObject, public ICellGimmickApplyer {
 public:
  // May be absent: then a strike shows nothing.
  engine::Ref<HitEffectSpawner> hitEffectSpawner;

  // A falling coconut gives a hit facing the camera, a boar one turned away
  // from where it came; other hazards show nothing.
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  static void Describe(engine::Describer<FieldObstacleObject>& d);
};

class FieldObstacleLayer : public FieldLayerBase, public ICellGimmickApplyer {
 public:
  engine::Ref<ObstacleFieldCreator> obstacleCreator;

  void Initialize() override;
  // Every play, from the layer holder.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo);

  void UpdateLayer(const PickUpCellData&, engine::Vec2i) override {}
  bool CanPickUp(const FieldCellData&) override { return false; }
  // One cell per obstacle of the stage map, of the item's fixed rank (1 when it has none).
  void CreateLayerData() override;
  void CreateField(bool isAnimation) override;
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::Obstacle; }
  // The object at the cell takes the strike, then a breakable block goes.
  void ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset, engine::Vec3 affecterPos) override;

  FieldCellDataMap* DataMap() const;

  static void Describe(engine::Describer<FieldObstacleLayer>& d);

 private:
  StageMapInfo* mapInfo_ = nullptr;
};

}  // namespace CorvatApp::Harvest
