/*
 * Turns harvested blocks into flights. A field harvest makes one record per block, books them
 * together, then finds each block's object on the map and passes its icon and record to the
 * HarvestItemThrower. CropMapItemThrower hands field harvests and carried groups to two helpers
 * that are both built on it.
 */
#include "framework/layers/harvest/map_item_thrower.h"

#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/layers/harvest/field_throw_object.h"
#include "framework/layers/harvest/harvest_item_thrower.h"
#include "framework/layers/harvest/throwable_object.h"
#include "framework/layers/pickup/pick_up_item_thrower.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void MapItemThrower::Throw(const RankBindCellData& block, const HarvestItemPtr& data) {
  if (!mapInfo) return;
  const engine::Vec2i o = block.Offset();
  // The map is addressed row first, so y comes before x. A block whose cell holds no object starts
  // no flight.
  if (const FieldGameObjectDataPtr& objData = mapInfo->FieldObjMap().GetCell(o.y, o.x)) Throw(*objData, data);
}

void MapItemThrower::Throw(const FieldGameObjectData& objData, const HarvestItemPtr& data) {
  auto* throwable = dynamic_cast<IThrowableObject*>(objData.FieldObject());
  if (!throwable) return;
  throwable->OnThrow();
  FieldThrowObject& icon = throwable->GetThrowObject();
  // From here the icon hangs under the thrower, so it no longer moves or disappears with the
  // block's object.
  icon.Object().SetParent(&thrower->Object(), true);
  thrower->Throw(icon, data);
}

void FieldCellItemThrower::ThrowItem(GameData& gameData, const LinkedFieldCellData& linkedData, int playerID) {
  harvestDataList.clear();
  for (const RankBindCellPtr& block : linkedData.RankBindData)
    harvestDataList.push_back(HarvestItemData::Create(*block, playerID, true));
  // Booked as one batch before anything flies, so that a single harvest can count as a one-shot.
  gameData.Order().PreHarvestProc(harvestDataList);
  // Records were added in block order, so index i pairs each with its block: three blocks mean one
  // booking of three records, then up to three flights.
  for (std::size_t i = 0; i < linkedData.RankBindData.size(); ++i)
    thrower->Throw(*linkedData.RankBindData[i], harvestDataList[i]);
}

// The field helper throws through the object passed here, so it must not outlive it; owning both
// helpers ensures that.
CropMapItemThrower::CropMapItemThrower(HarvestItemThrower& thrower)
    : MapItemThrower(thrower),
      fieldCellThrower(std::make_unique<FieldCellItemThrower>(*this)),
      pickUpItemThrower(std::make_unique<PickUpItemThrower>(*this)) {}

// Defined here, where both helper types are complete, as unique_ptr needs that to delete them.
CropMapItemThrower::~CropMapItemThrower() = default;

void CropMapItemThrower::ThrowItem(GameData& gameData, const LinkedFieldCellData& linkedData, int playerID) {
  fieldCellThrower->ThrowItem(gameData, linkedData, playerID);
}

void CropMapItemThrower::ThrowPickUpItem(GameData& gameData, const PickUpCellData& pickUpData, int playerID) {
  pickUpItemThrower->Throw(gameData, pickUpData, playerID);
}

}  // namespace CorvatApp::Harvest
