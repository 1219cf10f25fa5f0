/*
 * Lets joined players pick and confirm avatars, with GameDataRepository holding each player's
 * avatar number and confirmed flag. Setup subscribes two per-frame steps: UpdateChoices turns
 * button presses into changes of that state, and UpdateDisplay derives the pictures and slot
 * states from it. The steps pass nothing to each other directly; the repository is their only
 * link.
 */
#include "framework/menus/character/charactor_setting_view.h"

#include "engine/core/engine.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "framework/menu/menu_services.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/players/avatar/avatar_rules.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_sequencer.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"

namespace CorvatApp {

namespace {
using Harvest::AvatarSelectItem;
using Harvest::PlayerAssigner;

// Goes from the input player's id to its name, and from the name to its actions. Null without an
// engine or such a player; UpdateChoices then skips that player.
const IMenuActionSource* ActionsOf(int inputPlayerId) {
  if (!engine::Engine::Exists()) return nullptr;
  engine::input::InputPlayer* player = engine::input::InputSystem::Current().Mapping().GetPlayer(inputPlayerId);
  return player ? MenuServices::Actions(player->Name()) : nullptr;
}
}  // namespace

int CharactorSettingView::AvatarCount() const {
  return GameSaveData::PlayerMax;
}

// Show comes last, after ResetAvatarIcon has set the pictures and marked everybody as confirmed.
void CharactorSettingView::SetUpOnStart() {
  SetupViewRootActivate();
  SetupEventSystem();
  SetupSelector();
  SetupCancelItem();
  ResetAvatarIcon();
  Show();
}

// The two steps have different conditions: choices need control to be enabled, while the display
// needs only the active scene, so slots keep following the state while control is off.
void CharactorSettingView::SetupSelector() {
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (IsEnableControl()) UpdateChoices();
  });
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    if (SceneSequencer::IsBelongActiveScene(Object())) UpdateDisplay();
  });
}

void CharactorSettingView::UpdateChoices() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!assigner || !progress) return;
  // A copy: a decision here can neither join nor leave, but keep the walk safe.
  const PlayerAssigner::Assignment assigned = assigner->AssignedPlayerIndexes();
  for (const auto& [inputPlayerId, idx] : assigned) {
    const IMenuActionSource* input = ActionsOf(inputPlayerId);
    if (!input || idx < 0 || idx >= static_cast<int>(progress->PlayerAvatar().size())) continue;
    const auto at = static_cast<std::size_t>(idx);
    const int avatar = progress->PlayerAvatar()[at];
    if (input->GetButtonDown(InputActionAvatarDecision)) {
      // Unlocking needs no check, but confirming does: when CheckDifferent refuses the avatar, the
      // press changes nothing and plays no sound.
      if (progress->IsAvatarSelected[at]) {
        progress->AvatarSelected(idx, false);
        SEPlayer::Play(SoundFileNameHelper::DecisionSE);
      } else if (CheckDifferent(avatar)) {
        progress->AvatarSelected(idx, true);
        SEPlayer::Play(SoundFileNameHelper::DecisionSE);
      }
    }
    // The flag is read again because the decision above may have changed it. Confirming blocks
    // browsing in the same frame, and unlocking already allows it. If next and previous are
    // pressed together, next wins.
    if (progress->IsAvatarSelected[at]) continue;
    if (input->GetButtonDown(InputActionAvatarNext)) {
      progress->SetPlayerAvatar(idx, Harvest::AvatarRules::NextAvatar(avatar, AvatarCount()));
      SEPlayer::Play(SoundFileNameHelper::SelectSE);
    } else if (input->GetButtonDown(InputActionAvatarPrev)) {
      progress->SetPlayerAvatar(idx, Harvest::AvatarRules::PrevAvatar(avatar, AvatarCount()));
      SEPlayer::Play(SoundFileNameHelper::SelectSE);
    }
  }
}

void CharactorSettingView::UpdateDisplay() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  for (std::size_t i = 0; i < avatarSelectItems.size(); ++i) {
    AvatarSelectItem* slot = avatarSelectItems[i].Get();
    if (!slot || i >= progress->PlayerAvatar().size()) continue;
    const int avatar = progress->PlayerAvatar()[i];
    // The picture is set for slots nobody has joined too; only the state tells them apart.
    if (charactorAvaterIconData) slot->rpAvatarIconSprite.SetValue(charactorAvaterIconData->SettingIcon(avatar));
    bool joined = false;
    if (assigner) {
      // Assignments are keyed by input player id, but a slot stands for a player index, so the
      // values have to be searched. Without an assigner every slot with a saved avatar shows as
      // disjoined.
      for (const auto& entry : assigner->AssignedPlayerIndexes())
        joined = joined || entry.second == static_cast<int>(i);
    }
    AvatarSelectItem::State state = AvatarSelectItem::State::Disjoined;
    if (joined) {
      if (i < progress->IsAvatarSelected.size() && progress->IsAvatarSelected[i]) {
        state = AvatarSelectItem::State::JoinedSelected;
      } else {
        // The same test that guards confirming, so a slot shows as invalid before its player
        // presses decision in vain.
        state = CheckDifferent(avatar) ? AvatarSelectItem::State::JoinedUnSelected
                                       : AvatarSelectItem::State::JoinedUnSelectedInvalid;
      }
    }
    slot->rpState.SetValue(state);
  }
}

void CharactorSettingView::ResetAvatarIcon() {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return;
  for (std::size_t i = 0; i < avatarSelectItems.size() && i < progress->PlayerAvatar().size(); ++i) {
    AvatarSelectItem* slot = avatarSelectItems[i].Get();
    if (slot && charactorAvaterIconData)
      slot->rpAvatarIconSprite.SetValue(charactorAvaterIconData->SettingIcon(progress->PlayerAvatar()[i]));
  }
  // Everybody starts confirmed, so a joined player has to press decision once to unlock the choice
  // before next and previous do anything.
  progress->AllAvatarSelected(true);
}

void CharactorSettingView::CharactorSettingRemoveScene() {
  RemoveSceneWhenAllSelected();
}

void CharactorSettingView::Describe(engine::Describer<CharactorSettingView>& d) {
  // Static functions are not virtual, so the base's description has to be called explicitly for
  // its fields to be included.
  MenuCommonView::Describe(d);
  d.Field("avatarSelectItems", &CharactorSettingView::avatarSelectItems).Required();
  d.Field("charactorAvaterIconData", &CharactorSettingView::charactorAvaterIconData).Required();
  d.Operation("CharactorSettingRemoveScene", &CharactorSettingView::CharactorSettingRemoveScene);
}

}  // namespace CorvatApp
