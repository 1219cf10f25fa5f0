#pragma once
// What the avatar settings screens share: joining and leaving are open while
// one is shown, its "Show" animation opens the input, and it closes with its
// "Close" animation only once somebody has joined and every joined player has
// a confirmed choice. A character that a joined player has confirmed cannot
// be confirmed by another.

#include "engine/rx/disposable.h"
#include "framework/menu/menu_common_view.h"
#include "framework/menus/character/charactor_avater_icon_data.h"

namespace CorvatApp::Harvest {

class AvatarSettingViewBase : public MenuCommonView {
 public:
  const CharactorAvaterIconData* charactorAvaterIconData = nullptr;

  void Show();
  // False when a joined player with a confirmed choice holds the avatar.
  bool CheckDifferent(int avatar) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Removes the screen's scene after its "Close" animation; nothing while it
  // is closing already, nobody has joined or a joined player has not confirmed.
  void RemoveSceneWhenAllSelected();

 private:
  bool isClosing = false;
  // The wait for the running "Show" or "Close" animation.
  engine::rx::Disposables animation{this};
};

}  // namespace CorvatApp::Harvest
