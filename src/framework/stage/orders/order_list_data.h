#pragma once
// A stage's authored orders: one deck per star rank, dealt in order, and the
// number of order slots shown at once.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/items/field_item_type_data.h"

namespace CorvatApp::Harvest {

// Deliver `count` items of one kind.
class OrderData {
 public:
  OrderData() = default;
  OrderData(const FieldItemTypeData* item, int count) : item(item), count(count) {}

  const FieldItemTypeData* item = nullptr;
  int count = 0;

  const FieldItemTypeData* Item() const { return item; }
  int Count() const { return count; }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("item", &OrderData::item).Required();
    d.Field("count", &OrderData::count);
  }
};

// The deck of one star rank, in dealing order.
struct OrderSet {
  int rank = 1;
  std::vector<OrderData> orders;

  static void Describe(engine::Describer<OrderSet>& d) {
    d.Field("rank", &OrderSet::rank);
    d.Field("orders", &OrderSet::orders);
  }
};

class OrderListData : public engine::DataAsset {
 public:
  static constexpr int DeckCount = 3;

  int visibleOrder = 3;
  std::vector<OrderSet> orderSetList = std::vector<OrderSet>(DeckCount);
  // The item kinds the stage's orders use, for the result screen.
  std::vector<ItemType> orderTypeList;
  // Kept for authoring; nothing reads it while playing.
  std::vector<OrderData> orders;

  int VisibleOrder() const { return visibleOrder; }
  const std::vector<OrderSet>& OrderSetList() const { return orderSetList; }
  const std::vector<ItemType>& OrderTypeList() const { return orderTypeList; }

  // The first set of that rank; null when there is none.
  const OrderSet* GetOrderSet(int rank) const;

  static void Describe(engine::Describer<OrderListData>& d) {
    d.Field("visibleOrder", &OrderListData::visibleOrder);
    d.Field("orderSetList", &OrderListData::orderSetList);
    d.Field("orderTypeList", &OrderListData::orderTypeList);
    d.Field("orders", &OrderListData::orders);
  }
};

// The box and cover an order of each item type is shown in.
class HarvestBoxIconData : public engine::DataAsset {
 public:
  struct IconData {
    ItemType itemType = ItemType::None;
    std::string boxIcon;
    std::string coverIcon;

    static void Describe(engine::Describer<IconData>& d) {
      d.Field("itemType", &IconData::itemType);
      d.Field("boxIcon", &IconData::boxIcon);
      d.Field("coverIcon", &IconData::coverIcon);
    }
  };

  std::vector<IconData> iconDataList;

  // The first entry of that item type; null when there is none.
  const IconData* GetData(ItemType type) const;

  static void Describe(engine::Describer<HarvestBoxIconData>& d) {
    d.Field("iconDataList", &HarvestBoxIconData::iconDataList);
  }
};

}  // namespace CorvatApp::Harvest
