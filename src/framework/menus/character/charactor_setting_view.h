#pragma once
// The character settings screen, added over the screen that opened it. While
// it is open anybody can join with their join button and leave with their
// leave button. Each joined player unlocks their choice with their decision
// button, browses the characters with next and previous and confirms again;
// a character that another joined player has confirmed cannot be confirmed.
// The screen closes only when somebody has joined and everybody has confirmed.

#include <vector>

#include "engine/content/describe.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menus/character/charactor_avater_icon_data.h"
#include "framework/players/avatar/avatar_select_item.h"

namespace CorvatApp {

class CharactorSettingView : public MenuCommonView {
 public:
  static constexpr const char* InputActionAvatarNext = "Avatar Next";
  static constexpr const char* InputActionAvatarPrev = "Avatar Prev";
  static constexpr const char* InputActionAvatarDecision = "Avatar Decision";

  std::vector<engine::Ref<Harvest::AvatarSelectItem>> avatarSelectItems;
  const CharactorAvaterIconData* charactorAvaterIconData = nullptr;

  void CharactorSettingRemoveScene();
  // True when no confirmed joined player holds the avatar.
  bool CheckDifferent(int avatar) const;
  void ResetAvatarIcon();
  void Show();

  // The per-frame steps, public so that tests can run them in a known order.
  void UpdateChoices();
  void UpdateDisplay();

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(engine::Describer<CharactorSettingView>& d);

 protected:
  void SetUpOnStart() override;

 private:
  void SetupSelector();
  void RemoveOwnScene();
  int AvatarCount() const;

  bool isClosing = false;
  // The wait for the running "Show" or "Close" animation.
  engine::rx::Disposables animation{this};
};

}  // namespace CorvatApp
