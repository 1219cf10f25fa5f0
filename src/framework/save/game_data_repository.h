#pragma once
// The game's one way into the progress of the current slot: the live game
// record of the save manager, read and written here, plus three pieces of
// state kept in memory only: the last stage's result for the result screens,
// the world map's helper energy reservation, and which players confirmed
// their avatar. Writing a stage result, finishing the map's productions,
// entering a stage with reserved effects and removing a tips flag save the
// slot; counters, selections and production names go with the next save.

#include <array>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "framework/save/save_flags.h"
#include "framework/save/save_records.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class EventStageData;
class HelperSproutlingUnlockData;
class SaveLoadManager;

class GameDataRepository : public SingletonComponent<GameDataRepository> {
 public:
  static constexpr int PlayerMax = GameSaveData::PlayerMax;

  struct ResultData {
    std::int32_t currentStarCount = 0;
    std::int32_t currentScore = 0;
    bool isNewRecord = false;
    HelperSproutlingEffectFlag helperUnlockFlag = HelperSproutlingEffectFlag::None;
    std::int32_t harvestCountPlant = 0;
    std::int32_t harvestCountFish = 0;
    std::int32_t harvestCountAnimal = 0;
    std::int32_t harvestCountFever = 0;
    std::vector<std::int32_t> addEnergyPoints;
    std::int32_t oldEnergyPoint = 0;
    std::int32_t oldEnergyCount = 0;
  };

  struct HelperSproutlingReserveData {
    std::int32_t point = 0;
    std::int32_t count = 0;
    HelperSproutlingEffectFlag flags = HelperSproutlingEffectFlag::None;
  };

  const HelperSproutlingUnlockData* helperUnlockData = nullptr;
  const EventStageData* eventStageData = nullptr;

  ResultData Result;
  HelperSproutlingReserveData HelperSproutlingReserve;
  std::array<bool, PlayerMax> IsAvatarSelected{};

  // ---- the live record; lists are the live lists ----
  std::vector<std::int32_t>& GameProgress() { return Data().gameProgress; }
  std::vector<std::int32_t>& StarCount() { return Data().starCount; }
  std::vector<std::int32_t>& KeyItemFlag() { return Data().keyItemFlag; }
  std::vector<GameSaveData::HighScoreData>& HighScore() { return Data().highScore; }
  std::vector<std::string>& FinishedMapProductionName() { return Data().finishedMapProductionName; }
  std::vector<std::int32_t>& PlayerAvatar() { return Data().playerAvatar; }
  std::int32_t SelectMapIndex() { return Data().selectMapIndex; }
  std::int32_t SelectMapProgress() { return Data().selectMapProgress; }
  std::int32_t SelectStage() { return Data().selectStage; }
  std::int32_t GameFeverCount() { return Data().gameFeverCount; }
  std::int32_t GameStunCount() { return Data().gameStunCount; }
  std::vector<bool>& HarvestItemFlag() { return Data().harvestItemFlag; }
  HelperSproutlingEffectFlag SproutlingUnlockFlag() { return Data().sproutlingUnlockFlag; }
  std::int32_t SproutlingEnergyPoint() { return Data().sproutlingEnergyPoint; }
  std::int32_t SproutlingEnergyCount() { return Data().sproutlingEnergyCount; }
  TipsItemListFlags::Flag TipsFlag() { return Data().tipsFlag; }

  // ---- development setters: they write only in a development build ----
  void DebugSetGameProgress(std::vector<std::int32_t> v);
  void DebugSetStarCount(std::vector<std::int32_t> v);
  void DebugSetKeyItemFlag(std::vector<std::int32_t> v);
  void DebugSetHighScore(std::vector<GameSaveData::HighScoreData> v);
  void DebugSetFinishedMapProductionName(std::vector<std::string> v);
  void DebugSproutlingUnlockFlag(HelperSproutlingEffectFlag v);
  void DebugSproutlingEnergyPoint(std::int32_t v);
  void DebugSproutlingEnergyCount(std::int32_t v);

  // ---- the stage result, in the order the stage writes it ----
  void ResetResultData() { Result = ResultData{}; }
  void SetResultEnergyPoint(std::vector<std::int32_t> points);
  // stageIndex is 1-based; playerNum is the number of players, 1 to 4.
  void WriteStageResult(int stageIndex, int starCount, int score, int playerNum);
  void SetResultHarvestCount(int plant, int fish, int animal, int fever);

  // ---- progress and counters ----
  void SetSelectStage(int mapIndex, int mapProgress, int stageIndex);
  void FinishMapProduction(const std::string& productionName);
  void FinishAllMapProduction();
  void AddFeverCount();
  void AddStunCount();
  void AddHarvestData(int typeID);
  int GetClearStageCount();
  int GetTotalStarCount();
  void RemoveTipsFlag(TipsItemListFlags::Flag flag);
  void SetEnergyCount(int count);
  void AddEnergyPoint(int addPoint);

  // ---- helper energy reservation ----
  void ResetHelperSproutlingReserveData();
  void ReplaceHelperSproutlingReserveData();

  // ---- avatars; n is the number of assigned players ----
  void SetPlayerAvatar(int playerIndex, int avatarIndex);
  bool IsAllDifferentAvatar(int assignedPlayerCount);
  void AvatarSelected(int idx, bool select);
  void AllAvatarSelected(bool select);
  bool IsAvatarAllSelected(int assignedPlayerCount) const;
  void CompactionPlayerAvatar(int removePlayerIdx);
  // The lowest free avatar index; 0 when all four are taken.
  int FindFreeAvatar(int assignedPlayerCount);

  // The player count a stage result is filed under: 1 to 4, a count below 1
  // counting as one player.
  static int ResultPlayerCount(int playerNum);

  static void Describe(engine::Describer<GameDataRepository>& d);

 private:
  GameSaveData& Data();
  SaveLoadManager* Manager();
  void Save();

  // Progress without a save manager lives as long as this repository.
  GameSaveData unsaved_;
};

}  // namespace CorvatApp
