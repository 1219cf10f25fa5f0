/*
 * Leads from a controller and an action to the picture of a button, through names. The
 * controller's name decides the family, the platform's name of the bound element is translated
 * into that family's own name, and this name is looked up in the family's row to get a place on
 * the pad, which selects the sprite. The name is the link between the two halves: what
 * GetKeyString() returns is the key GetNaviButtonTexture() expects, so the spellings in kPadNames
 * and in the name rows have to agree. No result is stored; every query reads the current input
 * mapping.
 */
#include "framework/menu/navi/navi_button_image_repository.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "engine/input/input_system.h"

namespace CorvatApp {

namespace {

using HardwareType = NaviButtonImageRepository::HardwareType;
using ButtonType = NaviButtonImageRepository::ButtonType;
using engine::input::ControllerRef;
using engine::input::ControllerType;

// One family's names, in ButtonType order from centerRight to rightButtonRight.
using NameRow = std::array<std::string_view, 7>;

// The index found is the enum value itself, so the order of a row and the numbers of ButtonType
// must change together. The match is exact, case included: "Cross" is entry 4 of kPS4Names and
// gives rightButtonDown, while "cross" gives None.
ButtonType Lookup(const NameRow& names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<ButtonType>(i);
  }
  return ButtonType::None;
}

// The four face buttons stand in the order up, down, left, right. The same letter can therefore
// sit at different indexes: "A" is entry 6 here, the right button, but entry 4 in kXBox360Names,
// the bottom one.
constexpr NameRow kSwitchNames{"+ Button", "L", "R", "X", "B", "Y", "A"};
constexpr NameRow kJoyConLNames{"- Button", "SL", "SR", "Up Button", "Down Button", "Left Button", "Right Button"};
// The places are those of a right Joy-Con held sideways with its rail up: Y comes to the top, A to
// the bottom, B to the left and X to the right. SL and SR then serve as the shoulder buttons.
constexpr NameRow kJoyConRNames{"+ Button", "SL", "SR", "Y", "A", "B", "X"};
constexpr NameRow kXBox360Names{"Start", "Left Shoulder", "Right Shoulder", "Y", "A", "X", "B"};
constexpr NameRow kPS4Names{"Options", "L1", "R1", "Triangle", "Cross", "Square", "Circle"};
constexpr NameRow kPS4ConsumerNames{"OPTIONS button", "L1 button",     "R1 button",    "triangle button",
                                    "cross button",   "square button", "circle button"};

// The platform names pad elements by place, as on the Xbox 360 family:
// "a" is the bottom face button, "b" the right one, "x" the left, "y" the
// top. Nintendo pads are named by the letters printed on them instead.
struct PadNames {
  std::string_view element;
  std::string_view switchPro, joyConL, joyConR, xbox, ps4;
};
// An empty cell means that the family has no name for the element. The "back" row yields names
// that no name row lists, since ButtonType has no place for that button: on a PS4 pad it becomes
// "Share", which looks up as None and has no picture.
constexpr std::array kPadNames{
    PadNames{"start", "+ Button", "- Button", "+ Button", "Start", "Options"},
    PadNames{"back", "- Button", "", "", "Back", "Share"},
    PadNames{"leftshoulder", "L", "SL", "SL", "Left Shoulder", "L1"},
    PadNames{"rightshoulder", "R", "SR", "SR", "Right Shoulder", "R1"},
    PadNames{"y", "Y", "Up Button", "Y", "Y", "Triangle"},
    PadNames{"a", "A", "Down Button", "A", "A", "Cross"},
    PadNames{"x", "X", "Left Button", "B", "X", "Square"},
    PadNames{"b", "B", "Right Button", "X", "B", "Circle"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // Taking each character as unsigned char keeps bytes above 127 from reaching tolower() as
  // negative values, for which its behavior is undefined.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Finds a part anywhere in the text, not just as a whole word. Case counts, so callers pass
// lowered text and lowercase parts.
bool HasAny(const std::string& text, std::initializer_list<std::string_view> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](std::string_view p) { return text.find(p) != std::string::npos; });
}

HardwareType FamilyOf(const engine::input::InputMapping& mapping, const ControllerRef& c) {
  switch (c.type) {
    case ControllerType::Keyboard: return HardwareType::Keyboard;
    case ControllerType::Joystick: return NaviButtonImageRepository::HardwareTypeOfPad(mapping.ControllerName(c));
    case ControllerType::Custom: break;
  }
  // The on-screen controls are seen, not named.
  return HardwareType::None;
}

}  // namespace

// The first match wins, so the order of the tests matters. "Nintendo Switch Joy-Con (L)" also
// contains "nintendo" and would come out as Switch if that test ran before the Joy-Con ones. A
// name with "Joy-Con (L/R)" matches neither single side and becomes Switch through the word
// "nintendo" or "switch". An empty name ends as XBox360.
HardwareType NaviButtonImageRepository::HardwareTypeOfPad(std::string_view padName) {
  std::string name = Lower(padName);
  if (HasAny(name, {"joy-con (l)", "joycon (l)", "joy-con l", "joycon l"})) return HardwareType::SwitchJoyConL;
  if (HasAny(name, {"joy-con (r)", "joycon (r)", "joy-con r", "joycon r"})) return HardwareType::SwitchJoyConR;
  if (HasAny(name, {"nintendo", "switch"})) return HardwareType::Switch;
  if (HasAny(name, {"steam"})) return HardwareType::Steam;
  if (HasAny(name, {"ps4", "ps5", "playstation", "dualshock", "dualsense"})) return HardwareType::PS4;
  return HardwareType::XBox360;
}

std::string NaviButtonImageRepository::PadElementName(HardwareType hardwareType, std::string_view element) {
  for (const PadNames& row : kPadNames) {
    if (row.element != element) continue;
    switch (hardwareType) {
      case HardwareType::Switch: return std::string(row.switchPro);
      case HardwareType::SwitchJoyConL: return std::string(row.joyConL);
      case HardwareType::SwitchJoyConR: return std::string(row.joyConR);
      case HardwareType::Steam:
      case HardwareType::XBox360: return std::string(row.xbox);
      case HardwareType::PS4: return std::string(row.ps4);
      case HardwareType::None:
      case HardwareType::Keyboard: break;
    }
  }
  return {};
}

std::string NaviButtonImageRepository::ElementIdentifierName(const ControllerRef& c, HardwareType family,
                                                             const std::string& element) {
  if (c.type != ControllerType::Joystick) return element;
  std::string name = PadElementName(family, element);
  // An element without a family name keeps the platform's: "back" on a left Joy-Con stays "back",
  // so the action still counts as bound for GetKeyString().
  return name.empty() ? element : name;
}

NaviButtonImageRepository::Hardware NaviButtonImageRepository::GetHardwareType(
    const engine::input::InputPlayer* player) const {
  Hardware hardware;
  if (!player || !engine::Engine::Exists()) return hardware;
  std::optional<ControllerRef> last = player->LastActiveController();
  if (!last) return hardware;
  const engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  hardware.type = FamilyOf(mapping, *last);
  // On-screen controls leave the name empty as well, which stops GetKeyString() from searching
  // other controllers by name.
  if (hardware.type != HardwareType::None) hardware.name = mapping.ControllerName(*last);
  return hardware;
}

std::string NaviButtonImageRepository::GetKeyString(const engine::input::InputPlayer* player,
                                                    std::string_view actionName,
                                                    const std::string& hardwareName) const {
  if (!player || !engine::Engine::Exists()) return {};
  const engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  // Takes the first binding in the first map that has one for the action; further bindings of the
  // same action are not reported. An empty result means that this controller has none.
  auto firstBinding = [&](const engine::input::InputPlayer& p, const ControllerRef& c) -> std::string {
    for (const engine::input::ControllerMap* map : p.Maps(c)) {
      std::vector<const engine::input::ActionElementMap*> bound = map->ForAction(actionName);
      if (!bound.empty()) return ElementIdentifierName(c, FamilyOf(mapping, c), bound.front()->element);
    }
    return {};
  };
  if (std::optional<ControllerRef> last = player->LastActiveController()) {
    if (std::string name = firstBinding(*player, *last); !name.empty()) return name;
  }
  if (hardwareName.empty()) return {};
  for (int id = 0; id < mapping.PlayerCount(); ++id) {
    const engine::input::InputPlayer& other = *mapping.GetPlayer(id);
    for (const ControllerRef& c : other.Controllers()) {
      // A pad's family follows from its name alone, so a binding found on another pad of the same
      // name is spelled in the same family's terms and fits the same picture table.
      if (mapping.ControllerName(c) != hardwareName) continue;
      if (std::string name = firstBinding(other, c); !name.empty()) return name;
    }
  }
  return {};
}

// The key must be spelled as this family spells it. For PS4, "Cross" becomes rightButtonDown and
// then the rightButtonDown picture of buttonImagePS4. Steam shares the Xbox 360 names but keeps
// its own pictures.
const engine::Sprite* NaviButtonImageRepository::GetNaviButtonTexture(HardwareType hardwareType,
                                                                      std::string_view key) const {
  switch (hardwareType) {
    case HardwareType::Switch: return GetNaviButtonTexture(hardwareType, ElementNameToButtonTypeForSwitch(key));
    case HardwareType::SwitchJoyConL:
      return GetNaviButtonTexture(hardwareType, ElementNameToButtonTypeForSwitchJoyConL(key));
    case HardwareType::SwitchJoyConR:
      return GetNaviButtonTexture(hardwareType, ElementNameToButtonTypeForSwitchJoyConR(key));
    case HardwareType::PS4: return GetNaviButtonTexture(hardwareType, ElementNameToButtonTypeForPS4(key));
    case HardwareType::Steam:
    case HardwareType::XBox360: return GetNaviButtonTexture(hardwareType, ElementNameToButtonTypeForXBox360(key));
    case HardwareType::None:
    case HardwareType::Keyboard: break;
  }
  return nullptr;
}

// Picks the family's table first, then the place in it. Null comes back for a missing list, for a
// family or button without a picture, and for a table entry that was left unset.
const engine::Sprite* NaviButtonImageRepository::GetNaviButtonTexture(HardwareType hardwareType,
                                                                      ButtonType buttonType) const {
  if (!naviButtonImageListData) return nullptr;
  const NaviButtonImageListData& list = *naviButtonImageListData;
  const NaviButtonImageListData::ButtonImageTable* table = nullptr;
  switch (hardwareType) {
    case HardwareType::Switch:
    case HardwareType::SwitchJoyConR: table = &list.buttonImageSwitch; break;
    case HardwareType::SwitchJoyConL: table = &list.buttonImageSwitchJoyConL; break;
    case HardwareType::Steam: table = &list.buttonImageSteam; break;
    case HardwareType::PS4: table = &list.buttonImagePS4; break;
    case HardwareType::XBox360: table = &list.buttonImageXbox360; break;
    case HardwareType::None:
    case HardwareType::Keyboard: return nullptr;
  }
  switch (buttonType) {
    case ButtonType::centerRight: return table->centerRight;
    case ButtonType::leftShoulder1: return table->leftShoulder1;
    case ButtonType::rightShoulder1: return table->rightShoulder1;
    case ButtonType::rightButtonUp: return table->rightButtonUp;
    case ButtonType::rightButtonDown: return table->rightButtonDown;
    case ButtonType::rightButtonLeft: return table->rightButtonLeft;
    case ButtonType::rightButtonRight: return table->rightButtonRight;
    case ButtonType::None: break;
  }
  return nullptr;
}

ButtonType NaviButtonImageRepository::ElementNameToButtonTypeForSwitch(std::string_view name) {
  return Lookup(kSwitchNames, name);
}
ButtonType NaviButtonImageRepository::ElementNameToButtonTypeForSwitchJoyConL(std::string_view name) {
  return Lookup(kJoyConLNames, name);
}
ButtonType NaviButtonImageRepository::ElementNameToButtonTypeForSwitchJoyConR(std::string_view name) {
  return Lookup(kJoyConRNames, name);
}
// Serves Steam pads too, since PadElementName() gives both families the same names.
ButtonType NaviButtonImageRepository::ElementNameToButtonTypeForXBox360(std::string_view name) {
  return Lookup(kXBox360Names, name);
}
ButtonType NaviButtonImageRepository::ElementNameToButtonTypeForPS4(std::string_view name) {
  return Lookup(kPS4Names, name);
}
ButtonType NaviButtonImageRepository::ElementNameToButtonTypeForPS4Consumer(std::string_view name) {
  return Lookup(kPS4ConsumerNames, name);
}

}  // namespace CorvatApp
