#pragma once
// A named set of player-count factors that stage files share instead of
// writing the six numbers into each stage.

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/data/game_data_multiplier_data.h"

namespace CorvatApp::Harvest {

class GameDataMultiplierTable : public engine::DataAsset {
 public:
  GameDataMultiplierData multiplierData;

  const GameDataMultiplierData& MultiplierData() const { return multiplierData; }

  static void Describe(engine::Describer<GameDataMultiplierTable>& d) {
    d.Field("multiplierData", &GameDataMultiplierTable::multiplierData);
  }
};

}  // namespace CorvatApp::Harvest
