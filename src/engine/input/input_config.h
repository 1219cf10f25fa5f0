#pragma once
// The authored configuration of the action mapping: actions, map categories,
// layouts, input players with the maps each one starts with, custom
// controllers, and the library of default controller maps.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/content/field_traits.h"

namespace engine::input {

enum class ActionType { Button, Axis };
enum class ControllerType { Keyboard, Joystick, Custom };
// Which side of an axis a binding drives or reads.
enum class AxisRange { Full, Positive, Negative };

constexpr auto EnumNames(ActionType) {
  return std::array{EnumName<ActionType>{"Button", ActionType::Button}, EnumName<ActionType>{"Axis", ActionType::Axis}};
}
constexpr auto EnumNames(ControllerType) {
  return std::array{EnumName<ControllerType>{"Keyboard", ControllerType::Keyboard},
                    EnumName<ControllerType>{"Joystick", ControllerType::Joystick},
                    EnumName<ControllerType>{"Custom", ControllerType::Custom}};
}
constexpr auto EnumNames(AxisRange) {
  return std::array{EnumName<AxisRange>{"Full", AxisRange::Full}, EnumName<AxisRange>{"Positive", AxisRange::Positive},
                    EnumName<AxisRange>{"Negative", AxisRange::Negative}};
}

struct InputActionDef {
  std::string name;
  ActionType type = ActionType::Button;
  float longPressSeconds = 0;  // 0: the configuration's default
  static void Describe(Describer<InputActionDef>& d) {
    d.Field("name", &InputActionDef::name).Required();
    d.Field("type", &InputActionDef::type);
    d.Field("longPressSeconds", &InputActionDef::longPressSeconds);
  }
};

// One element of a controller bound to an action.
//   range: for a button or a half axis feeding an axis action, the side it
//          drives; Full for a whole axis.
//   elementRange: for an axis element, the half that is read (a stick half
//          driving a button action); Full for the whole axis.
struct InputBindingDef {
  std::string action;
  std::string element;
  AxisRange range = AxisRange::Positive;
  AxisRange elementRange = AxisRange::Full;
  bool invert = false;
  static void Describe(Describer<InputBindingDef>& d) {
    d.Field("action", &InputBindingDef::action).Required();
    d.Field("element", &InputBindingDef::element).Required();
    d.Field("range", &InputBindingDef::range);
    d.Field("elementRange", &InputBindingDef::elementRange);
    d.Field("invert", &InputBindingDef::invert);
  }
};

struct InputMapDef {
  ControllerType controller = ControllerType::Keyboard;
  std::string category;
  std::string layout = "Default";
  std::string customTag;  // for custom controllers: the controller it fits
  std::vector<InputBindingDef> bindings;
  static void Describe(Describer<InputMapDef>& d) {
    d.Field("controller", &InputMapDef::controller);
    d.Field("category", &InputMapDef::category).Required();
    d.Field("layout", &InputMapDef::layout);
    d.Field("customTag", &InputMapDef::customTag);
    d.Field("bindings", &InputMapDef::bindings);
  }
};

// A map a player starts with: from the library, by controller, category, layout.
struct InputPlayerMapDef {
  ControllerType controller = ControllerType::Keyboard;
  std::string category;
  std::string layout = "Default";
  static void Describe(Describer<InputPlayerMapDef>& d) {
    d.Field("controller", &InputPlayerMapDef::controller);
    d.Field("category", &InputPlayerMapDef::category).Required();
    d.Field("layout", &InputPlayerMapDef::layout);
  }
};

struct InputPlayerDef {
  std::string name;
  bool keyboard = false;
  int maxPads = 0;                             // pads handed to this player as they are plugged in
  std::vector<std::string> customControllers;  // tags
  std::vector<std::string> enabledCategories;
  std::vector<InputPlayerMapDef> maps;
  static void Describe(Describer<InputPlayerDef>& d) {
    d.Field("name", &InputPlayerDef::name).Required();
    d.Field("keyboard", &InputPlayerDef::keyboard);
    d.Field("maxPads", &InputPlayerDef::maxPads);
    d.Field("customControllers", &InputPlayerDef::customControllers);
    d.Field("enabledCategories", &InputPlayerDef::enabledCategories);
    d.Field("maps", &InputPlayerDef::maps);
  }
};

// A controller whose elements code sets: an on-screen stick and buttons.
struct CustomControllerDef {
  std::string tag;
  std::vector<std::string> buttons;
  std::vector<std::string> axes;
  static void Describe(Describer<CustomControllerDef>& d) {
    d.Field("tag", &CustomControllerDef::tag).Required();
    d.Field("buttons", &CustomControllerDef::buttons);
    d.Field("axes", &CustomControllerDef::axes);
  }
};

class InputConfig : public DataAsset {
 public:
  float deadZone = 0.2f;
  float longPressSeconds = 1.0f;
  std::vector<InputActionDef> actions;
  std::vector<std::string> categories;
  std::vector<std::string> layouts;
  std::vector<CustomControllerDef> customControllers;
  std::vector<InputPlayerDef> players;
  std::vector<InputMapDef> maps;

  static void Describe(Describer<InputConfig>& d) {
    d.Field("deadZone", &InputConfig::deadZone);
    d.Field("longPressSeconds", &InputConfig::longPressSeconds);
    d.Field("actions", &InputConfig::actions);
    d.Field("categories", &InputConfig::categories);
    d.Field("layouts", &InputConfig::layouts);
    d.Field("customControllers", &InputConfig::customControllers);
    d.Field("players", &InputConfig::players);
    d.Field("maps", &InputConfig::maps);
  }

  const InputActionDef* FindAction(std::string_view name) const;
  bool HasCategory(std::string_view name) const;
  bool HasLayout(std::string_view name) const;
  const CustomControllerDef* FindCustom(std::string_view tag) const;
  // Every name that does not resolve, one line each; empty when sound.
  std::vector<std::string> Problems() const;
};

// Registers the input types with the content registry.
void RegisterInputTypes();

}  // namespace engine::input

namespace engine {
using input::RegisterInputTypes;
}
