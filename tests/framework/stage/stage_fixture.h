#pragma once
// A stage with orders made in code, the game data of one play on it, and a
// recorder that keeps what the rules report to the progress and achievements.
// StagePlay runs such a play with a score updater, as the stage presenter does.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/field/data/stage_data.h"
#include "framework/stage/game_data.h"
#include "framework/stage/orders/order_list_data.h"
#include "framework/stage/score/game_score_updater.h"
#include "framework/stage/stage_records.h"
#include "framework/stage/tuning/game_data_score_data.h"
#include "support/asset_book.h"
#include "support/engine_fixture.h"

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
class Book : public testing_support::AssetBook {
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

// One play of a stage whose only order wants tomatoes, on an object "Stage".
// The fixture adds its controllers and the score updater in its own order
// (hooks run in creation order) and names the controllers' set-up to Start.
class StagePlay : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    stageObject = &engine::SceneObject::Create("Stage");
  }
  GameScoreUpdater& AddScorer() {
    scorer = &stageObject->AddComponent<GameScoreUpdater>();
    scorer->scoreData = &scoreData;
    scorer->scoreUnitData = &units;
    return *scorer;
  }
  // Sets up the game data with the first deck dealt, then `controllers`, then
  // the score, and starts playing.
  template <class F>
  void Start(F&& controllers, HelperSproutlingEffectFlag flags = HelperSproutlingEffectFlag::None) {
    game.SetUp(stage, 1);
    game.SetSproutlingEffectFlags(flags);
    game.Order().GameOrder().ChangeDeck(1);
    for (int i = 0; i < game.Order().GameOrder().VisibleCount(); ++i)
      game.Order().GameOrder().SetNextOrder(i);
    controllers();
    scorer->SetUp(game);
    game.SetGameMode(GameMode::Playing);
  }

  Book book;
  const FieldItemTypeData* tomato = book.Kind(ItemType::Crop);
  const FieldItemData* tomatoItem = book.Item(tomato);
  OrderListData& orders = book.Orders({{tomato, 1000}});
  GameDataScoreData scoreData;
  GameDataScoreUnitData units;
  StageData stage;
  GameData game;
  engine::SceneObject* stageObject = nullptr;
  GameScoreUpdater* scorer = nullptr;
  Recorder records;
};

}  // namespace stage_test
