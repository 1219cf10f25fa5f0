#pragma once
// The weighted draws of the hazard spawners: a boar's or a lava flow's size
// from the stage's size weights, and the number of boars in a wave from the
// frequency weights.

#include <span>

#include "framework/field/data/boar_pattern_data.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace CorvatApp::Harvest {

class FieldGimmickCalculater {
 public:
  FieldGimmickCalculater() = default;

  static int GetSpawnSize(std::span<const GameDataGimmickDataBase::SpawnRate> array);
  static int GetSpawnSize(std::span<const BoarPatternData::SpawnRate> array);
  static int GetBoarSpawnCount(std::span<const BoarPatternData::BoarFrequency> array);

  // The entry that a draw r in [0, sum of weights] falls in: the first whose
  // [a, a + rate) holds r, walking in table order, the last when none does. A
  // weight of zero is never drawn unless it is last. Needs one entry at least.
  template <class Entry>
  static const Entry& Pick(std::span<const Entry> array, float r) {
    float a = 0;
    for (const Entry& e : array) {
      const float b = a + e.rate;
      if (a <= r && r < b) return e;
      a = b;
    }
    return array.back();
  }

 private:
  template <class Entry>
  static const Entry& Draw(std::span<const Entry> array);
};

}  // namespace CorvatApp::Harvest
