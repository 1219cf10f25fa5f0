/*
 * Runs the opening and closing sequence shared by the avatar screens. Enabling and disabling the
 * component switch joining and leaving on the assigner. Show locks input until its animation ends;
 * closing is asked for by a derived screen, locks input again and removes the scene from the
 * animation's callback. Once set, isClosing stays set for the life of the component.
 */
#include "framework/players/avatar/avatar_setting_view_base.h"

#include "engine/scene/world.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/players/avatar/avatar_rules.h"
#include "framework/presentation/tween_animator.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"

namespace CorvatApp::Harvest {

void AvatarSettingViewBase::OnEnable() {
  PlayerAssigner::AllowJoining(true);
}

void AvatarSettingViewBase::OnDisable() {
  PlayerAssigner::AllowJoining(false);
}

void AvatarSettingViewBase::Show() {
  SetIsEnableInput(false);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Show", animation, [this] {
    // Closing may begin while this wait is pending, and input must then stay locked.
    if (!isClosing) SetIsEnableInput(true);
  });
}

bool AvatarSettingViewBase::CheckDifferent(int avatar) const {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return true;
  return AvatarRules::IsFreeToConfirm(progress->PlayerAvatar(), progress->IsAvatarSelected,
                                      PlayerAssigner::AssignedCount(), avatar);
}

void AvatarSettingViewBase::RemoveSceneWhenAllSelected() {
  GameDataRepository* progress = GameDataRepository::Instance();
  const int n = PlayerAssigner::AssignedCount();
  if (isClosing || n <= 0 || !progress || !progress->IsAvatarAllSelected(n)) return;
  // Set ahead of the animation, so a second request made while it plays is stopped by the test
  // above.
  isClosing = true;
  SetIsEnableInput(false);
  SEPlayer::Play(SoundFileNameHelper::CancelSE);
  TweenAnimator::PlayThen(GetComponent<TweenAnimator>(), "Close", animation, [this] {
    if (engine::Scene* scene = Object().GetScene()) SceneSequencer::RemoveScene(scene->Name());
  });
}

}  // namespace CorvatApp::Harvest
