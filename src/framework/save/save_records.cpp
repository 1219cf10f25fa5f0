/*
 * Brings save records into legal shape and works out their derived totals. The Repair methods
 * change a record in place after it was read from JSON, falling back to a default or fixed value
 * where a number is unusable. SystemSaveData::ApplyData takes in the clock's seconds, and the
 * summary's ApplyData then copies the resulting playTime, so the reverse order would give the
 * summary an outdated time.
 */
#include "framework/save/save_records.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "framework/save/play_time_clock.h"

namespace CorvatApp {

namespace {

// Keeps what the list holds and takes only the missing tail from the same positions of defaults,
// which must be at least length long. A playerAvatar of {2} becomes {2, 1, 2, 3}.
template <class T>
void FitLength(std::vector<T>& list, std::size_t length, const std::vector<T>& defaults) {
  if (list.size() > length) list.resize(length);
  for (std::size_t i = list.size(); i < length; ++i)
    list.push_back(defaults[i]);
}

void ClampAll(std::vector<std::int32_t>& list, std::int32_t lo, std::int32_t hi) {
  for (auto& v : list)
    v = std::clamp(v, lo, hi);
}

// std::clamp lets NaN through, so finiteness is tested first; an infinity also gives the fallback,
// not the nearer bound.
float FiniteIn(float v, float lo, float hi, float fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}
double FiniteIn(double v, double lo, double hi, double fallback) {
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

void GameSaveData::Repair() {
  const GameSaveData d;
  FitLength(gameProgress, MapIndexMax, d.gameProgress);
  FitLength(starCount, StageMax, d.starCount);
  FitLength(keyItemFlag, KeyItemMax, d.keyItemFlag);
  FitLength(highScore, StageMax, d.highScore);
  FitLength(playerAvatar, PlayerMax, d.playerAvatar);
  if (harvestItemFlag.size() > HarvestItemTypeCount) harvestItemFlag.resize(HarvestItemTypeCount);
  harvestItemFlag.resize(HarvestItemTypeCount, false);

  ClampAll(gameProgress, 0, StageMax);
  ClampAll(starCount, 0, 3);
  ClampAll(keyItemFlag, 0, 1);
  ClampAll(playerAvatar, 0, PlayerMax - 1);
  for (auto& h : highScore)
    for (auto& s : h.highScore)
      s = std::max(s, 0);
  // These three count from 1, so a 0 becomes 1, while the playerAvatar values above count from 0.
  selectMapIndex = std::clamp(selectMapIndex, 1, MapIndexMax);
  selectMapProgress = std::clamp(selectMapProgress, 1, StageMax);
  selectStage = std::clamp(selectStage, 1, StageMax);
  gameFeverCount = std::clamp(gameFeverCount, 0, GameFeverCountMax);
  gameStunCount = std::clamp(gameStunCount, 0, GameStunCountMax);
  sproutlingEnergyPoint = std::clamp(sproutlingEnergyPoint, 0, EnergyPointMax - 1);
  sproutlingEnergyCount = std::clamp(sproutlingEnergyCount, 0, EnergyCountMax);
}

void SystemSaveData::ApplyData(PlayTimeClock& clock) {
  const double elapsed = clock.ElapsedSeconds();
  // A negative or non-finite reading adds nothing, but the clock restarts below in either case, so
  // no seconds are counted twice.
  if (std::isfinite(elapsed) && elapsed > 0) playTime += elapsed;
  playTime = std::min(playTime, PlayTimeMax);
  clock.ResetStartTime();
}

void SystemSaveData::Repair() {
  const SystemSaveData d;
  bgmVolume = FiniteIn(bgmVolume, 0.0f, 1.0f, d.bgmVolume);
  seVolume = FiniteIn(seVolume, 0.0f, 1.0f, d.seVolume);
  playTime = FiniteIn(playTime, 0.0, PlayTimeMax, 0.0);
  // Language indexes of the locale list run from 0 to 9; -1 is the device's.
  if (languageIndex < -1 || languageIndex > 9) languageIndex = -1;
  resolutionWidth = std::clamp(resolutionWidth, 320, 16384);
  resolutionHeight = std::clamp(resolutionHeight, 240, 16384);
  qualityLevel = std::clamp(qualityLevel, 0, 3);
  vSyncCount = std::clamp(vSyncCount, 0, 4);
  textureQuality = std::clamp(textureQuality, 0, 3);
  // A clamp would let 3 or 5 through, so a value outside the four listed ones falls to 0.
  if (antiAliasing != 0 && antiAliasing != 2 && antiAliasing != 4 && antiAliasing != 8) antiAliasing = 0;
  shadowResolution = std::clamp(shadowResolution, 0, 3);
  joystickInputThresholdValue = FiniteIn(joystickInputThresholdValue, 0.0f, 1.0f, d.joystickInputThresholdValue);
}

void SummarySaveData::ApplyData(const GameSaveData& game, const SystemSaveData& system, std::int64_t nowFileTime) {
  playTime = system.playTime;
  dateTime = nowFileTime;
  // Counted afresh, so repeated calls do not add up. Stars of {3, 0, 2} give clearStage 2 and
  // totalStar 5.
  clearStage = 0;
  totalStar = 0;
  for (std::int32_t s : game.starCount) {
    if (s > 0) {
      clearStage++;
      totalStar += s;
    }
  }
  totalKeyItem = static_cast<std::int32_t>(
      std::count_if(game.keyItemFlag.begin(), game.keyItemFlag.end(), [](std::int32_t f) { return f > 0; }));
}

std::string SummarySaveData::PlayTimeToString() const {
  // Converting a non-finite or huge double to an integer is undefined, so the value is bounded
  // first. Seconds are dropped, not rounded: 3779 gives "1:02".
  const double t = FiniteIn(playTime, 0.0, SystemSaveData::PlayTimeMax, 0.0);
  const auto s = static_cast<std::int64_t>(t);
  return fmt::format("{}:{:02}", s / 3600, (s % 3600) / 60);
}

void SummarySaveData::Repair() {
  playTime = FiniteIn(playTime, 0.0, SystemSaveData::PlayTimeMax, 0.0);
  clearStage = std::clamp(clearStage, 0, GameSaveData::StageMax);
  totalStar = std::clamp(totalStar, 0, GameSaveData::StageMax * 3);
  totalKeyItem = std::clamp(totalKeyItem, 0, GameSaveData::KeyItemMax);
}

}  // namespace CorvatApp
