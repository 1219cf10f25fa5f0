/*
 * Deals orders from a rank's deck into the visible slots, counts deliveries into them and tallies
 * those that ship. ChangeDeck picks the set, SetNextOrder copies its next entry into a slot, and
 * FinishOrder tallies that slot before refilling it. An order is shared by pointer, so a harvest
 * in flight can still refer to it after its slot has changed.
 */
#include "framework/stage/orders/game_order_data.h"

#include <algorithm>
#include <cmath>

namespace CorvatApp::Harvest {

namespace {
// The result's order flags: OneShot 1, Over 2, OneShotOver both.
GameOrderData::Result FlagsOf(HarvestResultType type) {
  switch (type) {
    case HarvestResultType::OneShot: return GameOrderData::Result::OneShot;
    case HarvestResultType::Over: return GameOrderData::Result::Over;
    case HarvestResultType::OneShotOver: return GameOrderData::Result::OneShot | GameOrderData::Result::Over;
    default: return GameOrderData::Result::Default;
  }
}
}  // namespace

GameOrderData::GameOrderData(const OrderData& order, float multiplier) : OrderData(order) {
  // Rounds down: 5 asked at a multiplier of 1.5 gives 7.5, stored as 7.
  count = static_cast<int>(std::floor(static_cast<float>(order.count) * multiplier));
}

void GameOrderData::SetHarvestResultType(HarvestResultType type) {
  TemporaryOrderResult = TemporaryOrderResult | FlagsOf(type);
}

void GameOrderData::ApplyHarvestItemData(const std::shared_ptr<HarvestItemData>& item) {
  const HarvestResultData* result = item->resultData.get();
  if (result) SetHarvestResultType(result->resultType);
  // The temporary flags can be cleared between deliveries, while the final ones only gather, so
  // the shipment sound can reflect the whole life of the order. A missing result adds no count.
  FinallyOrderResult = FinallyOrderResult | TemporaryOrderResult;
  JustAppliedHarvestData = item;
  if (result) current += result->harvestCount;
}

void GameOrderDeck::ChangeDeck(int rank) {
  idx = 0;
  // Borrowed from the order list, which must outlive the deck. Orders already dealt are copies and
  // stay unchanged by a new deck.
  currentSet = orderListData ? orderListData->GetOrderSet(rank) : nullptr;
}

GameOrderPtr GameOrderDeck::GetNextOrder() {
  const OrderData* order = GetNextOrderData();
  if (!order) return nullptr;
  // With three orders the positions run 0, 1, 2, 0. The multiplier is read at dealing, so a change
  // reaches later orders only.
  idx = (idx + 1) % currentSet->orders.size();
  return std::make_shared<GameOrderData>(*order, orderMultiplier);
}

const OrderData* GameOrderDeck::GetNextOrderData() const {
  if (!currentSet || currentSet->orders.empty()) return nullptr;
  return &currentSet->orders[idx % currentSet->orders.size()];
}

void ShipmentOrderRepository::AddFinishOrder(const GameOrderData& data) {
  const ItemType type = data.item ? data.item->itemType : ItemType::None;
  auto bump = [](int& n) { n = std::min(n + 1, OrderCountMax); };
  switch (type) {
    case ItemType::FishTank: bump(fishOrderCount); break;
    case ItemType::AnimalSpawned: bump(animalOrderCount); break;
    case ItemType::Crop: bump(plantOrderCount); break;
    default: break;
  }
  // Announced for kinds outside the three tallies too, and also once a tally has stopped at its
  // maximum.
  onOrderFinished.OnNext(type);
}

GameOrderListData::GameOrderListData(const OrderListData* data, bool isChallengeMode)
    : orderDeck(data), visibleCount(isChallengeMode ? ChallengeVisibleOrderCount : (data ? data->visibleOrder : 0)) {
  // A negative count would turn into a huge size in the unsigned cast below.
  visibleCount = std::max(visibleCount, 0);
  currentOrder.orders.resize(static_cast<std::size_t>(visibleCount));
}

void GameOrderListData::SetNextOrder(int index) {
  if (index < 0 || index >= visibleCount) return;
  GameOrderPtr order = orderDeck.GetNextOrder();
  if (order) order->index = index;
  // Without a deck to deal from, this empties the slot; the change is announced all the same.
  currentOrder.orders[static_cast<std::size_t>(index)] = std::move(order);
  onChangeOrder.OnNext(index);
}

void GameOrderListData::FinishOrder(int index) {
  if (index < 0 || index >= visibleCount) return;
  // Tallied before SetNextOrder replaces the pointer. An empty slot adds nothing but is still
  // dealt to.
  if (const auto& order = currentOrder.orders[static_cast<std::size_t>(index)]) shipmentOrder.AddFinishOrder(*order);
  SetNextOrder(index);
}

GameOrderPtr GameOrderListData::GetOrderData(const FieldItemTypeData* typeData) const {
  for (const auto& order : currentOrder.orders) {
    // Two slots may ask for the same kind; once the first stops accepting, bookings pass to the
    // second.
    if (typeData && order && order->item == typeData && order->IsAccept) return order;
  }
  return nullptr;
}

int GameOrderListData::GetOrderIndex(const GameOrderData* order) const {
  for (std::size_t i = 0; i < currentOrder.orders.size(); ++i) {
    if (order && currentOrder.orders[i].get() == order) return static_cast<int>(i);
  }
  return -1;
}

void OrderTypeSelecter::GetEqualTypeOrder(const OrderListData& orderData, int rank, ItemType itemType,
                                          std::vector<const FieldItemTypeData*>& list) {
  list.clear();
  auto gather = [&](const OrderSet& set) {
    for (const auto& o : set.orders) {
      if (o.item && o.item->itemType == itemType && std::find(list.begin(), list.end(), o.item) == list.end())
        list.push_back(o.item);
    }
  };
  if (const OrderSet* set = orderData.GetOrderSet(rank)) gather(*set);
  // The other decks are searched only when the rank's own deck, or its absence, yielded no kind.
  if (!list.empty()) return;
  for (const auto& set : orderData.orderSetList) {
    if (set.rank != rank) gather(set);
  }
}

}  // namespace CorvatApp::Harvest
