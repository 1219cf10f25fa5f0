#pragma once
// The harvest of a carried group: the twin of the field group's batch, over
// the carried blocks and the objects that travel with them.

#include <vector>

#include "framework/stage/orders/harvest_item_data.h"

namespace CorvatApp::Harvest {

class GameData;
class MapItemThrower;
class PickUpCellData;

class PickUpItemThrower {
 public:
  explicit PickUpItemThrower(MapItemThrower& thrower) : thrower(&thrower) {}
  void Throw(GameData& gameData, const PickUpCellData& pickUpData, int playerID);
  const std::vector<HarvestItemPtr>& HarvestDataList() const { return harvestDataList; }

 private:
  MapItemThrower* thrower;
  std::vector<HarvestItemPtr> harvestDataList;
};

}  // namespace CorvatApp::Harvest
