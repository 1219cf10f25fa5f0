#pragma once
// The harvest throwers of the item layers. A layer's thrower turns the rank
// blocks of a harvested group (on the field or carried) into one batch of
// records, books the batch with the orders, then throws each block's object.

#include <memory>
#include <vector>

#include "framework/stage/orders/harvest_item_data.h"

namespace CorvatApp::Harvest {

class FieldGameObjectData;
class GameData;
class HarvestItemThrower;
class LinkedFieldCellData;
class PickUpCellData;
class PickUpItemThrower;
class RankBindCellData;
class StageMapInfo;

class MapItemThrower {
 public:
  // The spacing between the products of one animal.
  static constexpr float ThrowInterval = 0.08f;

  explicit MapItemThrower(HarvestItemThrower& thrower) : thrower(&thrower) {}
  virtual ~MapItemThrower() = default;

  void SetUp(StageMapInfo& mapInfo) { this->mapInfo = &mapInfo; }
  // The object over the block's anchor; nothing when the block has no throwable object.
  void Throw(const RankBindCellData& block, const HarvestItemPtr& data);
  void Throw(const FieldGameObjectData& objData, const HarvestItemPtr& data);

  HarvestItemThrower& Thrower() const { return *thrower; }

 private:
  HarvestItemThrower* thrower;
  StageMapInfo* mapInfo = nullptr;
};

// The batch of a link group on the field.
class FieldCellItemThrower {
 public:
  explicit FieldCellItemThrower(MapItemThrower& thrower) : thrower(&thrower) {}
  void ThrowItem(GameData& gameData, const LinkedFieldCellData& linkedData, int playerID);
  const std::vector<HarvestItemPtr>& HarvestDataList() const { return harvestDataList; }

 private:
  MapItemThrower* thrower;
  std::vector<HarvestItemPtr> harvestDataList;
};

class CropMapItemThrower : public MapItemThrower {
 public:
  explicit CropMapItemThrower(HarvestItemThrower& thrower);
  ~CropMapItemThrower() override;
  void ThrowItem(GameData& gameData, const LinkedFieldCellData& linkedData, int playerID);
  void ThrowPickUpItem(GameData& gameData, const PickUpCellData& pickUpData, int playerID);

 private:
  std::unique_ptr<FieldCellItemThrower> fieldCellThrower;
  std::unique_ptr<PickUpItemThrower> pickUpItemThrower;
};

}  // namespace CorvatApp::Harvest
