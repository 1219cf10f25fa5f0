#pragma once
// A stage's helper-creature challenge settings: whether it is a challenge
// stage, which block sizes the challenges ask for and how often they come.

#include <vector>

#include "engine/content/describe.h"

namespace CorvatApp::Harvest {

class SproutlingChallengeData {
 public:
  static constexpr float ChallengeWaitDuration = 1.5f;
  static constexpr int ChallengeSizeMin = 2;
  static constexpr int ChallengeSizeMax = 5;
  static constexpr float LotProbabilityDenominator = 100;

  struct SizeData {
    int size = ChallengeSizeMin;
    float rate = 0;

    static void Describe(engine::Describer<SizeData>& d) {
      d.Field("size", &SizeData::size);
      d.Field("rate", &SizeData::rate);
    }
  };

  // A copy whose size list has one entry per size 2 to 5, at index size - 2,
  // each taken from src where src has it and rate 0 otherwise.
  static SproutlingChallengeData CopyWithAllSizes(const SproutlingChallengeData& src);

  void RemoveZeroRateSize();

  bool IsChallengeMode() const { return isChallengeMode; }
  const std::vector<SizeData>& SizeDataList() const { return sizeDataList; }
  int ChallengeCountMax() const { return challengeCountMax; }
  float ChallengeOrderDuration() const { return challengeOrderDuration; }
  float ChallengeLotInterval() const { return challengeLotInterval; }
  float ChallengeLotProbability() const { return challengeLotProbability; }
  void SetChallengeLotProbability(float value);

  bool isChallengeMode = false;
  std::vector<SizeData> sizeDataList;
  int challengeCountMax = 100;
  float challengeOrderDuration = 30;
  float challengeLotInterval = 30;
  float challengeLotProbability = 50;

  static void Describe(engine::Describer<SproutlingChallengeData>& d) {
    d.Field("isChallengeMode", &SproutlingChallengeData::isChallengeMode);
    d.Field("sizeDataList", &SproutlingChallengeData::sizeDataList);
    d.Field("challengeCountMax", &SproutlingChallengeData::challengeCountMax);
    d.Field("challengeOrderDuration", &SproutlingChallengeData::challengeOrderDuration);
    d.Field("challengeLotInterval", &SproutlingChallengeData::challengeLotInterval);
    d.Field("challengeLotProbability", &SproutlingChallengeData::challengeLotProbability);
  }
};

}  // namespace CorvatApp::Harvest
