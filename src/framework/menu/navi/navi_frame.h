#pragma once
// One slot of the button-hint bar: the glyph of the button an action is bound
// to (for a keyboard, the key's name in brackets) and its label. Each frame it
// asks which controller the menu player used last and what the slot's action
// is bound to there, and shows or hides its parts when either changes.

#include <string>

#include "engine/content/describe.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/menu/menu_input_names.h"
#include "framework/menu/navi/navi_button_image_repository.h"
#include "framework/text/localized_setters.h"

namespace CorvatApp {

class NaviFrame : public engine::Component {
 public:
  using HardwareType = NaviButtonImageRepository::HardwareType;
  static constexpr const char* PlayerName = MenuInputNames::PlayerName;

  engine::Ref<engine::ui::Image> naviFrameButtonIcon;
  engine::Ref<engine::ui::Text> naviFrameKeyString;
  engine::Ref<LocalizedTextSetter> naviFrameLocalizedText;
  // Between the glyph or key and the label, in canvas units.
  float labelGap = 14;

  // Gives the slot a hint: the action whose button it shows and the label's text id.
  void SetNaviFrame(const std::string& action, const std::string& text);
  void RemoveNaviFrame();
  void UpdateNaviFrame(HardwareType hardwareType, const std::string& keyString, const std::string& frameText);

  bool IsShow() const { return isShow; }
  const std::string& ActionName() const { return actionName; }
  const std::string& FrameText() const { return frameText; }
  HardwareType CurrentHardwareType() const { return rpHardwareType.Value(); }
  const std::string& CurrentKeyString() const { return rpKeyString.Value(); }
  // Whether the glyph or key text and the label are on screen.
  bool IsShowingParts() const { return isShowingParts; }
  // Lines its shown parts up from its left edge, glyph or key first, then the
  // label, and returns the width they take.
  float LayoutParts();

  void OnStart() override;
  static void Describe(engine::Describer<NaviFrame>& d);

 private:
  void Refresh() { UpdateNaviFrame(rpHardwareType.Value(), rpKeyString.Value(), frameText); }
  void Poll();

  engine::rx::ReactiveProperty<HardwareType> rpHardwareType{HardwareType::None};
  engine::rx::ReactiveProperty<std::string> rpKeyString{std::string()};
  bool isShow = false;
  std::string actionName;
  std::string frameText;
  std::string keyText;  // reused for the bracketed key name
  bool isShowingParts = false;
};

}  // namespace CorvatApp
