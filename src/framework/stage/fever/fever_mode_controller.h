#pragma once
// Applies the fever rules: delivered blocks fill the gauge while the play runs
// and fever is off; a full gauge starts fever at once, within the delivery of
// the block that filled it; the fever time runs down while the play runs.

#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "framework/stage/orders/harvest_item_data.h"

namespace CorvatApp::Harvest {

class FeverModeData;
class GameData;
class GameDataFeverData;
class GameDataSproutlingEffectData;

class FeverModeController : public engine::Component {
 public:
  // Every play.
  void SetUp(GameData& gameData);

  float ConvertToFeverPoint(const GameData& gameData, const HarvestItemData& item) const;
  // The fixed points per item of a special item, if the block's item is one.
  bool IsSpecialItem(const HarvestItemData& item, float& point) const;
  void AddFeverPoint(FeverModeData& feverData, float addPoint) const;
  void CheckFeverPoint(FeverModeData& feverData, GameData& gameData) const;
  void UnlockAchievementProc(const FeverModeData& feverData, const GameData& gameData) const;
  // One frame of fever: the time runs down and fever ends at 0.
  static void CountDown(FeverModeData& feverData, float deltaTime);

  const GameDataSproutlingEffectData* sproutlingEffectData = nullptr;
  const GameDataFeverData* feverData = nullptr;

  static void Describe(engine::Describer<FeverModeController>& d);

 private:
  const GameDataFeverData& Fever() const;
  const GameDataSproutlingEffectData& Effect() const;

  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
