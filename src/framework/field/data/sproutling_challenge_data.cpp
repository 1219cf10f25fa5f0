/*
 * Normalises the challenge size weights, either filling the list out to every size or stripping it
 * to those with a chance, and bounds the lot probability.
 */
#include "framework/field/data/sproutling_challenge_data.h"

#include <algorithm>

namespace CorvatApp::Harvest {

SproutlingChallengeData SproutlingChallengeData::CopyWithAllSizes(const SproutlingChallengeData& src) {
  SproutlingChallengeData c = src;
  c.sizeDataList.clear();
  for (int size = ChallengeSizeMin; size <= ChallengeSizeMax; ++size)
    c.sizeDataList.push_back(SizeData{size, 0});
  // An entry for size 4 lands at index 2; if a size occurs twice, the later entry wins.
  for (const auto& e : src.sizeDataList) {
    // Sizes outside 2 to 5 have no place in the list.
    if (e.size >= ChallengeSizeMin && e.size <= ChallengeSizeMax) c.sizeDataList[e.size - ChallengeSizeMin] = e;
  }
  return c;
}

void SproutlingChallengeData::RemoveZeroRateSize() {
  // Negative and NaN rates go too. Afterwards index size - 2 no longer holds.
  std::erase_if(sizeDataList, [](const SizeData& e) { return !(e.rate > 0); });
}

void SproutlingChallengeData::SetChallengeLotProbability(float value) {
  challengeLotProbability = std::clamp(value, 0.0f, LotProbabilityDenominator);
}

}  // namespace CorvatApp::Harvest
