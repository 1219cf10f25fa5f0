#pragma once
// One controller map: the bindings of one kind of controller for one map
// category and layout. Players hold live copies of the authored maps; a map
// can be written as JSON text and read back, which is how edited key maps are
// saved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_config.h"

namespace engine::input {

// A binding inside a live map. Its id is unique within the map.
struct ActionElementMap {
  int id = 0;
  std::string action;
  std::string element;  // the element's identifier name: a key or pad element name
  AxisRange range = AxisRange::Positive;
  AxisRange elementRange = AxisRange::Full;
  bool invert = false;
  // The element resolved to the controller's own code, filled on first use.
  mutable int code = kUnresolved;
  static constexpr int kUnresolved = -2;
};

class ControllerMap {
 public:
  ControllerType controllerType = ControllerType::Keyboard;
  std::string category;
  std::string layout = "Default";
  std::string customTag;

  static ControllerMap FromDef(const InputMapDef& def);

  const std::vector<ActionElementMap>& Bindings() const { return bindings_; }
  const ActionElementMap* Find(int id) const;
  ActionElementMap* Find(int id);
  std::vector<const ActionElementMap*> ForAction(std::string_view action) const;
  // The first binding of the action that shows in a field of that side: a
  // button bound to that side, or a whole axis for either side.
  const ActionElementMap* FirstForAction(std::string_view action, AxisRange range) const;
  // Adds a binding and returns its id.
  int Add(ActionElementMap binding);
  bool Remove(int id);

  // JSON text of the map, and the map read back from it. FromJson refuses a
  // text that does not parse or does not describe a map, saying why.
  std::string ToJson() const;
  static std::optional<ControllerMap> FromJson(std::string_view text, std::string* why);

 private:
  std::vector<ActionElementMap> bindings_;
  int nextId_ = 1;
};

}  // namespace engine::input
