/*
 * Draws the character buttons from the icon data and the saved avatar of game player 0, and writes
 * a new choice straight back to the repository. SetUpOnStart prepares the view, paints icons and
 * frames and then starts the opening animation; afterwards a choice repaints the frames from the
 * saved data. Closing is handed to the base class.
 */
#include "framework/players/avatar/avater_setting_view.h"

#include "framework/save/game_data_repository.h"
#include "framework/sound/se_player.h"
#include "framework/sound/sound_file_name_helper.h"

namespace CorvatApp::Harvest {

void AvaterSettingView::SetUpOnStart() {
  SetupViewRootActivate();
  SetupEventSystem();
  // Pads press the focused character's button as they press any menu button.
  MenuCommonView::SetupSelector();
  SetupCancelItem();
  ResetAvatarIcon();
  ResetAvatarFrame();
  Show();
}

void AvaterSettingView::ResetAvatarIcon() {
  if (!charactorAvaterIconData) return;
  for (std::size_t i = 0; i < avatars.size(); ++i) {
    engine::ui::Image* image = avatars[i].Get();
    // Without an icon for this index the button keeps the sprite it had.
    if (const engine::Sprite* icon = charactorAvaterIconData->SettingIcon(static_cast<int>(i)); image && icon)
      image->sprite = icon;
  }
}

void AvaterSettingView::ResetAvatarFrame() {
  // All frames get the plain sprite first and at most one is lit afterwards, so the former choice
  // leaves no trace.
  for (const auto& frame : avatarFrames) {
    if (engine::ui::Image* image = frame.Get()) image->sprite = unSelectFrameSprite;
  }
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress || progress->PlayerAvatar().empty()) return;
  const int current = progress->PlayerAvatar()[0];
  // A saved avatar outside the frame list, such as 5 with four frames, leaves all of them plain.
  if (current >= 0 && current < static_cast<int>(avatarFrames.size())) {
    if (engine::ui::Image* image = avatarFrames[static_cast<std::size_t>(current)].Get())
      image->sprite = selectFrameSprite;
  }
}

void AvaterSettingView::AvaterSelect(int idx) {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress || progress->PlayerAvatar().empty() || progress->PlayerAvatar()[0] == idx) return;
  progress->SetPlayerAvatar(0, idx);
  SEPlayer::Play(SoundFileNameHelper::DecisionSE);
  // Must follow the store, since the bright frame is picked from the saved avatar.
  ResetAvatarFrame();
}

void AvaterSettingView::AvaterSettingRemoveScene() {
  RemoveSceneWhenAllSelected();
}

void AvaterSettingView::Describe(engine::Describer<AvaterSettingView>& d) {
  MenuCommonView::Describe(d);
  d.Field("avatarFrames", &AvaterSettingView::avatarFrames).Required();
  d.Field("avatars", &AvaterSettingView::avatars).Required();
  d.Field("charactorAvaterIconData", &AvaterSettingView::charactorAvaterIconData).Required();
  d.Field("selectFrameSprite", &AvaterSettingView::selectFrameSprite).Required();
  d.Field("unSelectFrameSprite", &AvaterSettingView::unSelectFrameSprite).Required();
  d.Operation("AvaterSelect", &AvaterSettingView::AvaterSelect);
  d.Operation("AvaterSettingRemoveScene", &AvaterSettingView::AvaterSettingRemoveScene);
}

}  // namespace CorvatApp::Harvest
