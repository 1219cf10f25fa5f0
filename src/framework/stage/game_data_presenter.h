#pragma once
// The component that owns a stage scene's GameData and fills it for each play.

#include <memory>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {

class GameDataSproutlingEffectData;
class StageData;

// Owns the stage's GameData and fills it for each play.
class GameDataPresenter : public engine::Component {
 public:
  // Once per stage scene.
  void Initialize();
  // Every play: the model's set-up, Wait, the pause presenter, the helper
  // effects and the limit time.
  void SetUp(const StageData& stageData, int playerCount, HelperSproutlingEffectFlag flags);
  // The play starts with the stage's own time; the helper intro counts the
  // time left up to the limit with the TimerPlus bonus.
  void SetLimitTime(const StageData& stageData, HelperSproutlingEffectFlag flags);

  Harvest::GameData* GameData() const { return gameData.get(); }

  const GameDataSproutlingEffectData* sproutlingEffectData = nullptr;
  engine::Ref<engine::Component> pauseEventPresenter;

  static void Describe(engine::Describer<GameDataPresenter>& d);

 private:
  std::unique_ptr<Harvest::GameData> gameData;
};

}  // namespace CorvatApp::Harvest
