#pragma once
// The avatar settings screen for a single player: one button per character,
// the first game player's choice in a bright frame. Choosing another character
// stores it at once; Back closes the screen once every joined player has a
// confirmed choice. Joining and leaving are open while it is shown.

#include <vector>

#include "engine/content/describe.h"
#include "engine/ui/graphic.h"
#include "framework/players/avatar/avatar_setting_view_base.h"

namespace CorvatApp::Harvest {

class AvaterSettingView : public AvatarSettingViewBase {
 public:
  std::vector<engine::Ref<engine::ui::Image>> avatarFrames;
  std::vector<engine::Ref<engine::ui::Image>> avatars;
  const engine::Sprite* selectFrameSprite = nullptr;
  const engine::Sprite* unSelectFrameSprite = nullptr;

  void ResetAvatarIcon();
  void ResetAvatarFrame();
  // Bound to the character buttons; the current character changes nothing.
  void AvaterSelect(int idx);
  void AvaterSettingRemoveScene();

  static void Describe(engine::Describer<AvaterSettingView>& d);

 protected:
  void SetUpOnStart() override;
};

}  // namespace CorvatApp::Harvest
