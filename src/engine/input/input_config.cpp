/*
 * Looks up entries of the input configuration by name and checks that the names used across it
 * resolve. Problems builds on the lookups and on the key and pad name functions of the devices
 * code, and it gathers every finding instead of stopping at the first. Nothing here changes the
 * configuration.
 */
#include "engine/input/input_config.h"

#include <algorithm>
#include <set>

#include "engine/content/types.h"
#include "engine/input/devices.h"

namespace engine::input {

// Names must match exactly; of two actions with one name the first is returned. The pointer is
// good only while the list stays unchanged.
const InputActionDef* InputConfig::FindAction(std::string_view name) const {
  for (auto& a : actions) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

bool InputConfig::HasCategory(std::string_view name) const {
  return std::find(categories.begin(), categories.end(), name) != categories.end();
}

bool InputConfig::HasLayout(std::string_view name) const {
  return std::find(layouts.begin(), layouts.end(), name) != layouts.end();
}

const CustomControllerDef* InputConfig::FindCustom(std::string_view tag) const {
  for (auto& c : customControllers) {
    if (c.tag == tag) return &c;
  }
  return nullptr;
}

std::vector<std::string> InputConfig::Problems() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (auto& a : actions) {
    // The insert fails for a name already in the set, so a name used three times is reported
    // twice.
    if (!seen.insert(a.name).second) out.push_back("the action '" + a.name + "' is named twice");
  }
  // Emptied so that a player may share its name with an action.
  seen.clear();
  for (auto& p : players) {
    if (!seen.insert(p.name).second) out.push_back("the player '" + p.name + "' is named twice");
    for (auto& c : p.enabledCategories) {
      if (!HasCategory(c)) out.push_back(p.name + " enables the unknown category '" + c + "'");
    }
    for (auto& t : p.customControllers) {
      if (!FindCustom(t)) out.push_back(p.name + " names the unknown custom controller '" + t + "'");
    }
    // A starting map must agree with a library map in controller, category and layout together; a
    // Menu map for the keyboard does not satisfy a player asking for Menu on the joystick.
    for (auto& m : p.maps) {
      bool found = false;
      for (auto& d : maps)
        found = found || (d.controller == m.controller && d.category == m.category && d.layout == m.layout);
      if (!found) out.push_back(p.name + " starts with a map that does not exist: " + m.category + "/" + m.layout);
    }
  }
  for (auto& m : maps) {
    std::string where = m.category + "/" + m.layout;
    if (!HasCategory(m.category)) out.push_back("a map has the unknown category '" + m.category + "'");
    if (!HasLayout(m.layout)) out.push_back("a map has the unknown layout '" + m.layout + "'");
    // Stays null for other controllers and for a tag that fits none. In the latter case each
    // binding of the map is reported as an unknown element as well.
    const CustomControllerDef* custom = nullptr;
    if (m.controller == ControllerType::Custom) {
      custom = FindCustom(m.customTag);
      if (!custom) out.push_back("the custom map " + where + " fits no custom controller");
    }
    for (auto& b : m.bindings) {
      if (!FindAction(b.action)) out.push_back("the map " + where + " binds the unknown action '" + b.action + "'");
      bool known = false;
      switch (m.controller) {
        // KeyFromName gives 0 for an unknown key, while the pad lookups give -1, as 0 is a valid
        // pad index.
        case ControllerType::Keyboard: known = KeyFromName(b.element) != 0; break;
        case ControllerType::Joystick:
          known = PadButtonFromName(b.element) >= 0 || PadAxisFromName(b.element) >= 0;
          break;
        case ControllerType::Custom:
          known = custom && (std::count(custom->buttons.begin(), custom->buttons.end(), b.element) ||
                             std::count(custom->axes.begin(), custom->axes.end(), b.element));
          break;
      }
      if (!known) out.push_back("the map " + where + " binds the unknown element '" + b.element + "'");
    }
  }
  return out;
}

void RegisterInputTypes() {
  // The text is the name the content registry knows this asset type by.
  Types::AddAsset<InputConfig>("InputConfig");
}

}  // namespace engine::input
