#pragma once
// The close of one play: the helper energy it earned, the stage result written
// into the progress (which saves the slot), the shipment and fever counts kept
// for the result screen, and the achievements for cleared stages and stars.
// StageResultWriter holds the rules over the repositories it is given; the
// stage's sequencer runs them when the play's mode turns to Result.

#include <cstdint>
#include <vector>

namespace CorvatApp {
class AchievementService;
class GameDataRepository;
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

}  // namespace CorvatApp::Harvest
