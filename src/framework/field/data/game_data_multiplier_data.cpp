/*
 * Looks up order and score factors through one shared switch, so both treat a single player and
 * unsupported counts alike.
 */
#include "framework/field/data/game_data_multiplier_data.h"

#include "engine/core/log.h"

namespace CorvatApp::Harvest {

namespace {
// One player has no stored factor, so 1 is fixed here. With the default order factors, three
// players give 3, while five log a warning and give 1.
float ByPlayerCount(int playerCount, float two, float three, float four) {
  switch (playerCount) {
    case 1: return 1;
    case 2: return two;
    case 3: return three;
    case 4: return four;
    default: engine::Log::Warning("Not found multiplier. PlayerCount: {}", playerCount); return 1;
  }
}
}  // namespace

float GameDataMultiplierData::GetOrderMultiplier(int playerCount) const {
  return ByPlayerCount(playerCount, twoPlayerOrderMultiplier, threePlayerOrderMultiplier, fourPlayerOrderMultiplier);
}

float GameDataMultiplierData::GetScoreMultiplier(int playerCount) const {
  return ByPlayerCount(playerCount, twoPlayerScoreMultiplier, threePlayerScoreMultiplier, fourPlayerScoreMultiplier);
}

}  // namespace CorvatApp::Harvest
