#include "framework/field/creators/field_creator_base.h"

#include "engine/content/object_tree.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/field/creators/field_object_updater.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/objects/field_item_prefabs.h"

namespace CorvatApp::Harvest {

FieldCreatorBase::FieldCreatorBase() = default;
FieldCreatorBase::~FieldCreatorBase() = default;

FieldCellDataMap& FieldCreatorBase::DataMap() const {
  return mapInfo_->FieldDataMap();
}

FieldGameObjectMap& FieldCreatorBase::ObjMap() const {
  return mapInfo_->FieldObjMap();
}

void FieldCreatorBase::Initialize() {
  fieldUpdater_ = std::make_unique<FieldObjectUpdater>(*this);
}

void FieldCreatorBase::SetUp(GameData& gameData, StageMapInfo& mapInfo) {
  gameData_ = &gameData;
  mapInfo_ = &mapInfo;
  if (!fieldUpdater_) Initialize();
  fieldUpdater_->SetUp(gameData, mapInfo);
}

void FieldCreatorBase::CreateField(bool isAnimation) {
  // A copy: a creator's object hooks may ask the grid to rerank.
  std::vector<RankBindCellPtr> blocks = DataMap().RankList().Items();
  CreateField(blocks, isAnimation);
}

void FieldCreatorBase::CreateField(std::span<const RankBindCellPtr> blocks, bool isAnimation) {
  if (!mapInfo_) return;
  for (const RankBindCellPtr& block : blocks) {
    if (!block || !IsCreatable(block->Item()) || !IsObjDirty(*block)) continue;
    ObjMap().DestroyObj(*block);
    CreateObject(block->Item(), *block, isAnimation);
  }
}

void FieldCreatorBase::UpdateField(engine::Vec2i center) {
  if (fieldUpdater_) fieldUpdater_->UpdateField(center);
}

void FieldCreatorBase::UpdateField(std::span<const RankBindCellPtr> blocks, engine::Vec2i center) {
  if (fieldUpdater_) fieldUpdater_->UpdateField(blocks, center);
}

bool FieldCreatorBase::IsObjDirty(const RankBindCellData& block) const {
  const engine::Vec2i anchor = block.Offset();
  for (int y = 0; y < block.Rank(); ++y) {
    for (int x = 0; x < block.Rank(); ++x) {
      const FieldGameObjectDataPtr& data = ObjMap().GetCell(anchor.y + y, anchor.x + x);
      if (!data || !data->IsObjExsists() || data->ItemData() != block.Item() || data->Rank() != block.Rank())
        return true;
    }
  }
  return false;
}

void FieldCreatorBase::SetObjData(FieldGameObject& fieldObj, const FieldItemData* item, const RankBindCellData& block,
                                  bool isUpdatePanel) {
  auto data = std::make_shared<FieldGameObjectData>(&fieldObj, item, block.Rank());
  const engine::Vec2i anchor = block.Offset();
  if (const FieldCellPtr& cell = DataMap().GetCell(anchor.y, anchor.x)) data->FrostObj(cell->FreezeState());
  ObjMap().SetData(block.BindCells(), data);
  if (isUpdatePanel) mapInfo_->UpdatePanelEdge(block);
}

void FieldCreatorBase::PlayAnimation(FieldGameObject& fieldObj) {
  fieldObj.ShowAnimation();
}

void FieldCreatorBase::OnDestroy() {
  if (fieldUpdater_) fieldUpdater_->Dispose();
}

void FieldCreator::CreateObject(const FieldItemData* item, const RankBindCellData& block, bool isAnimation) {
  const int r = block.Rank();
  const engine::Vec3 pos = MapInfo()->OffsetToPos(block.Offset(), r) + Object().LocalPosition();
  FieldItemPrefabDictionary* dictionary = prefabHolder.Get();
  const engine::ObjectTemplate* prefab = dictionary ? dictionary->GetPrefab(item) : nullptr;
  if (!prefab) {
    engine::Log::Error("field: no object template for the item '{}'", item ? item->AssetName() : "null");
    return;
  }
  engine::SceneObject& o = prefab->Instantiate(&Object());
  auto* obj = o.GetComponent<FieldGameObject>();
  if (!obj) {
    engine::Log::Error("field: the template '{}' has no field object at its root", prefab->Path());
    engine::World::Get().Destroy(o);
    return;
  }
  obj->SetRank(r);
  if (!item->IsFixedRank()) o.SetLocalScale(o.LocalScale() * static_cast<float>(r));
  o.SetPosition(pos);
  SetUpObject(*obj);
  SetObjData(*obj, item, block, true);
  if (isAnimation) obj->ShowAnimation();
}

void FieldCreatorFromFactory::Initialize() {
  if (factory) factory->Initialize();
  FieldCreatorBase::Initialize();
}

void FieldCreatorFromFactory::CreateObject(const FieldItemData* item, const RankBindCellData& block, bool isAnimation) {
  const int r = block.Rank();
  const engine::Vec3 pos = MapInfo()->OffsetToPos(block.Offset(), r) + Object().LocalPosition();
  FieldGameObjectFactory* f = factory.Get();
  FieldGameObject* obj = f ? f->Create(item, r) : nullptr;
  if (!obj) {
    engine::Log::Error("field: the factory made no object for the item '{}'", item ? item->AssetName() : "null");
    return;
  }
  obj->Object().SetPosition(pos);
  SetUpObject(*obj);
  SetObjData(*obj, item, block, true);
  if (isAnimation) obj->ShowAnimation();
}

}  // namespace CorvatApp::Harvest
