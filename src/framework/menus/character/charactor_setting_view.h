#pragma once
// The character settings screen, added over the screen that opened it. While
// it is open anybody can join with their join button and leave with their
// leave button. Each joined player unlocks their choice with their decision
// button, browses the characters with next and previous and confirms again;
// a character that another joined player has confirmed cannot be confirmed.
// The screen closes only when somebody has joined and everybody has confirmed.

#include <vector>

#include "engine/content/describe.h"
#include "framework/players/avatar/avatar_select_item.h"
#include "framework/players/avatar/avatar_setting_view_base.h"

namespace CorvatApp {

class CharactorSettingView : public Harvest::AvatarSettingViewBase {
 public:
  static constexpr const char* InputActionAvatarNext = "Avatar Next";
  static constexpr const char* InputActionAvatarPrev = "Avatar Prev";
  static constexpr const char* InputActionAvatarDecision = "Avatar Decision";

  std::vector<engine::Ref<Harvest::AvatarSelectItem>> avatarSelectItems;

  void CharactorSettingRemoveScene();
  void ResetAvatarIcon();

  // The per-frame steps, public so that tests can run them in a known order.
  void UpdateChoices();
  void UpdateDisplay();

  static void Describe(engine::Describer<CharactorSettingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void SetupSelector();
  int AvatarCount() const;
};

}  // namespace CorvatApp
