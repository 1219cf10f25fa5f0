/*
 * Places the stage map's obstacles in the field grid and shows the hits they take. SetUp stores
 * the map info that the other steps read, CreateLayerData fills the grid from the raw stage data,
 * and CreateField leaves the objects to the creator. A strike reaches the layer by cell and is
 * passed to the object there, which picks the puff by hazard type.
 */
#include "framework/layers/obstacle/field_obstacle_layer.h"

#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"

namespace CorvatApp::Harvest {

using GimmickType = GameDataGimmickDataBase::GimmickType;

bool ObstacleFieldCreator::IsCreatable(const FieldItemData* item) const {
  return item && item->GetItemType() == ItemType::Obstacle;
}

void FieldObstacleObject::Describe(engine::Describer<FieldObstacleObject>& d) {
  DescribeBase(d);
  d.Field("hitEffectSpawner", &FieldObstacleObject::hitEffectSpawner);
}

// The puff is placed at the object's position and sized by its rank. The struck cell is ignored,
// so a large obstacle shows its hit in the same place whichever of its cells was struck.
void FieldObstacleObject::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i, engine::Vec3 affecterPos) {
  HitEffectSpawner* spawner = hitEffectSpawner.Get();
  if (!spawner) return;
  switch (affecter.GimmickType()) {
    case GimmickType::Coconut: spawner->SpawnHitEffect(Object().Position(), Rank()); break;
    case GimmickType::Boar: spawner->SpawnHitEffectWithRotate(Object().Position(), affecterPos, Rank()); break;
    default: break;
  }
}

void FieldObstacleLayer::Describe(engine::Describer<FieldObstacleLayer>& d) {
  d.Field("obstacleCreator", &FieldObstacleLayer::obstacleCreator).Required();
}

void FieldObstacleLayer::Initialize() {
  if (ObstacleFieldCreator* c = obstacleCreator.Get()) c->Initialize();
}

// Has to come before CreateLayerData, which does nothing while mapInfo_ is null. The pointer is
// not owned and is replaced at each call.
void FieldObstacleLayer::SetUp(GameData& gameData, StageMapInfo& mapInfo) {
  mapInfo_ = &mapInfo;
  if (ObstacleFieldCreator* c = obstacleCreator.Get()) c->SetUp(gameData, mapInfo);
}

// Null until SetUp has run.
FieldCellDataMap* FieldObstacleLayer::DataMap() const {
  return mapInfo_ ? &mapInfo_->FieldDataMap() : nullptr;
}

void FieldObstacleLayer::CreateLayerData() {
  if (!mapInfo_ || !mapInfo_->RawStageData()) return;
  const StageData::MapData& stageMap = mapInfo_->RawStageData()->mapData;
  FieldCellDataMap& map = mapInfo_->FieldDataMap();
  // Column() bounds y and Row() bounds x. The stage map is asked separately whether it has the
  // cell.
  for (int y = 0; y < map.Column(); ++y) {
    for (int x = 0; x < map.Row(); ++x) {
      if (!stageMap.IsOnMap(y, x)) continue;
      const FieldItemData* item = stageMap.Item(y, x).itemData;
      if (!item || item->GetItemType() != ItemType::Obstacle) continue;
      // A fixedRank of 3 gives rank 3, while 0 or a negative value falls back to RankMin.
      const int rank = item->fixedRank > 0 ? item->fixedRank : FieldCellData::RankMin;
      // SetData takes y before x, but the FieldCellData constructor takes x before y; both are
      // ints, so a swap would compile unnoticed.
      map.SetData(y, x, std::make_shared<FieldCellData>(item, rank, x, y));
    }
  }
}

void FieldObstacleLayer::CreateField(bool isAnimation) {
  if (ObstacleFieldCreator* c = obstacleCreator.Get()) c->CreateField(isAnimation);
}

void FieldObstacleLayer::ApplyGimmick(const IGimmickAffecter& affecter, engine::Vec2i affectOffset,
                                      engine::Vec3 affecterPos) {
  if (!mapInfo_) return;
  // The strike is passed on while the object is still there to give the hit its position and rank.
  if (const FieldGameObjectDataPtr& data = mapInfo_->FieldObjMap().GetCell(affectOffset.y, affectOffset.x)) {
    if (auto* target = dynamic_cast<ICellGimmickApplyer*>(data->FieldObject()))
      target->ApplyGimmick(affecter, affectOffset, affecterPos);
  }
  // A copy: the block leaves the grid's lists while it is destroyed.
  if (RankBindCellPtr block = mapInfo_->FieldDataMap().GetRankData(affectOffset)) mapInfo_->DestroyBindCell(block);
}

}  // namespace CorvatApp::Harvest
