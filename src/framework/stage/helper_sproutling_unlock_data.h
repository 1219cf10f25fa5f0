#pragma once
// Which helper effect each stage unlocks when it is cleared, and what the
// result screen's information dialog shows for a newly unlocked effect.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp {

class HelperSproutlingUnlockData : public engine::DataAsset {
 public:
  struct UnlockData {
    int stageIndex = 0;  // 1-based
    HelperSproutlingEffectFlag unlockEffect = HelperSproutlingEffectFlag::None;

    static void Describe(engine::Describer<UnlockData>& d) {
      d.Field("stageIndex", &UnlockData::stageIndex);
      d.Field("unlockEffect", &UnlockData::unlockEffect);
    }
  };
  std::vector<UnlockData> unlockDataList;

  const std::vector<UnlockData>& UnlockDataList() const { return unlockDataList; }

  static void Describe(engine::Describer<HelperSproutlingUnlockData>& d) {
    d.Field("unlockDataList", &HelperSproutlingUnlockData::unlockDataList);
  }
};

}  // namespace CorvatApp
