/*
 * Puts itself in place as the current stage recorder when created and passes what the stage rules
 * report to the progress repository, the achievement service and the sound-effect player. Those
 * managers are looked up at every call, so none has to exist when the recorder is created. On
 * destruction it hands the place back to the recorder it replaced.
 */
#include "framework/stage/game_stage_recorder.h"

#include <algorithm>

#include "framework/achievement/achievement_service.h"
#include "framework/save/game_data_repository.h"
#include "framework/sound/se_player.h"

namespace CorvatApp::Harvest {

void GameStageRecorder::OnCreate() {
  SingletonComponent::OnCreate();
  // An instance that did not become the registered singleton leaves the current recorder alone;
  // installed_ stays false, so its OnDestroy restores nothing either.
  if (!IsRegistered()) return;
  replaced_ = Install(this);
  installed_ = true;
}

void GameStageRecorder::OnDestroy() {
  // Puts the old recorder back only while this one is still current; one installed later stays in
  // place.
  if (installed_ && &Current() == this) Install(replaced_);
  installed_ = false;
}

// Maps by name, so the two enums need not share numeric values. A new stage achievement needs its
// own case, or it ends up at the BigHarvest return below.
AchievementID GameStageRecorder::ToAchievementID(StageAchievement id) {
  switch (id) {
    case StageAchievement::BigHarvest: return AchievementID::BigHarvest;
    case StageAchievement::MoreBiggerHarvest: return AchievementID::MoreBiggerHarvest;
    case StageAchievement::SurprisinglyBigHarvest: return AchievementID::SurprisinglyBigHarvest;
    case StageAchievement::HarvestMaster: return AchievementID::HarvestMaster;
    case StageAchievement::GroovySproutling: return AchievementID::GroovySproutling;
    case StageAchievement::LastChance: return AchievementID::LastChance;
    case StageAchievement::FarmFestival: return AchievementID::FarmFestival;
    case StageAchievement::GrowingUpToo: return AchievementID::GrowingUpToo;
    case StageAchievement::FishinaBattleForLongPeriod: return AchievementID::FishinaBattleForLongPeriod;
    case StageAchievement::HayParty: return AchievementID::HayParty;
    case StageAchievement::BigTropicalJuice: return AchievementID::BigTropicalJuice;
  }
  return AchievementID::BigHarvest;
}

void GameStageRecorder::AddHarvestData(TypeDataID id) {
  if (GameDataRepository* progress = GameDataRepository::Instance()) progress->AddHarvestData(static_cast<int>(id));
}

bool GameStageRecorder::IsAllHarvestItemFlag() const {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return false;
  const std::vector<bool>& flags = progress->HarvestItemFlag();
  // all_of is true for an empty range, so the empty check keeps a list without flags from counting
  // as complete: {} and {true, false} give false, {true, true} gives true.
  return !flags.empty() && std::all_of(flags.begin(), flags.end(), [](bool f) { return f; });
}

void GameStageRecorder::AddFeverCount() {
  if (GameDataRepository* progress = GameDataRepository::Instance()) progress->AddFeverCount();
}

int GameStageRecorder::GameFeverCount() const {
  GameDataRepository* progress = GameDataRepository::Instance();
  return progress ? progress->GameFeverCount() : 0;
}

bool GameStageRecorder::IsUnlocked(StageAchievement id) const {
  AchievementService* achievements = AchievementService::Instance();
  // Without the service an achievement counts as still locked, and Unlock then does nothing.
  return achievements && achievements->IsUnlocked(ToAchievementID(id));
}

void GameStageRecorder::Unlock(StageAchievement id, int playerID) {
  if (AchievementService* achievements = AchievementService::Instance())
    achievements->Unlock(ToAchievementID(id), playerID);
}

void GameStageRecorder::PlayOneShotSE(const char* clipName) {
  SEPlayer::Play(clipName);
}

}  // namespace CorvatApp::Harvest
