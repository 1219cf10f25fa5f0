/*
 * Assembles one stage's field and answers questions about its cells. Initialize has to run before
 * SetUp, since it creates the spawn effect map that SetUp fills; SetUp then prepares the grids in
 * mapInfo_, the layer data, the links and the objects, and the later queries read that state.
 * Pick-up, put-down and harvest questions go to StageLayerHolder and to the gimmick bridge if
 * there is one, and where both are asked either can refuse. Merge and HarvestAt pass a change on
 * to the one layer responsible for it.
 */
#include "framework/stage/field/stage.h"

#include "engine/scene/scene_object.h"
#include "framework/field/area/field_playable_area.h"
#include "framework/field/cells/field_layout_layer.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/panels/field_panel_object_pool.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_map.h"
#include "framework/layers/dustbox/field_dust_box_layer.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/field/stage_layer_holder.h"

namespace CorvatApp::Harvest {

Stage::Stage() = default;
Stage::~Stage() = default;

void Stage::Describe(engine::Describer<Stage>& d) {
  d.Field("layoutLayer", &Stage::layoutLayer).Required();
  d.Field("layerHolder", &Stage::layerHolder).Required();
  d.Field("panelObjPoolHolder", &Stage::panelObjPoolHolder).Required();
  d.Field("thrower", &Stage::thrower).Required();
  // Optional, unlike the other references, so Initialize tests it before use.
  d.Field("spawnEffectMapUpdater", &Stage::spawnEffectMapUpdater);
  d.Field("playableArea", &Stage::playableArea).Required();
}

void Stage::Initialize() {
  // The map is created before anything else because mapInfo_ receives a bare pointer to it and the
  // updater a reference. Ownership stays with spawnEffectMap_.
  spawnEffectMap_ = std::make_unique<FieldSpawnEffectMap>();
  mapInfo_.SetSpawnEffectMap(spawnEffectMap_.get());
  layerHolder->Initialize();
  panelObjPoolHolder->Initialize();
  thrower->Initialize();
  if (FieldSpawnEffectMapUpdater* updater = spawnEffectMapUpdater.Get()) updater->Initialize(*spawnEffectMap_);
  if (FieldGimmickLayerBridge* bridge = FieldGimmickLayerBridge::Instance()) bridge->Initialize(*this);
  isInitialized_ = true;
}

void Stage::SetUp(GameData& gameData, const StageData& stageData, const PlayerList* playerList) {
  // The grids come first: the spawn effect map and the layers below are set up with mapInfo_ or
  // its data map.
  mapInfo_.SetUp(Object().Position(), stageData);
  spawnEffectMap_->SetUp(stageData, mapInfo_.FieldDataMap());
  thrower->SetUp(gameData);
  layoutLayer->SetUp(stageData);
  layerHolder->SetUp(gameData, mapInfo_, playerList);
  layerHolder->CreateLayerData();
  FieldCellDataMap& map = mapInfo_.FieldDataMap();
  // Links and ranks are worked out after the layers have created their data and before CreateField
  // builds the objects. StageLayerHolder::OnFeverProc keeps the same order of link, rank, objects.
  map.UpdateLink();
  map.UpdateRank();
  layerHolder->CreateField();
  if (FieldGimmickLayerBridge* bridge = FieldGimmickLayerBridge::Instance()) bridge->SetUp(gameData, *this, playerList);
}

FieldPlayableArea* Stage::PlayableArea() const {
  return playableArea.Get();
}

FieldLayerBase* Stage::GetLayer(ItemType itemType) const {
  return layerHolder->GetLayer(itemType);
}

bool Stage::IsDustBoxArea(engine::Vec2i offset) const {
  const FieldDustBoxLayer* dustBox = layerHolder->DustBoxLayer();
  return dustBox && dustBox->IsDustBoxArea(offset);
}

bool Stage::CanPickUp(engine::Vec2i pickUpOffset) {
  FieldGimmickLayerBridge* bridge = FieldGimmickLayerBridge::Instance();
  // A refusal by the bridge is final; without a bridge the layers decide alone.
  if (bridge && !bridge->CanPickUp(pickUpOffset)) return false;
  return layerHolder->CanPickUp(pickUpOffset);
}

bool Stage::CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  // A dust box cell accepts the group outright, so neither the occupancy test nor the gimmicks are
  // consulted for it.
  if (IsDustBoxArea(putDownOffset)) return true;
  if (!layerHolder->CanPutDown(pickUpData, putDownOffset)) return false;
  FieldGimmickLayerBridge* bridge = FieldGimmickLayerBridge::Instance();
  return !bridge || bridge->CanPutDown(pickUpData, putDownOffset);
}

bool Stage::CanHarvest(engine::Vec2i offset, IHarvestableChecker** harvestLayer) {
  // Cleared before the bridge can refuse, so a false result leaves no stale layer with the caller.
  // Callers that don't need the layer may pass null.
  if (harvestLayer) *harvestLayer = nullptr;
  FieldGimmickLayerBridge* bridge = FieldGimmickLayerBridge::Instance();
  if (bridge && !bridge->CanHarvest(offset)) return false;
  return layerHolder->CanHarvest(offset, harvestLayer);
}

bool Stage::CanHarvest(engine::Vec3 pointerPos, IHarvestableChecker** harvestLayer, engine::Vec2i* offset) {
  const engine::Vec2i at = mapInfo_.PosToOffset(pointerPos);
  // The cell is reported even if the harvest is then refused.
  if (offset) *offset = at;
  return CanHarvest(at, harvestLayer);
}

FieldCellPtr Stage::GetPickUpCell(engine::Vec2i pickUpOffset) const {
  const FieldCellDataMap& map = mapInfo_.FieldDataMap();
  // The map takes y before x, so offset (x 3, y 1) is looked up as (1, 3). The bounds test has to
  // precede GetCell.
  if (!map.IsOnMap(pickUpOffset.y, pickUpOffset.x)) return nullptr;
  return map.GetCell(pickUpOffset.y, pickUpOffset.x);
}

void Stage::Merge(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) {
  FieldLayerBase* layer = nullptr;
  // The dust box wins over the item's own layer, matching the order in CanPutDown. Elsewhere the
  // item type of the lifted cell picks the layer, and with no cell, no item data or no matching
  // layer nothing happens.
  if (IsDustBoxArea(putDownOffset)) {
    layer = layerHolder->DustBoxLayer();
  } else if (pickUpData.PickUpCell && pickUpData.PickUpCell->ItemData()) {
    layer = GetLayer(pickUpData.PickUpCell->ItemData()->GetItemType());
  }
  if (!layer) return;
  layer->UpdateLayer(pickUpData, putDownOffset);
  // Read after UpdateLayer so the test sees the cell as the put-down left it. If it is frozen, the
  // freezable layers, the sky layer's frozen objects and the panel edges are refreshed, without
  // animation.
  const FieldCellPtr cell = GetPickUpCell(putDownOffset);
  if (cell && cell->IsOnFreeze()) {
    UpdateFrostLayer(false);
    if (IFrozenObjectRefresher* sky = mapInfo_.SkyLayer()) sky->UpdateAllFreezeObj();
    mapInfo_.UpdatePanelEdge();
  }
}

void Stage::UpdateFrostLayer(bool isAnimation) {
  layerHolder->UpdateFrostLayer(isAnimation);
}

bool Stage::HarvestAt(engine::Vec2i offset, int playerID) {
  IHarvestableChecker* checker = nullptr;
  if (!CanHarvest(offset, &checker)) return false;
  // CanHarvest yields only the checking interface; the cast finds the harvesting one on the same
  // object. A layer that can check but not harvest gives false, and nothing is changed.
  auto* layer = dynamic_cast<IHarvestableLayer*>(checker);
  if (!layer) return false;
  layer->Harvest(offset, playerID);
  return true;
}

}  // namespace CorvatApp::Harvest
