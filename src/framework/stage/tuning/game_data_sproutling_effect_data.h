#pragma once
// Helper-effect tuning: what each effect adds, the energy they earn and cost,
// and which presentation stands for each effect.

#include <array>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/save/save_flags.h"
#include "framework/save/save_records.h"

namespace CorvatApp {

// Authored by name; a combined set is written as its number.
constexpr auto EnumNames(HelperSproutlingEffectFlag) {
  using E = engine::EnumName<HelperSproutlingEffectFlag>;
  using F = HelperSproutlingEffectFlag;
  return std::array{E{"None", F::None}, E{"TimerPlus", F::TimerPlus}, E{"PowerPlus", F::PowerPlus},
                    E{"GoddessBless", F::GoddessBless}};
}

}  // namespace CorvatApp

namespace CorvatApp::Harvest {

class GameDataSproutlingEffectData : public engine::DataAsset {
 public:
  // The limits the saved record keeps its energy within.
  static constexpr int EnergyCountMax = GameSaveData::EnergyCountMax;
  static constexpr int EnergyPointMax = GameSaveData::EnergyPointMax;

  struct EffectConsumptionData {
    HelperSproutlingEffectFlag effect = HelperSproutlingEffectFlag::None;
    int consumption = 0;

    static void Describe(engine::Describer<EffectConsumptionData>& d) {
      d.Field("effect", &EffectConsumptionData::effect);
      d.Field("consumption", &EffectConsumptionData::consumption);
    }
  };

  int additionalTime = 30;
  float additionalGaugeRate = 1.2f;
  int baseAdditionalPoint = 10;
  int starAdditionalPoint = 10;
  std::vector<EffectConsumptionData> consumptionDataList;

  int AdditionalTime() const { return additionalTime; }
  float AdditionalGaugeRate() const { return additionalGaugeRate; }
  int BaseAdditionalPoint() const { return baseAdditionalPoint; }
  int StarAdditionalPoint() const { return starAdditionalPoint; }

  // The cost of the entry for exactly this flag set; 0 when there is none.
  int GetEffectConsumption(HelperSproutlingEffectFlag flag) const;
  bool CanUseEffect(HelperSproutlingEffectFlag flag, int energyCount) const {
    return energyCount >= GetEffectConsumption(flag);
  }

  static void Describe(engine::Describer<GameDataSproutlingEffectData>& d) {
    d.Field("additionalTime", &GameDataSproutlingEffectData::additionalTime);
    d.Field("additionalGaugeRate", &GameDataSproutlingEffectData::additionalGaugeRate);
    d.Field("baseAdditionalPoint", &GameDataSproutlingEffectData::baseAdditionalPoint);
    d.Field("starAdditionalPoint", &GameDataSproutlingEffectData::starAdditionalPoint);
    d.Field("consumptionDataList", &GameDataSproutlingEffectData::consumptionDataList);
  }
};

// One helper effect and the creatures' presentation of it.
class GameDataHelperSproutlingData : public engine::DataAsset {
 public:
  HelperSproutlingEffectFlag flag = HelperSproutlingEffectFlag::None;
  const engine::ObjectTemplate* effectSetPrefab = nullptr;

  HelperSproutlingEffectFlag HelperFlag() const { return flag; }
  const engine::ObjectTemplate* EffectSetPrefab() const { return effectSetPrefab; }

  static void Describe(engine::Describer<GameDataHelperSproutlingData>& d) {
    d.Field("flag", &GameDataHelperSproutlingData::flag);
    d.Field("effectSetPrefab", &GameDataHelperSproutlingData::effectSetPrefab);
  }
};

}  // namespace CorvatApp::Harvest
