#pragma once
// The faces of the players on the map: one frame per joined player (shown
// only when more than one plays), whose picture follows that player's
// avatar and which waves when that player presses a button, and the avatar
// button's own picture, which follows the first player's avatar.

#include <array>
#include <vector>

#include "engine/anim/timeline_player.h"
#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp {
class CharactorAvaterIconData;
}

namespace CorvatApp::Harvest {

class MapPlayerIcon : public engine::Component {
 public:
  static constexpr int PlayerMax = 4;

  std::vector<engine::Ref<engine::SceneObject>> iconRoots;
  std::vector<engine::Ref<engine::SceneObject>> avatarRoots;
  std::vector<Prefab> iconPrefabs;
  const CharactorAvaterIconData* charactorAvaterIconData = nullptr;

  void CreateAvatarFrames();
  engine::ui::Image* Icon(int i) const;
  engine::anim::TimelinePlayer* AppealDirector(int i) const;

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<MapPlayerIcon>& d);

 private:
  void ShowAvatar(int i, int avatar);

  std::vector<engine::Ref<engine::SceneObject>> avatarFrames;
  std::vector<engine::Ref<engine::ui::Image>> icons;
  std::vector<engine::Ref<engine::anim::TimelinePlayer>> appealDirectors;
  std::array<int, PlayerMax> rpAvatarIndex{-1, -1, -1, -1};
};

class MapAvaterSettingButtonIcon : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> frameRoot;
  engine::Ref<engine::ui::Image> avatarRoot;
  std::vector<const engine::Sprite*> frameSprites;
  const CharactorAvaterIconData* charactorAvaterIconData = nullptr;

  int ShownAvatar() const { return rpAvatarIndex; }

  void OnStart() override;
  void OnUpdate() override;
  static void Describe(engine::Describer<MapAvaterSettingButtonIcon>& d);

 private:
  void Show(int avatar);

  int rpAvatarIndex = 0;
};

}  // namespace CorvatApp::Harvest
