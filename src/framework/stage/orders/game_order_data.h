#pragma once
// The orders of one play: each dealt order with its delivered and booked
// counts, the deck it is dealt from, the visible slots, and the tally of
// shipped orders by kind.

#include <memory>
#include <vector>

#include "engine/rx/subject.h"
#include "framework/stage/orders/harvest_item_data.h"
#include "framework/stage/orders/order_list_data.h"

namespace CorvatApp::Harvest {

class GameOrderData : public OrderData {
 public:
  // Flags of the results applied to an order.
  enum class Result : std::int32_t { Default = 0, OneShot = 1, Over = 2 };

  // The asked count is scaled by the multiplier and floored.
  GameOrderData(const OrderData& order, float multiplier);

  // Delivery: the result's flags, then the item's count.
  void ApplyHarvestItemData(const std::shared_ptr<HarvestItemData>& item);
  void SetHarvestResultType(HarvestResultType type);
  void ClearTemporaryResultFlag() { TemporaryOrderResult = Result::Default; }

  bool IsCompleted() const { return current >= count; }
  bool IsHarvestFinished() const { return current >= preCount; }
  bool CanFinish() const { return !IsAccept && current >= count && current >= preCount; }

  int index = 0;
  // Items delivered.
  int current = 0;
  // Items booked: delivered plus in flight.
  int preCount = 0;
  // Items booked by the pre-harvest batch being processed.
  int temporaryCount = 0;
  // Seconds since the order became complete.
  float elapsedTime = 0;
  bool IsAccept = true;
  Result TemporaryOrderResult = Result::Default;
  Result FinallyOrderResult = Result::Default;
  std::shared_ptr<HarvestItemData> JustAppliedHarvestData;
};

constexpr GameOrderData::Result operator|(GameOrderData::Result a, GameOrderData::Result b) {
  return static_cast<GameOrderData::Result>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(GameOrderData::Result set, GameOrderData::Result flag) {
  return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

using GameOrderPtr = std::shared_ptr<GameOrderData>;

// The orders in the visible slots; a slot is empty until it is dealt.
struct GameOrderSet {
  std::vector<GameOrderPtr> orders;
};

class GameOrderDeck {
 public:
  explicit GameOrderDeck(const OrderListData* orderListData) : orderListData(orderListData) {}

  // Starts the rank's deck from its first order.
  void ChangeDeck(int rank);
  // The order at the deck's position, which then moves on and wraps round.
  // Null when no set with orders is chosen.
  GameOrderPtr GetNextOrder();
  const OrderData* GetNextOrderData() const;
  void SetMultiplier(float multiplier) { orderMultiplier = multiplier; }
  float OrderMultiplier() const { return orderMultiplier; }

 private:
  float orderMultiplier = 1;
  const OrderListData* orderListData = nullptr;
  const OrderSet* currentSet = nullptr;
  std::size_t idx = 0;
};

class ShipmentOrderRepository {
 public:
  static constexpr int OrderCountMax = 9999;

  void AddFinishOrder(const GameOrderData& data);

  int PlantOrderCount() const { return plantOrderCount; }
  int FishOrderCount() const { return fishOrderCount; }
  int AnimalOrderCount() const { return animalOrderCount; }
  void SetPlantOrderCount(int v) { plantOrderCount = v; }
  void SetFishOrderCount(int v) { fishOrderCount = v; }
  void SetAnimalOrderCount(int v) { animalOrderCount = v; }
  engine::rx::Observable<ItemType> OnOrderFinished() const { return onOrderFinished.AsObservable(); }

 private:
  engine::rx::Subject<ItemType> onOrderFinished;
  int plantOrderCount = 0;
  int fishOrderCount = 0;
  int animalOrderCount = 0;
};

class GameOrderListData {
 public:
  static constexpr int ChallengeVisibleOrderCount = 1;

  GameOrderListData(const OrderListData* data, bool isChallengeMode);
  GameOrderListData(const GameOrderListData&) = delete;
  GameOrderListData& operator=(const GameOrderListData&) = delete;

  void ChangeDeck(int rank) { orderDeck.ChangeDeck(rank); }
  // Deals the deck's next order into the slot and announces the slot.
  void SetNextOrder(int index);
  // Ships the slot's order and deals the next one into it.
  void FinishOrder(int index);
  // The first visible order of exactly this kind that takes bookings.
  GameOrderPtr GetOrderData(const FieldItemTypeData* typeData) const;
  // The slot of a visible order; -1 when it is not visible.
  int GetOrderIndex(const GameOrderData* order) const;
  void SetMultiplier(float multiplier) { orderDeck.SetMultiplier(multiplier); }

  int VisibleCount() const { return visibleCount; }
  ShipmentOrderRepository& ShipmentOrder() { return shipmentOrder; }
  const ShipmentOrderRepository& ShipmentOrder() const { return shipmentOrder; }
  GameOrderSet& CurrentOrder() { return currentOrder; }
  const GameOrderSet& CurrentOrder() const { return currentOrder; }
  GameOrderDeck& Deck() { return orderDeck; }
  engine::rx::Observable<int> OnChangeOrder() const { return onChangeOrder.AsObservable(); }

 private:
  GameOrderDeck orderDeck;
  int visibleCount = 0;
  ShipmentOrderRepository shipmentOrder;
  GameOrderSet currentOrder;
  engine::rx::Subject<int> onChangeOrder;
};

class OrderTypeSelecter {
 public:
  // The kinds of that item type that the rank's deck asks for, in deck order
  // and each once; when it asks for none, those of the other decks.
  static void GetEqualTypeOrder(const OrderListData& orderData, int rank, ItemType itemType,
                                std::vector<const FieldItemTypeData*>& list);
};

}  // namespace CorvatApp::Harvest
