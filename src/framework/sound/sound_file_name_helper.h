#pragma once
// The clip names the game plays by fixed role. Music goes through BGMPlayer,
// effects through SEPlayer.

namespace CorvatApp {

struct SoundFileNameHelper {
  static constexpr const char* MenuBGM = "BGM_01";
  static constexpr const char* MapGroundBGM = "BGM_02";
  static constexpr const char* MapSkyBGM = "BGM_03";
  static constexpr const char* MapUndergroundBGM = "BGM_04";
  static constexpr const char* GameFarmBGM = "BGM_05";
  static constexpr const char* GameBeachBGM = "BGM_06";
  static constexpr const char* GamSkyBGM = "BGM_07";
  static constexpr const char* GameUndergroundBGM = "BGM_08";
  static constexpr const char* GameFeverModeBGM = "BGM_09";
  static constexpr const char* GameTimerAlertBGM = "BGM_10";
  static constexpr const char* DecisionSE = "SE_001";
  static constexpr const char* CancelSE = "SE_002";
  static constexpr const char* SelectSE = "SE_003";
};

}  // namespace CorvatApp
