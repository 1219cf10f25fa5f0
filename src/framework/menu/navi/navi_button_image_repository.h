#pragma once
// The glyphs of the button-hint bar. The repository tells which controller
// family the menu player used last, which of that controller's buttons or
// keys an action is bound to (by the family's own name for it: "Cross" on one
// family is "A" on another), and which picture shows that button. Touch, or
// no controller used yet, is no family: the hints then show nothing.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/input/input_mapping.h"
#include "engine/render/sprite.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class NaviButtonImageListData : public engine::DataAsset {
 public:
  // One picture per button, by its place on the pad.
  struct ButtonImageTable {
    const engine::Sprite* centerRight = nullptr;
    const engine::Sprite* leftShoulder1 = nullptr;
    const engine::Sprite* rightShoulder1 = nullptr;
    const engine::Sprite* rightButtonUp = nullptr;
    const engine::Sprite* rightButtonDown = nullptr;
    const engine::Sprite* rightButtonLeft = nullptr;
    const engine::Sprite* rightButtonRight = nullptr;

    static void Describe(engine::Describer<ButtonImageTable>& d) {
      d.Field("centerRight", &ButtonImageTable::centerRight);
      d.Field("leftShoulder1", &ButtonImageTable::leftShoulder1);
      d.Field("rightShoulder1", &ButtonImageTable::rightShoulder1);
      d.Field("rightButtonUp", &ButtonImageTable::rightButtonUp);
      d.Field("rightButtonDown", &ButtonImageTable::rightButtonDown);
      d.Field("rightButtonLeft", &ButtonImageTable::rightButtonLeft);
      d.Field("rightButtonRight", &ButtonImageTable::rightButtonRight);
    }
  };

  ButtonImageTable buttonImageSwitch;
  ButtonImageTable buttonImageSwitchJoyConL;
  ButtonImageTable buttonImageSteam;
  ButtonImageTable buttonImagePS4;
  ButtonImageTable buttonImageXbox360;

  static void Describe(engine::Describer<NaviButtonImageListData>& d) {
    d.Field("buttonImageSwitch", &NaviButtonImageListData::buttonImageSwitch);
    d.Field("buttonImageSwitchJoyConL", &NaviButtonImageListData::buttonImageSwitchJoyConL);
    d.Field("buttonImageSteam", &NaviButtonImageListData::buttonImageSteam);
    d.Field("buttonImagePS4", &NaviButtonImageListData::buttonImagePS4);
    d.Field("buttonImageXbox360", &NaviButtonImageListData::buttonImageXbox360);
  }
};

class NaviButtonImageRepository : public SingletonComponent<NaviButtonImageRepository> {
 public:
  enum class HardwareType : std::int32_t {
    None = -1,
    Switch = 0,
    SwitchJoyConL = 1,
    SwitchJoyConR = 2,
    Steam = 3,
    PS4 = 4,
    XBox360 = 5,
    Keyboard = 6,
  };
  enum class ButtonType : std::int32_t {
    None = -1,
    centerRight = 0,
    leftShoulder1 = 1,
    rightShoulder1 = 2,
    rightButtonUp = 3,
    rightButtonDown = 4,
    rightButtonLeft = 5,
    rightButtonRight = 6,
  };
  struct Hardware {
    HardwareType type = HardwareType::None;
    std::string name;  // the controller's name, empty for none
  };

  const NaviButtonImageListData* naviButtonImageListData = nullptr;

  // The family of the player's last used controller, and that controller's name.
  Hardware GetHardwareType(const engine::input::InputPlayer* player) const;
  // The family's name of the button or key bound to the action: on the
  // player's last used controller first, else on the first controller of that
  // name any player has a binding of it on. Maps switched off count too.
  std::string GetKeyString(const engine::input::InputPlayer* player, std::string_view actionName,
                           const std::string& hardwareName) const;
  const engine::Sprite* GetNaviButtonTexture(HardwareType hardwareType, std::string_view key) const;
  const engine::Sprite* GetNaviButtonTexture(HardwareType hardwareType, ButtonType buttonType) const;

  // The family a pad of that name belongs to; pads the platform does not
  // know are read by place, as the platform names their buttons.
  static HardwareType HardwareTypeOfPad(std::string_view padName);
  // The family's own name of a pad element ("a", "start" ...), empty when it has none.
  static std::string PadElementName(HardwareType hardwareType, std::string_view element);

  static ButtonType ElementNameToButtonTypeForSwitch(std::string_view name);
  static ButtonType ElementNameToButtonTypeForSwitchJoyConL(std::string_view name);
  static ButtonType ElementNameToButtonTypeForSwitchJoyConR(std::string_view name);
  static ButtonType ElementNameToButtonTypeForXBox360(std::string_view name);
  static ButtonType ElementNameToButtonTypeForPS4(std::string_view name);
  static ButtonType ElementNameToButtonTypeForPS4Consumer(std::string_view name);

  static void Describe(engine::Describer<NaviButtonImageRepository>& d) {
    d.Field("naviButtonImageListData", &NaviButtonImageRepository::naviButtonImageListData).Required();
  }

 private:
  // The identifier name of a binding's element on a controller of that family.
  static std::string ElementIdentifierName(const engine::input::ControllerRef& c, HardwareType family,
                                           const std::string& element);
};

}  // namespace CorvatApp
