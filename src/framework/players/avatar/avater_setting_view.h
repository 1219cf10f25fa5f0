#pragma once
// The avatar settings screen for a single player: one button per character,
// the first game player's choice in a bright frame. Choosing another character
// stores it at once; Back closes the screen once every joined player has a
// confirmed choice. Joining and leaving are open while it is shown.

#include <vector>

#include "engine/content/describe.h"
#include "engine/ui/graphic.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menus/character/charactor_avater_icon_data.h"

namespace CorvatApp::Harvest {

class AvaterSettingView : public MenuCommonView {
 public:
  std::vector<engine::Ref<engine::ui::Image>> avatarFrames;
  std::vector<engine::Ref<engine::ui::Image>> avatars;
  const CharactorAvaterIconData* charactorAvaterIconData = nullptr;
  const engine::Sprite* selectFrameSprite = nullptr;
  const engine::Sprite* unSelectFrameSprite = nullptr;

  void ResetAvatarIcon();
  void ResetAvatarFrame();
  void Show();
  // Bound to the character buttons; the current character changes nothing.
  void AvaterSelect(int idx);
  void AvaterSettingRemoveScene();
  // False when a joined player with a confirmed choice holds the avatar.
  bool CheckDifferent(int avatar) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<AvaterSettingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  bool isClosing = false;
  // The wait for the running "Show" or "Close" animation.
  engine::rx::Disposables animation{this};
};

}  // namespace CorvatApp::Harvest
