#pragma once
// A stage with orders made in code, the game data of one play on it, and a
// recorder that keeps what the rules report to the progress and achievements.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/field/data/stage_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/stage_records.h"

namespace stage_test {

using namespace CorvatApp::Harvest;
using CorvatApp::HelperSproutlingEffectFlag;

class Recorder : public StageRecorder {
 public:
  Recorder() { previous_ = Install(this); }
  ~Recorder() override { Install(previous_); }

  void AddHarvestData(TypeDataID id) override { harvested.push_back(id); }
  bool IsAllHarvestItemFlag() const override { return allHarvested; }
  void AddFeverCount() override { ++feverCount; }
  int GameFeverCount() const override { return feverCount; }
  bool IsUnlocked(StageAchievement id) const override { return unlocked.count(id) > 0; }
  void Unlock(StageAchievement id, int playerID) override {
    unlocked.insert(id);
    unlockedBy.push_back({id, playerID});
  }
  void PlayOneShotSE(const char* clip) override { sounds.emplace_back(clip); }

  std::vector<TypeDataID> harvested;
  bool allHarvested = false;
  int feverCount = 0;
  std::set<StageAchievement> unlocked;
  std::vector<std::pair<StageAchievement, int>> unlockedBy;
  std::vector<std::string> sounds;

 private:
  StageRecorder* previous_ = nullptr;
};

// Owns the kinds, items and order lists a test makes.
class Book {
 public:
  const FieldItemTypeData* Kind(ItemType type, TypeDataID id = TypeDataID::Unidentified) {
    auto& k = Make<FieldItemTypeData>();
    k.itemType = type;
    k.id = id;
    return &k;
  }
  const FieldItemData* Item(const FieldItemTypeData* kind) {
    auto& i = Make<FieldItemData>();
    i.typeData = kind;
    return &i;
  }
  // Decks for ranks 1 to 3; a rank left out gets the first deck's orders.
  OrderListData& Orders(std::vector<OrderData> rank1, std::vector<OrderData> rank2 = {},
                        std::vector<OrderData> rank3 = {}, int visible = 3) {
    auto& o = Make<OrderListData>();
    o.visibleOrder = visible;
    o.orderSetList = {OrderSet{1, rank1}, OrderSet{2, rank2.empty() ? rank1 : rank2},
                      OrderSet{3, rank3.empty() ? rank1 : rank3}};
    return o;
  }

 private:
  template <class T>
  T& Make() {
    auto p = std::make_unique<T>();
    T& ref = *p;
    owned_.push_back(std::move(p));
    return ref;
  }
  std::deque<std::unique_ptr<engine::DataAsset>> owned_;
};

inline StageData MakeStage(const OrderListData& orders, std::array<int, 3> borders = {1000, 2000, 3000}) {
  StageData s;
  s.orderListData = &orders;
  s.borderScore = borders;
  return s;
}

inline HarvestItemPtr Block(const FieldItemData* item, int rank, int playerID = 0) {
  return std::make_shared<HarvestItemData>(item, rank, playerID, true);
}

// Books a batch of blocks and delivers them at once.
inline HarvestBatch Harvest(GameOrderHolder& orders, HarvestBatch batch) {
  orders.PreHarvestProc(batch);
  for (const auto& b : batch)
    orders.SetHarvestData(b);
  return batch;
}

inline HarvestResultType TypeOf(const HarvestItemPtr& item) {
  return item->resultData->resultType;
}

}  // namespace stage_test
