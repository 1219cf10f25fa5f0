/*
 * Draws a size or a count from a weighted table: Draw takes a random number within the sum of the
 * weights, and Pick finds the entry it falls in.
 */
#include "framework/gimmicks/spawn/field_gimmick_calculater.h"

#include <stdexcept>

#include "engine/core/random.h"

namespace CorvatApp::Harvest {

template <class Entry>
const Entry& FieldGimmickCalculater::Draw(std::span<const Entry> array) {
  if (array.empty()) throw std::invalid_argument("a weighted table needs one entry at least");
  // Summed in table order, as Pick walks it.
  float sum = 0;
  for (const Entry& e : array)
    sum += e.rate;
  // With rates 1 and 3 the sum is 4, and a draw of 2.5 falls in [1, 4), the second entry.
  return Pick(array, engine::Random::Rules().Range(0.0f, sum));
}

int FieldGimmickCalculater::GetSpawnSize(std::span<const GameDataGimmickDataBase::SpawnRate> array) {
  return Draw(array).size;
}

int FieldGimmickCalculater::GetSpawnSize(std::span<const BoarPatternData::SpawnRate> array) {
  return Draw(array).size;
}

int FieldGimmickCalculater::GetBoarSpawnCount(std::span<const BoarPatternData::BoarFrequency> array) {
  return Draw(array).count;
}

}  // namespace CorvatApp::Harvest
