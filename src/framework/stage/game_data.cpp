/*
 * Sets up score, orders and fever for a play; the orders receive feverData before its own SetUp
 * has run.
 */
#include "framework/stage/game_data.h"

#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

void GameData::SetUp(const StageData& stageData, int count) {
  isChallengeMode = stageData.IsChallengeMode();
  score.SetUp(stageData, count);
  order.SetUp(stageData, feverData, count);
  feverData.SetUp();
  playerCount = count;
}

}  // namespace CorvatApp::Harvest
