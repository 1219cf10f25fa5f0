/*
 * Content data that GameDataRepository::WriteStageResult searches after a stage ends with at least
 * one star, to find the key item to mark as won.
 */
#pragma once
// Which stages award key items and which stage leads to the ending.

#include <cstdint>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

class EventStageData : public engine::DataAsset {
 public:
  struct KeyItemEventStage {
    std::int32_t stageIndex = 0;    // 1-based
    std::int32_t keyItemIndex = 0;  // 1-based

    static void Describe(engine::Describer<KeyItemEventStage>& d) {
      d.Field("stageIndex", &KeyItemEventStage::stageIndex);
      d.Field("keyItemIndex", &KeyItemEventStage::keyItemIndex);
    }
  };
  // The search takes the first entry with a matching stageIndex, so a second entry for the same
  // stage has no effect.
  std::vector<KeyItemEventStage> keyItemEventStage;
  std::int32_t lastStageIndex = 0;

  static void Describe(engine::Describer<EventStageData>& d) {
    d.Field("keyItemEventStage", &EventStageData::keyItemEventStage);
    d.Field("lastStageIndex", &EventStageData::lastStageIndex);
  }
};

}  // namespace CorvatApp
