#pragma once
// Turns every delivered block into points for the player who harvested it,
// by its result type, its item count and its kind's points per item; also
// prices the reward of a met challenge order.

#include <unordered_map>

#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "framework/stage/orders/harvest_item_data.h"

namespace CorvatApp::Harvest {

class GameData;
class GameDataScoreData;
class GameDataScoreUnitData;

class GameScoreUpdater : public engine::Component {
 public:
  // Every play.
  void SetUp(GameData& gameData);

  int GetScoreUnit(const FieldItemTypeData* typeData) const;
  // floor of (factor x count) x unit in single precision; Default takes the
  // plain product.
  int ConvertToScore(const HarvestItemData& item) const;
  int ConvertToChallengeScore(const FieldItemTypeData* typeData, int count) const;
  bool IsIgnoreItem(const HarvestItemData& item) const;
  // Blocks score while the play runs and while it finishes.
  static bool IsAcceptable(const GameData& gameData);

  const GameDataScoreData* scoreData = nullptr;
  const GameDataScoreUnitData* scoreUnitData = nullptr;

  static void Describe(engine::Describer<GameScoreUpdater>& d);

 private:
  const GameDataScoreData& Score() const;
  // Built once, on first use.
  void BuildScoreUnitDictionary() const;

  mutable bool dictionaryBuilt = false;
  // Looked up only, never walked.
  mutable std::unordered_map<const FieldItemTypeData*, int> scoreUnitDictionary;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
