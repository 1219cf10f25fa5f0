#pragma once
// The three records of a save slot: the summary shown on the slot screen
// ("SUMM"), the player's settings ("SYST") and the game progress ("GAME").
// Plain records of public fields; their JSON form is SavedataUtility's.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/save/save_flags.h"

namespace CorvatApp {

class PlayTimeClock;

struct SaveDataBase {
  std::string version = "0.0.1";
  bool operator==(const SaveDataBase&) const = default;
};

struct GameSaveData : SaveDataBase {
  static constexpr int MapIndexMax = 9;
  static constexpr int KeyItemMax = 8;
  static constexpr int StageMax = 100;
  static constexpr int PlayerMax = 4;
  static constexpr int GameFeverCountMax = 9999;
  static constexpr int GameStunCountMax = 9999;
  // Helper energy limits: points stay below 100, counts at most 99.
  static constexpr int EnergyPointMax = 100;
  static constexpr int EnergyCountMax = 99;

  struct HighScoreData {
    std::array<std::int32_t, PlayerMax> highScore{};
    bool operator==(const HighScoreData&) const = default;
  };

  std::vector<std::int32_t> gameProgress = std::vector<std::int32_t>(MapIndexMax, 0);
  std::vector<std::int32_t> starCount = std::vector<std::int32_t>(StageMax, 0);
  std::vector<std::int32_t> keyItemFlag = std::vector<std::int32_t>(KeyItemMax, 0);
  std::vector<HighScoreData> highScore = std::vector<HighScoreData>(StageMax);
  std::vector<std::string> finishedMapProductionName;
  std::vector<std::int32_t> playerAvatar{0, 1, 2, 3};
  std::int32_t selectMapIndex = 1;
  std::int32_t selectMapProgress = 1;
  std::int32_t selectStage = 1;
  std::int32_t gameFeverCount = 0;
  std::int32_t gameStunCount = 0;
  std::vector<bool> harvestItemFlag = std::vector<bool>(HarvestItemTypeCount, false);
  HelperSproutlingEffectFlag sproutlingUnlockFlag = HelperSproutlingEffectFlag::None;
  std::int32_t sproutlingEnergyPoint = 0;
  std::int32_t sproutlingEnergyCount = 0;
  TipsItemListFlags::Flag tipsFlag = TipsItemListFlags::Flag::None;

  // Nothing to fold in; called beside the settings record's for symmetry.
  void ApplyData() {}
  // Fills the fixed-length lists to their lengths (cutting longer ones) and
  // brings index-like values into range, so that a file written elsewhere
  // cannot make a reader index past a list.
  void Repair();

  bool operator==(const GameSaveData&) const = default;
};

struct SystemSaveData : SaveDataBase {
  static constexpr double PlayTimeMax = 359940;  // 99 hours 59 minutes

  float bgmVolume = 1;
  float seVolume = 1;
  double playTime = 0;
  std::int32_t languageIndex = -1;
  bool isShowGuide = true;
  std::string keyboardP1ReplaceMapJson;
  std::string keyboardP2ReplaceMapJson;
  std::int32_t resolutionWidth = 1920;
  std::int32_t resolutionHeight = 1080;
  std::int32_t qualityLevel = 1;
  bool screenMode = true;
  std::int32_t vSyncCount = 1;
  std::int32_t textureQuality = 0;
  std::int32_t antiAliasing = 0;
  bool softParticles = false;
  std::int32_t shadowResolution = 0;
  float joystickInputThresholdValue = 0.3f;
  bool isPickUpCenter = true;

  // Folds the clock's seconds into playTime (capped) and restarts the clock.
  void ApplyData(PlayTimeClock& clock);
  void Repair();

  bool operator==(const SystemSaveData&) const = default;
};

struct SummarySaveData : SaveDataBase {
  std::int64_t saveTime = 0;
  double playTime = 0;
  std::int64_t dateTime = 0;  // Windows file time of the save, UTC
  std::int32_t clearStage = 0;
  std::int32_t totalStar = 0;
  std::int32_t totalKeyItem = 0;

  void Reset() { *this = SummarySaveData{}; }
  void ApplyData(const GameSaveData& game, const SystemSaveData& system, std::int64_t nowFileTime);
  // Whole hours, a colon, minutes in two digits: "1:02".
  std::string PlayTimeToString() const;
  void Repair();

  bool operator==(const SummarySaveData&) const = default;
};

}  // namespace CorvatApp
