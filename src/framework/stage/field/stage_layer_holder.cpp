/*
 * Keeps the item layers present in the scene in one ordered list and sends each request through
 * it. Initialize builds the list, SetUp connects the layers to the map and the play's data, and
 * CreateLayerData and CreateField follow in that order, with Stage updating links and ranks
 * between them. The cell queries read the map through mapInfo_, which is null until SetUp. A
 * change to fever mode comes in through a subscription and rebuilds the field in OnFeverProc.
 */
#include "framework/stage/field/stage_layer_holder.h"

#include "framework/field/data/stage_map_info.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/respawn/field_game_object_reserver_updater.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/frost/frost_cell_utility.h"
#include "framework/gimmicks/sky/field_snowflake_layer.h"
#include "framework/layers/coconut/field_coconut_layer.h"
#include "framework/layers/crop/field_crop_layer.h"
#include "framework/layers/dustbox/field_dust_box_layer.h"
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/fodderroll/field_fodder_roll_layer.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/layers/obstacle/field_obstacle_layer.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/fever/fever_mode_data.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void StageLayerHolder::Describe(engine::Describer<StageLayerHolder>& d) {
  d.Field("cropLayer", &StageLayerHolder::cropLayer);
  d.Field("obstacleLayer", &StageLayerHolder::obstacleLayer);
  d.Field("animalLayer", &StageLayerHolder::animalLayer);
  d.Field("fodderRollLayer", &StageLayerHolder::fodderRollLayer);
  d.Field("fishLayer", &StageLayerHolder::fishLayer);
  d.Field("coconutLayer", &StageLayerHolder::coconutLayer);
  d.Field("dustBoxLayer", &StageLayerHolder::dustBoxLayer).Required();
  d.Field("snowflakeLayer", &StageLayerHolder::snowflakeLayer);
  d.Field("reserverUpdater", &StageLayerHolder::reserverUpdater).Required();
}

void StageLayerHolder::Initialize() {
  // Starting from an empty list keeps a repeated call from entering layers twice.
  layerList_.clear();
  // The fixed order.
  for (FieldLayerBase* layer :
       {static_cast<FieldLayerBase*>(cropLayer.Get()), static_cast<FieldLayerBase*>(obstacleLayer.Get()),
        static_cast<FieldLayerBase*>(animalLayer.Get()), static_cast<FieldLayerBase*>(fodderRollLayer.Get()),
        static_cast<FieldLayerBase*>(fishLayer.Get()), static_cast<FieldLayerBase*>(coconutLayer.Get()),
        static_cast<FieldLayerBase*>(dustBoxLayer.Get()), static_cast<FieldLayerBase*>(snowflakeLayer.Get())}) {
    // References left empty in the scene are dropped here, so later loops need no null test. The
    // list holds plain pointers and owns nothing.
    if (layer) layerList_.push_back(layer);
  }
  for (FieldLayerBase* layer : layerList_)
    layer->Initialize();
}

void StageLayerHolder::SetUp(GameData& gameData, StageMapInfo& mapInfo, const PlayerList* playerList) {
  // Ends the previous play's fever subscription. Without this a retry would add a second one and
  // OnFeverProc would run twice for one fever.
  disposables.Clear();
  // Only the address is kept, so the map info must outlive its use here; Stage passes its own
  // member.
  mapInfo_ = &mapInfo;
  if (FieldCropLayer* crop = cropLayer.Get()) crop->SetUp(gameData, mapInfo);
  if (FieldObstacleLayer* obstacle = obstacleLayer.Get()) obstacle->SetUp(gameData, mapInfo);
  if (FieldAnimalLayer* animals = animalLayer.Get()) animals->SetUp(gameData, mapInfo, playerList);
  if (FieldFodderRollLayer* rolls = fodderRollLayer.Get()) rolls->SetUp(gameData, mapInfo);
  if (FieldFishLayer* fish = fishLayer.Get()) fish->SetUp(gameData, mapInfo);
  if (FieldCoconutLayer* coconut = coconutLayer.Get()) coconut->SetUp(gameData, mapInfo, *this);
  // The dust box and the respawn updater receive the whole layer list, so Initialize must have
  // filled it by now.
  if (FieldDustBoxLayer* dustBox = dustBoxLayer.Get()) dustBox->SetUp(gameData, mapInfo, layerList_, playerList);
  if (FieldSnowflakeLayer* snowflake = snowflakeLayer.Get()) snowflake->SetUp(gameData, mapInfo, *this);
  if (FieldGameObjectReserverUpdater* updater = reserverUpdater.Get()) updater->SetUp(gameData, mapInfo, layerList_);
  // Only the change to Fever passes the filter; leaving fever triggers nothing here.
  gameData.FeverData()
      .FeverMode()
      .Changes()
      .Where([](FeverModeData::Mode mode) { return mode == FeverModeData::Mode::Fever; })
      .Subscribe(disposables, [this](FeverModeData::Mode) { OnFeverProc(); });
}

void StageLayerHolder::CreateLayerData() {
  for (FieldLayerBase* layer : layerList_)
    layer->CreateLayerData();
}

void StageLayerHolder::CreateField() {
  for (FieldLayerBase* layer : layerList_)
    layer->CreateField(false);
}

FieldLayerBase* StageLayerHolder::GetLayer(ItemType itemType) const {
  // If two layers claimed the same type, the one earlier in the list would win.
  for (FieldLayerBase* layer : layerList_) {
    if (layer->IsTypeEqual(itemType)) return layer;
  }
  return nullptr;
}

FieldDustBoxLayer* StageLayerHolder::DustBoxLayer() const {
  return dustBoxLayer.Get();
}
FieldCellDataMap* StageLayerHolder::DataMap() const {
  // Null before the first SetUp, as is ObjMap.
  return mapInfo_ ? &mapInfo_->FieldDataMap() : nullptr;
}
FieldGameObjectMap* StageLayerHolder::ObjMap() const {
  return mapInfo_ ? &mapInfo_->FieldObjMap() : nullptr;
}

bool StageLayerHolder::CanPickUp(engine::Vec2i pickUpOffset) const {
  if (!mapInfo_) return false;
  const FieldCellDataMap& map = mapInfo_->FieldDataMap();
  if (!map.IsOnMap(pickUpOffset.y, pickUpOffset.x)) return false;
  const FieldCellPtr& cell = map.GetCell(pickUpOffset.y, pickUpOffset.x);
  // An empty cell, one without item data, one whose item can't be picked up and one still in
  // process are refused before a layer is asked. The layer that claims the item type has the last
  // word.
  if (!cell || !cell->ItemData() || !cell->ItemData()->IsPickupable() || cell->IsOnProcess()) return false;
  FieldLayerBase* layer = GetLayer(cell->ItemData()->GetItemType());
  return layer && layer->CanPickUp(*cell);
}

bool StageLayerHolder::CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) const {
  if (!mapInfo_ || !pickUpData.PickUpCell) return false;
  const FieldCellDataMap& cells = mapInfo_->FieldDataMap();
  const FieldGameObjectMap& objects = mapInfo_->FieldObjMap();
  // The whole group moves by the same delta, measured from the cell that was grabbed. Grabbed at
  // (2, 3) and put down at (5, 1), the delta is (3, -2), so a linked cell at (3, 3) lands on (6,
  // 1).
  const engine::Vec2i delta = putDownOffset - pickUpData.PickUpCell->Offset();
  for (const FieldCellPtr& cell : pickUpData.LinkedData.LinkedData) {
    const engine::Vec2i t = cell->Offset() + delta;
    // One bad target refuses the entire group. Each target must be on the map and locatable, and
    // free in both the data map and the object map, since either may hold something there.
    if (!cells.IsOnMap(t.y, t.x) || !cells.IsLocatable(t)) return false;
    if (cells.GetCell(t.y, t.x)) return false;
    if (objects.GetCell(t.y, t.x)) return false;
  }
  // No farm animal may stand in the way; a scene without animals has none.
  const FieldAnimalLayer* animals = animalLayer.Get();
  return !animals || animals->CanPutDown(pickUpData, putDownOffset);
}

bool StageLayerHolder::CanHarvest(engine::Vec2i harvestOffset, IHarvestableChecker** harvestLayer) const {
  if (harvestLayer) *harvestLayer = nullptr;
  for (FieldLayerBase* layer : layerList_) {
    // The cast gives null for layers that don't take part in harvesting, and those are skipped.
    // The search stops at the first layer that agrees, so list order decides between several.
    auto* checker = dynamic_cast<IHarvestableChecker*>(layer);
    if (checker && checker->IsHarvestable(harvestOffset)) {
      if (harvestLayer) *harvestLayer = checker;
      return true;
    }
  }
  return false;
}

void StageLayerHolder::UpdateFrostLayer(bool isAnimation) {
  for (ItemType type : FrostCellUtility::FreezableTypeList) {
    // Freezable kinds that have no layer in this scene are passed over.
    if (FieldLayerBase* layer = GetLayer(type)) layer->CreateField(isAnimation);
  }
}

void StageLayerHolder::OnFeverProc() {
  // Layers and gimmicks react first, because links and ranks must be computed from the cells as
  // fever leaves them. The objects are then created from those results, and the panel edges come
  // last.
  for (FieldLayerBase* layer : layerList_)
    layer->OnFever();
  if (FieldGimmickLayerBridge* bridge = FieldGimmickLayerBridge::Instance()) bridge->OnFever();
  if (!mapInfo_) return;
  FieldCellDataMap& map = mapInfo_->FieldDataMap();
  map.UpdateLink();
  map.UpdateRank();
  for (FieldLayerBase* layer : layerList_) {
    // Goes to the creator directly, not through the layer's own CreateField, and skips layers that
    // have none.
    if (FieldCreatorBase* creator = layer->GetCreator()) creator->CreateField(true);
  }
  mapInfo_->UpdatePanelEdge();
}

}  // namespace CorvatApp::Harvest
