/*
 * Polls the save data and the player assignment on each update and pushes what changed into UI
 * images and timelines. Both components read avatar numbers through AvatarOf and remember the last
 * one shown, so a picture is set again just when the number differs. MapPlayerIcon::OnStart has to
 * build the frames before it shows avatars, because Icon and AppealDirector index the lists that
 * CreateAvatarFrames fills.
 */
#include "framework/worldmap/map_player_icons.h"

#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "framework/menus/character/charactor_avater_icon_data.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/save/game_data_repository.h"

namespace CorvatApp::Harvest {

namespace {

// Falls back to avatar 0 when there is no save data or the list is too short: with two saved
// avatars, player 3 gets 0.
int AvatarOf(int player) {
  GameDataRepository* progress = GameDataRepository::Instance();
  if (!progress) return 0;
  const auto& avatars = progress->PlayerAvatar();
  return player >= 0 && player < static_cast<int>(avatars.size()) ? avatars[static_cast<std::size_t>(player)] : 0;
}

// Gives null both for an index out of range and for an empty Ref, so callers need a single null
// test.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

}  // namespace

void MapPlayerIcon::CreateAvatarFrames() {
  avatarFrames.clear();
  icons.clear();
  appealDirectors.clear();
  for (std::size_t i = 0; i < iconPrefabs.size(); ++i) {
    engine::SceneObject* parent = i < avatarRoots.size() ? avatarRoots[i].Get() : nullptr;
    if (!iconPrefabs[i] || !parent) {
      // Empty entries keep the three lists in step with iconPrefabs: if prefab 1 is missing,
      // player 2 is still found at index 2.
      avatarFrames.emplace_back();
      icons.emplace_back();
      appealDirectors.emplace_back();
      continue;
    }
    engine::SceneObject& frame = iconPrefabs[i].Instantiate(parent);
    // Drops the offset and scale the prefab was saved with, so the frame sits exactly on its root.
    frame.SetLocalPosition(engine::Vec3(0));
    frame.SetLocalScale(engine::Vec3(1));
    avatarFrames.emplace_back(&frame);
    // The face is taken from the frame's first child; a frame without children gets an empty
    // entry, which ShowAvatar skips.
    icons.emplace_back(frame.ChildCount() > 0 ? frame.Child(0).GetComponent<engine::ui::Image>() : nullptr);
    appealDirectors.emplace_back(frame.GetComponent<engine::anim::TimelinePlayer>());
  }
}

engine::ui::Image* MapPlayerIcon::Icon(int i) const {
  return At(icons, i);
}

engine::anim::TimelinePlayer* MapPlayerIcon::AppealDirector(int i) const {
  return At(appealDirectors, i);
}

void MapPlayerIcon::ShowAvatar(int i, int avatar) {
  // The index is not checked, so i must lie in 0 to PlayerMax - 1. The number is stored even if no
  // picture is found, which keeps OnUpdate from trying again each frame.
  rpAvatarIndex[static_cast<std::size_t>(i)] = avatar;
  engine::ui::Image* icon = Icon(i);
  const engine::Sprite* picture = charactorAvaterIconData ? charactorAvaterIconData->MapIcon(avatar) : nullptr;
  // A number without a picture keeps the last face rather than a blank frame.
  if (icon && picture) icon->sprite = picture;
}

void MapPlayerIcon::OnStart() {
  CreateAvatarFrames();
  for (int i = 0; i < PlayerMax; ++i)
    ShowAvatar(i, AvatarOf(i));
  // Sets the visibility of the roots in the same call instead of leaving them as authored until
  // the next update.
  OnUpdate();
}

void MapPlayerIcon::OnUpdate() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  const int n = assigner ? assigner->AssignedPlayerCount() : 0;
  // With three assigned players roots 0 to 2 are shown; with one, or without an assigner, n > 1
  // fails and every root is hidden.
  for (int i = 0; i < static_cast<int>(iconRoots.size()); ++i)
    if (engine::SceneObject* root = iconRoots[static_cast<std::size_t>(i)].Get()) {
      // A single player sees no player icons.
      const bool want = n > 1 && i < n;
      if (root->ActiveSelf() != want) root->SetActive(want);
    }
  // Covers players who have not joined too, so their face is already right when their root
  // appears.
  for (int i = 0; i < PlayerMax; ++i)
    if (const int avatar = AvatarOf(i); avatar != rpAvatarIndex[static_cast<std::size_t>(i)]) ShowAvatar(i, avatar);
  if (!assigner) return;
  engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  // Presses are read by input player, but the greeting belongs to the game player assigned to it;
  // the two numbers may differ.
  for (const auto& [inputPlayer, gamePlayer] : assigner->AssignedPlayerIndexes()) {
    if (gamePlayer == 0) continue;  // the first player walks the avatar; its presses are no greeting
    const engine::input::InputPlayer* p = mapping.GetPlayer(inputPlayer);
    if (p && p->GetAnyButtonDown())
      if (engine::anim::TimelinePlayer* appeal = AppealDirector(gamePlayer)) appeal->Play();
  }
}

void MapPlayerIcon::Describe(engine::Describer<MapPlayerIcon>& d) {
  d.Field("iconRoots", &MapPlayerIcon::iconRoots);
  d.Field("avatarRoots", &MapPlayerIcon::avatarRoots);
  d.Field("iconPrefabs", &MapPlayerIcon::iconPrefabs);
  d.Field("charactorAvaterIconData", &MapPlayerIcon::charactorAvaterIconData).Required();
}

// Frame and face are set independently: a number without a sprite for one of them leaves that
// image as it was.
void MapAvaterSettingButtonIcon::Show(int avatar) {
  rpAvatarIndex = avatar;
  if (engine::ui::Image* frame = frameRoot.Get())
    if (avatar >= 0 && avatar < static_cast<int>(frameSprites.size()) && frameSprites[static_cast<std::size_t>(avatar)])
      frame->sprite = frameSprites[static_cast<std::size_t>(avatar)];
  if (engine::ui::Image* face = avatarRoot.Get())
    if (const engine::Sprite* picture = charactorAvaterIconData ? charactorAvaterIconData->MapIcon(avatar) : nullptr)
      face->sprite = picture;
}

void MapAvaterSettingButtonIcon::OnStart() {
  // The remembered number starts at 0, so without this call a saved avatar 0 would look unchanged
  // to OnUpdate and would not be drawn.
  Show(0);
  OnUpdate();
}

void MapAvaterSettingButtonIcon::OnUpdate() {
  if (const int avatar = AvatarOf(0); avatar != rpAvatarIndex) Show(avatar);
}

void MapAvaterSettingButtonIcon::Describe(engine::Describer<MapAvaterSettingButtonIcon>& d) {
  d.Field("frameRoot", &MapAvaterSettingButtonIcon::frameRoot);
  d.Field("avatarRoot", &MapAvaterSettingButtonIcon::avatarRoot).Required();
  d.Field("frameSprites", &MapAvaterSettingButtonIcon::frameSprites);
  d.Field("charactorAvaterIconData", &MapAvaterSettingButtonIcon::charactorAvaterIconData).Required();
}

}  // namespace CorvatApp::Harvest
