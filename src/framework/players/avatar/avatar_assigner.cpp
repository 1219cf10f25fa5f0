/*
 * Both components subscribe in OnStart to the assigner's events and keep nothing but those
 * subscriptions: the assigned count, the counting flag and the saved avatars are looked up again
 * when an event comes. The comparison itself is left to AvatarRules, which gets the saved list and
 * the count. Without an assigner at start no subscription is made, and without a repository the
 * avatars are left as they are.
 */
#include "framework/players/avatar/avatar_assigner.h"

#include "framework/players/assign/player_assigner.h"
#include "framework/players/avatar/avatar_rules.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"

namespace CorvatApp::Harvest {

namespace {
int AssignedCount() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  return assigner ? assigner->AssignedPlayerCount() : 0;
}
bool IsCounting() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  return assigner && assigner->IsAutoReAssign();
}
}  // namespace

void AvatarAssigner::OnStart() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  if (!assigner) return;
  assigner->OnAssignedAsObservable().Subscribe(disposables, [](int gamePlayerId) {
    // Asked when the event comes, not when subscribing, so one subscription follows counting as it
    // is switched on and off.
    if (IsCounting()) return;
    if (GameDataRepository* progress = GameDataRepository::Instance()) progress->AvatarSelected(gamePlayerId, true);
  });
  assigner->OnUnAssignedAsObservable().Subscribe(disposables, [](int) {
    if (IsCounting()) return;
    SEPlayer::Play(SoundFileNameHelper::DecisionSE);
  });
}

bool AvatarOverlapCheck::CheckDifferent(int idx, int avatar) const {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return true;
  return AvatarRules::CheckDifferent(progress->PlayerAvatar(), AssignedCount(), idx, avatar);
}

void AvatarOverlapCheck::CheckDifferentAvatar() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  const int n = AssignedCount();
  // Players are taken in ascending order and compared with lower ones alone: with two players both
  // on avatar 3, player 0 keeps it and player 1 is given another.
  for (int idx = 0; idx < n && idx < static_cast<int>(progress->PlayerAvatar().size()); ++idx) {
    const int avatar = progress->PlayerAvatar()[static_cast<std::size_t>(idx)];
    if (!CheckDifferent(idx, avatar)) progress->SetPlayerAvatar(idx, progress->FindFreeAvatar(n));
  }
}

void AvatarOverlapCheck::OnStart() {
  CheckDifferentAvatar();
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  if (!assigner) return;
  assigner->OnAssignedAsObservable().Subscribe(disposables, [this](int) {
    if (SceneSequencer::IsBelongActiveScene(Object())) CheckDifferentAvatar();
  });
}

void AvatarOverlapCheck::Describe(engine::Describer<AvatarOverlapCheck>& d) {
  d.Operation("CheckDifferentAvatar", &AvatarOverlapCheck::CheckDifferentAvatar);
}

}  // namespace CorvatApp::Harvest
