#pragma once
// The record of one harvested rank block on its way to the orders, and the
// outcome the orders give it.

#include <memory>

#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

class GameOrderData;
class RankBindCellData;

enum class HarvestResultType : std::int32_t {
  None = -1,
  Default = 0,
  OutOfOrder = 1,
  OneShot = 2,
  Over = 3,
  OneShotOver = 4,
};

class HarvestResultData {
 public:
  HarvestResultData(int harvestCount, bool isOnFever) : harvestCount(harvestCount), isOnFever(isOnFever) {}

  // The order the block is booked on; null when it is not booked. Its slot
  // keeps it until every booked item has arrived, and it keeps the item it
  // received last, so the record holds it weakly.
  std::weak_ptr<GameOrderData> order;

  std::shared_ptr<GameOrderData> Order() const { return order.lock(); }
  HarvestResultType resultType = HarvestResultType::Default;
  // The items the block is worth.
  int harvestCount = 0;
  // The items beyond the order's count, set on delivery.
  int overCount = 0;
  bool isOnFever = false;
};

class HarvestItemData {
 public:
  HarvestItemData(const FieldItemData* item, int rank, int playerID, bool isThrowed)
      : item(item), rank(rank), playerID(playerID), isThrowed(isThrowed) {}

  static std::shared_ptr<HarvestItemData> Create(const RankBindCellData& data, int playerID, bool isThrowed);

  const FieldItemData* item = nullptr;
  int rank = 1;
  // The harvesting game player; -1 for nobody.
  int playerID = -1;
  // False when the block is delivered without a flight.
  bool isThrowed = true;
  // Empty until the pre-harvest step fills it.
  std::shared_ptr<HarvestResultData> resultData;

  const FieldItemTypeData* TypeData() const { return item ? item->TypeData() : nullptr; }
};

using HarvestItemPtr = std::shared_ptr<HarvestItemData>;

}  // namespace CorvatApp::Harvest
