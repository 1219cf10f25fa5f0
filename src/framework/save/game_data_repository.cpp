/*
 * Changes the progress record that Data() picks and lets the save manager write it out at a few
 * points. A stage passes through in order: SetSelectStage notes the map, SetResultEnergyPoint
 * books the energy, and WriteStageResult raises the records and saves, so the energy is part of
 * that save. The record's lists may be shorter than the indices used on them; entries outside are
 * skipped, not created. Helper energy is reserved on a copy and reaches the record through
 * ReplaceHelperSproutlingReserveData.
 */
#include "framework/save/game_data_repository.h"

#include <algorithm>
#include <numeric>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/debug_game_data.h"
#include "framework/save/event_stage_data.h"
#include "framework/save/save_load_manager.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/helper_sproutling_unlock_data.h"

namespace CorvatApp {

namespace {
constexpr int CounterMax = 9999;

// Also false while no engine exists, in which case the debug setters do nothing.
bool Development() {
  return engine::Engine::Exists() && engine::Engine::Get().IsDevelopment();
}

// Entry i of a list, or nothing when a list is shorter than the record says.
template <class V>
auto* At(V& list, int i) {
  // A 1-based index of 0 becomes -1 at the callers and yields null here, so their write is
  // skipped.
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

void GameDataRepository::Describe(engine::Describer<GameDataRepository>& d) {
  d.Field("helperUnlockData", &GameDataRepository::helperUnlockData).Required();
  d.Field("eventStageData", &GameDataRepository::eventStageData).Required();
}

SaveLoadManager* GameDataRepository::Manager() {
  GlobalGameData* global = GlobalGameData::Instance();
  return global ? global->SaveLoadManager() : nullptr;
}

// The manager is looked up on every call. Once one exists, its record replaces unsaved_, and
// nothing here carries over what was written to unsaved_ before.
GameSaveData& GameDataRepository::Data() {
  if (SaveLoadManager* m = Manager()) return m->LiveGameSaveData();
  return unsaved_;
}

void GameDataRepository::Save() {
  // A refused save (busy, or no slot chosen) leaves the changes in the live
  // record; the next save writes them.
  if (SaveLoadManager* m = Manager()) m->Save(false);
}

// ---- development setters ----

void GameDataRepository::DebugSetGameProgress(std::vector<std::int32_t> v) {
  if (Development()) Data().gameProgress = std::move(v);
}
void GameDataRepository::DebugSetStarCount(std::vector<std::int32_t> v) {
  if (Development()) Data().starCount = std::move(v);
}
void GameDataRepository::DebugSetKeyItemFlag(std::vector<std::int32_t> v) {
  if (Development()) Data().keyItemFlag = std::move(v);
}
void GameDataRepository::DebugSetHighScore(std::vector<GameSaveData::HighScoreData> v) {
  if (Development()) Data().highScore = std::move(v);
}
void GameDataRepository::DebugSetFinishedMapProductionName(std::vector<std::string> v) {
  if (Development()) Data().finishedMapProductionName = std::move(v);
}
void GameDataRepository::DebugSproutlingUnlockFlag(HelperSproutlingEffectFlag v) {
  if (Development()) Data().sproutlingUnlockFlag = v;
}
void GameDataRepository::DebugSproutlingEnergyPoint(std::int32_t v) {
  if (Development()) Data().sproutlingEnergyPoint = v;
}
void GameDataRepository::DebugSproutlingEnergyCount(std::int32_t v) {
  if (Development()) SetEnergyCount(v);
}

// ---- the stage result ----

void GameDataRepository::SetResultEnergyPoint(std::vector<std::int32_t> points) {
  // The old totals must be read before AddEnergyPoint changes them, otherwise Result would show
  // the new totals as the old ones.
  Result.oldEnergyPoint = SproutlingEnergyPoint();
  Result.oldEnergyCount = SproutlingEnergyCount();
  const int sum = std::accumulate(points.begin(), points.end(), 0);
  Result.addEnergyPoints = std::move(points);
  AddEnergyPoint(sum);
}

int GameDataRepository::ResultPlayerCount(int playerNum) {
  return std::clamp(playerNum, 1, PlayerMax);
}

void GameDataRepository::WriteStageResult(int stageIndex, int starCount, int score, int playerNum) {
  Result.currentStarCount = starCount;
  Result.currentScore = score;
  Result.isNewRecord = false;
  Result.helperUnlockFlag = HelperSproutlingEffectFlag::None;
  // With the debug stage select view in use, Result still gets its stars and score, but the record
  // is neither changed nor saved.
  if (const DebugGameData* debug = DebugGameData::Instance(); debug && debug->IsUseStageSelectView()) return;

  GameSaveData& data = Data();
  const int map = data.selectMapIndex - 1;
  const int stage = stageIndex - 1;
  // No stage is played by nobody: a count of 0 is filed as one player.
  const int player = ResultPlayerCount(playerNum) - 1;
  engine::Log::Info("WriteStageResult : mapId ({}) : stage ({}) : player ({})", map, stage, player);

  // A result without stars raises no progress, star count or score and unlocks nothing, yet the
  // save at the end still runs. Below, stored values are only ever raised, so replaying a stage
  // with a worse result loses nothing.
  if (starCount > 0) {
    if (auto* progress = At(data.gameProgress, map); progress && *progress < data.selectMapProgress)
      *progress = data.selectMapProgress;
    if (auto* stars = At(data.starCount, stage); stars && *stars < starCount) *stars = starCount;
    if (auto* high = At(data.highScore, stage)) {
      // Each stage keeps a separate best score per player count; a two-player result is compared
      // with entry 1 only.
      std::int32_t& best = high->highScore[static_cast<std::size_t>(player)];
      if (best < score) {
        best = score;
        Result.isNewRecord = true;
      }
    }
    if (eventStageData) {
      const auto& events = eventStageData->keyItemEventStage;
      const auto event =
          std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.stageIndex == stageIndex; });
      if (event != events.end()) {
        if (auto* key = At(data.keyItemFlag, event->keyItemIndex - 1)) *key = 1;
      }
    }
    if (helperUnlockData) {
      for (const auto& unlock : helperUnlockData->UnlockDataList()) {
        // Effects already owned are passed over and the loop stops at the first new one, so a
        // stage listed with two effects grants one per successful result: the first clear gives
        // the first, the next clear the second.
        if (unlock.stageIndex != stageIndex || HasFlag(data.sproutlingUnlockFlag, unlock.unlockEffect)) continue;
        data.sproutlingUnlockFlag = data.sproutlingUnlockFlag | unlock.unlockEffect;
        Result.helperUnlockFlag = unlock.unlockEffect;
        break;
      }
    }
    // Result.helperUnlockFlag was reset above and holds just what this call unlocked, so replaying
    // the stage does not set the tip again after it was removed.
    if (HasFlag(Result.helperUnlockFlag, HelperSproutlingEffectFlag::TimerPlus))
      data.tipsFlag = data.tipsFlag | TipsItemListFlags::Flag::MapSproutlingEffect;
  }
  Save();
}

void GameDataRepository::SetResultHarvestCount(int plant, int fish, int animal, int fever) {
  Result.harvestCountPlant = plant;
  Result.harvestCountFish = fish;
  Result.harvestCountAnimal = animal;
  Result.harvestCountFever = fever;
}

// ---- progress and counters ----

void GameDataRepository::SetSelectStage(int mapIndex, int mapProgress, int stageIndex) {
  // WriteStageResult later takes the map and the progress value to reach from these fields, so
  // they must be set before the stage's result is written.
  GameSaveData& data = Data();
  data.selectMapIndex = mapIndex;
  data.selectMapProgress = mapProgress;
  data.selectStage = stageIndex;
}

void GameDataRepository::FinishMapProduction(const std::string& productionName) {
  auto& names = Data().finishedMapProductionName;
  // Names are kept once, so finishing the same production again does not grow the list.
  if (std::find(names.begin(), names.end(), productionName) == names.end()) names.push_back(productionName);
}

void GameDataRepository::FinishAllMapProduction() {
  Save();
}

void GameDataRepository::AddFeverCount() {
  Data().gameFeverCount = std::min(Data().gameFeverCount + 1, CounterMax);
}

void GameDataRepository::AddStunCount() {
  Data().gameStunCount = std::min(Data().gameStunCount + 1, CounterMax);
}

void GameDataRepository::AddHarvestData(int typeID) {
  if (typeID == -1) return;
  auto& flags = Data().harvestItemFlag;
  // An ID beyond the end of the list is ignored; the list is not extended for it.
  if (typeID >= 0 && static_cast<std::size_t>(typeID) < flags.size()) flags[static_cast<std::size_t>(typeID)] = true;
}

int GameDataRepository::GetClearStageCount() {
  const auto& stars = Data().starCount;
  // One star is enough for a stage to count as cleared.
  return static_cast<int>(std::count_if(stars.begin(), stars.end(), [](int s) { return s > 0; }));
}

int GameDataRepository::GetTotalStarCount() {
  const auto& stars = Data().starCount;
  return std::accumulate(stars.begin(), stars.end(), 0);
}

void GameDataRepository::RemoveTipsFlag(TipsItemListFlags::Flag flag) {
  Data().tipsFlag = Data().tipsFlag & ~flag;
  Save();
}

void GameDataRepository::SetEnergyCount(int count) {
  Data().sproutlingEnergyCount = std::clamp(count, 0, GameSaveData::EnergyCountMax);
}

void GameDataRepository::AddEnergyPoint(int addPoint) {
  constexpr std::int64_t P = GameSaveData::EnergyPointMax;
  // Added wide and never below zero, so that no point total wraps or turns negative.
  const std::int64_t total = std::max<std::int64_t>(0, std::int64_t{SproutlingEnergyPoint()} + addPoint);
  // Full sets of P points turn into counts and the rest stays as points. If P were 100, 80 points
  // plus 150 would give 230: two counts and 30 points.
  if (total >= P) {
    const std::int64_t count = std::int64_t{SproutlingEnergyCount()} + total / P;
    SetEnergyCount(static_cast<int>(std::min<std::int64_t>(count, GameSaveData::EnergyCountMax)));
  }
  // Reads the count just updated above, so the order matters: once the count is at its maximum,
  // leftover points are dropped to 0.
  Data().sproutlingEnergyPoint =
      SproutlingEnergyCount() < GameSaveData::EnergyCountMax ? static_cast<int>(total % P) : 0;
}

// ---- helper energy reservation ----

void GameDataRepository::ResetHelperSproutlingReserveData() {
  // Starts a reservation from the record's current energy with no effects chosen; changes to the
  // copy leave the record alone until it is written back.
  HelperSproutlingReserve.point = SproutlingEnergyPoint();
  HelperSproutlingReserve.count = SproutlingEnergyCount();
  HelperSproutlingReserve.flags = HelperSproutlingEffectFlag::None;
}

void GameDataRepository::ReplaceHelperSproutlingReserveData() {
  // The copy replaces the record's values outright, so ResetHelperSproutlingReserveData must have
  // run first, and energy added to the record in between would be overwritten.
  Data().sproutlingEnergyPoint = HelperSproutlingReserve.point;
  Data().sproutlingEnergyCount = HelperSproutlingReserve.count;
  Save();
  // The chosen effects go to the stage holder alone; they are not part of the saved record.
  if (GameStageHolder* holder = GameStageHolder::Instance())
    holder->SetSproutlingEffectFlag(HelperSproutlingReserve.flags);
}

// ---- avatars ----

void GameDataRepository::SetPlayerAvatar(int playerIndex, int avatarIndex) {
  auto* entry = At(Data().playerAvatar, playerIndex);
  // An unchanged avatar returns early, so the system save data is not marked dirty without need.
  if (!entry || *entry == avatarIndex) return;
  *entry = avatarIndex;
  if (SaveLoadManager* m = Manager()) m->SetIsDirtySystemSaveData(true);
}

bool GameDataRepository::IsAllDifferentAvatar(int assignedPlayerCount) {
  const auto& avatars = Data().playerAvatar;
  const int n = std::clamp(assignedPlayerCount, 0, static_cast<int>(avatars.size()));
  // Compares each pair among the first n players once; with fewer than two players the answer is
  // true.
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      if (avatars[static_cast<std::size_t>(a)] == avatars[static_cast<std::size_t>(b)]) return false;
    }
  }
  return true;
}

void GameDataRepository::AvatarSelected(int idx, bool select) {
  if (auto* entry = At(IsAvatarSelected, idx)) *entry = select;
}

void GameDataRepository::AllAvatarSelected(bool select) {
  IsAvatarSelected.fill(select);
}

bool GameDataRepository::IsAvatarAllSelected(int assignedPlayerCount) const {
  const int n = std::clamp(assignedPlayerCount, 0, PlayerMax);
  // With no assigned players the range is empty and the result is true, so a caller that needs at
  // least one player must check that itself.
  return std::all_of(IsAvatarSelected.begin(), IsAvatarSelected.begin() + n, [](bool s) { return s; });
}

void GameDataRepository::CompactionPlayerAvatar(int removePlayerIdx) {
  auto& avatars = Data().playerAvatar;
  // Later players move down one place, avatar and confirmation together. Removing player 1 turns
  // avatars 0, 1, 2, 3 into 0, 2, 3, 3: the last place keeps its value, so the player count must
  // drop along with the call.
  for (int i = std::max(removePlayerIdx, 0); i + 1 < PlayerMax; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (at + 1 < avatars.size()) avatars[at] = avatars[at + 1];
    IsAvatarSelected[at] = IsAvatarSelected[at + 1];
  }
}

int GameDataRepository::FindFreeAvatar(int assignedPlayerCount) {
  std::vector<int> candidates{0, 1, 2, 3};
  const auto& avatars = Data().playerAvatar;
  const int n = std::clamp(assignedPlayerCount, 0, std::min(PlayerMax, static_cast<int>(avatars.size())));
  for (int i = 0; i < n; ++i) {
    // Only confirmed players block an avatar. With avatars 0, 1, 2 and players 0 and 2 confirmed,
    // 1 and 3 remain and 1 is returned, although player 1 currently points at it.
    if (!IsAvatarSelected[static_cast<std::size_t>(i)]) continue;
    std::erase(candidates, avatars[static_cast<std::size_t>(i)]);
  }
  return candidates.empty() ? 0 : candidates.front();
}

}  // namespace CorvatApp
