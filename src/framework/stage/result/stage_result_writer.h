#pragma once
// The close of one play: the helper energy it earned, the stage result written
// into the progress (which saves the slot), the shipment and fever counts kept
// for the result screen, and the achievements for cleared stages and stars.
// StageResultWriter holds the rules over the repositories it is given;
// GameResultWriter runs them when the play's mode turns to Result and then
// adds the result scene over the stage.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/content/describe.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"

namespace CorvatApp {
class AchievementService;
class GameDataRepository;
class SimpleSceneLoader;
}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class GameData;
class GameDataSproutlingEffectData;

class StageResultWriter {
 public:
  // What the play is filed under: its 1-based stage number and the number of
  // players assigned when it ended.
  struct Play {
    int stageIndex = 0;
    int playerNum = 1;
  };

  // The base point, then one star point per star.
  static std::vector<std::int32_t> EnergyPoints(const GameDataSproutlingEffectData& helperData, int starCount);

  // Energy, stage result, shipment and fever counts, then the achievement
  // check when a service is given.
  static void Write(const GameData& gameData, Play play, const GameDataSproutlingEffectData& helperData,
                    GameDataRepository& repository, AchievementService* achievements);

  // Each clear-count achievement is tried only when the one before it held;
  // the star total is tried in every case. Nothing is unlocked twice.
  static void UnlockAchievementProc(GameDataRepository& repository, AchievementService& achievements);
};

class GameResultWriter : public engine::Component {
 public:
  const GameDataSproutlingEffectData* helperData = nullptr;
  engine::Ref<SimpleSceneLoader> resultSceneLoader;

  // Once per stage scene: forgets the last result and writes the next one
  // each time the mode changes to Result.
  void Initialize(GameData& gameData);
  // The Result step itself; the result scene is added last.
  void ResultProc();
  void UnlockAchievementProc();

  // Where the number of assigned players comes from; without one, the player
  // assigner's count, and without an assigner the game data's player count.
  void SetPlayerCountSource(std::function<int()> source) { playerCount = std::move(source); }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<GameResultWriter>& d);

 private:
  GameData* gameData = nullptr;
  std::function<int()> playerCount;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
