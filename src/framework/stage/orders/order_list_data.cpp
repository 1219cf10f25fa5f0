/*
 * Linear searches over a stage's authored lists, returning a pointer into the vector that stays
 * valid only while the vector is unchanged, and the making of a harvest record from a ranked
 * block.
 */
#include "framework/stage/orders/order_list_data.h"

#include "framework/field/ranks/rank_bind_cell_data.h"
#include "framework/stage/orders/harvest_item_data.h"

namespace CorvatApp::Harvest {

const OrderSet* OrderListData::GetOrderSet(int rank) const {
  for (const auto& s : orderSetList) {
    if (s.rank == rank) return &s;
  }
  return nullptr;
}

const HarvestBoxIconData::IconData* HarvestBoxIconData::GetData(ItemType type) const {
  for (const auto& e : iconDataList) {
    if (e.itemType == type) return &e;
  }
  return nullptr;
}

// resultData stays empty here, and until it is filled GameScoreUpdater prices the record at 0.
std::shared_ptr<HarvestItemData> HarvestItemData::Create(const RankBindCellData& data, int playerID, bool isThrowed) {
  return std::make_shared<HarvestItemData>(data.Item(), data.Rank(), playerID, isThrowed);
}

}  // namespace CorvatApp::Harvest
