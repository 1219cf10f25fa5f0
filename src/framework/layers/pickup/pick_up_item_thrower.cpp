/*
 * Harvests a carried group in two passes: every block's record goes to the order as one batch
 * before any object is thrown.
 */
#include "framework/layers/pickup/pick_up_item_thrower.h"

#include "framework/layers/harvest/map_item_thrower.h"
#include "framework/layers/pickup/pick_up_cell_data.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

void PickUpItemThrower::Throw(GameData& gameData, const PickUpCellData& pickUpData, int playerID) {
  harvestDataList.clear();
  for (const PickUpBindData& bind : pickUpData.BindData)
    harvestDataList.push_back(HarvestItemData::Create(*bind.CellData, playerID, true));
  gameData.Order().PreHarvestProc(harvestDataList);
  // Records and blocks share an index, so a block without an object still has a record but throws
  // nothing.
  for (std::size_t i = 0; i < pickUpData.BindData.size(); ++i) {
    if (const FieldGameObjectDataPtr& objData = pickUpData.BindData[i].ObjData)
      thrower->Throw(*objData, harvestDataList[i]);
  }
}

}  // namespace CorvatApp::Harvest
