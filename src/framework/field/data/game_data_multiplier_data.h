/*
 * Holds a stage's six scaling factors, three for orders and three for scores, and picks one by
 * player count. The values come from the described fields or the setters, and both lookups read
 * them at call time, so a change counts from the next call.
 */
#pragma once
// Order and score factors by player count, carried inside a stage's data.
// Order counts are scaled by the first, score borders by the second.

#include "engine/content/describe.h"

namespace CorvatApp::Harvest {

class GameDataMultiplierData {
 public:
  // 1 for one player; counts outside 1 to 4 log and give 1.
  float GetOrderMultiplier(int playerCount) const;
  // Follows the same rules for one player and for unsupported counts as the order lookup.
  float GetScoreMultiplier(int playerCount) const;

  float TwoPlayerOrderMultiplier() const { return twoPlayerOrderMultiplier; }
  float ThreePlayerOrderMultiplier() const { return threePlayerOrderMultiplier; }
  float FourPlayerOrderMultiplier() const { return fourPlayerOrderMultiplier; }
  float TwoPlayerScoreMultiplier() const { return twoPlayerScoreMultiplier; }
  float ThreePlayerScoreMultiplier() const { return threePlayerScoreMultiplier; }
  // This getter and its setter write MultiPlier with a capital P, so a search for the other
  // spelling misses them.
  float FourPlayerScoreMultiPlier() const { return fourPlayerScoreMultiplier; }
  // The setters store the value as given, without a range check, and the lookups return it
  // unchanged.
  void SetTwoPlayerOrderMultiplier(float v) { twoPlayerOrderMultiplier = v; }
  void SetThreePlayerOrderMultiplier(float v) { threePlayerOrderMultiplier = v; }
  void SetFourPlayerOrderMultiplier(float v) { fourPlayerOrderMultiplier = v; }
  void SetTwoPlayerScoreMultiplier(float v) { twoPlayerScoreMultiplier = v; }
  void SetThreePlayerScoreMultiplier(float v) { threePlayerScoreMultiplier = v; }
  void SetFourPlayerScoreMultiPlier(float v) { fourPlayerScoreMultiplier = v; }

  // Each default equals its player count, so scaling is linear until changed: 10 becomes 40 for
  // four players.
  float twoPlayerOrderMultiplier = 2;
  float threePlayerOrderMultiplier = 3;
  float fourPlayerOrderMultiplier = 4;
  float twoPlayerScoreMultiplier = 2;
  float threePlayerScoreMultiplier = 3;
  float fourPlayerScoreMultiplier = 4;

  // The keys are plain strings, so renaming a member does not rename its key.
  static void Describe(engine::Describer<GameDataMultiplierData>& d) {
    d.Field("twoPlayerOrderMultiplier", &GameDataMultiplierData::twoPlayerOrderMultiplier);
    d.Field("threePlayerOrderMultiplier", &GameDataMultiplierData::threePlayerOrderMultiplier);
    d.Field("fourPlayerOrderMultiplier", &GameDataMultiplierData::fourPlayerOrderMultiplier);
    d.Field("twoPlayerScoreMultiplier", &GameDataMultiplierData::twoPlayerScoreMultiplier);
    d.Field("threePlayerScoreMultiplier", &GameDataMultiplierData::threePlayerScoreMultiplier);
    d.Field("fourPlayerScoreMultiplier", &GameDataMultiplierData::fourPlayerScoreMultiplier);
  }
};

}  // namespace CorvatApp::Harvest
