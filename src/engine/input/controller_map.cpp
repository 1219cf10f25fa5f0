/*
 * Turns authored map definitions into live controller maps, searches their bindings, and carries
 * maps to JSON text and back. FromDef and FromJson both fill the binding list through Add, which
 * numbers the bindings, and the searches walk that list in the order of adding. Enum values travel
 * as the names in the EnumNames tables, so renaming an entry there makes saved maps that use the
 * old name unreadable.
 */
#include "engine/input/controller_map.h"

#include <nlohmann/json.hpp>

namespace engine::input {
namespace {

template <class E>
std::string NameOf(E value) {
  for (auto& e : EnumNames(E{})) {
    if (e.value == value) return std::string(e.name);
  }
  // A value outside its table becomes an empty name, which ValueOf then refuses, since no table
  // holds an empty one.
  return {};
}

// Matches the exact spelling, case included. On failure `out` keeps what it had.
template <class E>
bool ValueOf(const nlohmann::json& j, E& out) {
  if (!j.is_string()) return false;
  for (auto& e : EnumNames(E{})) {
    if (e.name == j.get<std::string>()) {
      out = e.value;
      return true;
    }
  }
  return false;
}

}  // namespace

ControllerMap ControllerMap::FromDef(const InputMapDef& def) {
  ControllerMap m;
  m.controllerType = def.controller;
  m.category = def.category;
  m.layout = def.layout;
  m.customTag = def.customTag;
  // The 0 is only a placeholder: Add gives the real id, so the bindings count from 1 in the order
  // of the definition.
  for (auto& b : def.bindings)
    m.Add(ActionElementMap{0, b.action, b.element, b.range, b.elementRange, b.invert});
  return m;
}

// The pointer leads into the binding vector, so an Add or Remove can leave it dangling; keep the
// id instead.
const ActionElementMap* ControllerMap::Find(int id) const {
  for (auto& b : bindings_) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

ActionElementMap* ControllerMap::Find(int id) {
  for (auto& b : bindings_) {
    if (b.id == id) return &b;
  }
  return nullptr;
}

std::vector<const ActionElementMap*> ControllerMap::ForAction(std::string_view action) const {
  std::vector<const ActionElementMap*> out;
  for (auto& b : bindings_) {
    if (b.action == action) out.push_back(&b);
  }
  return out;
}

const ActionElementMap* ControllerMap::FirstForAction(std::string_view action, AxisRange range) const {
  for (auto& b : bindings_) {
    if (b.action != action) continue;
    // Asked for Negative, this passes over a Positive binding and takes a Negative or Full one;
    // asked for Full, it takes the action's first binding whatever its side.
    if (b.range == range || b.range == AxisRange::Full || range == AxisRange::Full) return &b;
  }
  return nullptr;
}

int ControllerMap::Add(ActionElementMap binding) {
  // Overwrites any id the caller set. Remove does not turn the counter back, so a removed id is
  // not handed to a later binding of this map.
  binding.id = nextId_++;
  bindings_.push_back(std::move(binding));
  return bindings_.back().id;
}

bool ControllerMap::Remove(int id) {
  return std::erase_if(bindings_, [id](const ActionElementMap& b) { return b.id == id; }) > 0;
}

std::string ControllerMap::ToJson() const {
  nlohmann::json j;
  j["controllerType"] = NameOf(controllerType);
  j["category"] = category;
  j["layout"] = layout;
  if (!customTag.empty()) j["customTag"] = customTag;
  nlohmann::json list = nlohmann::json::array();
  for (auto& b : bindings_) {
    // Ids and resolved codes stay out of the text: reading it back numbers the bindings afresh
    // from 1 and leaves each code unresolved.
    list.push_back({{"action", b.action},
                    {"element", b.element},
                    {"range", NameOf(b.range)},
                    {"elementRange", NameOf(b.elementRange)},
                    {"invert", b.invert}});
  }
  j["bindings"] = std::move(list);
  return j.dump();
}

// Checks each part before taking it over and stops at the first fault, so one bad binding refuses
// the whole map. `why` may be null and is written only on failure.
std::optional<ControllerMap> ControllerMap::FromJson(std::string_view text, std::string* why) {
  auto fail = [why](std::string message) -> std::optional<ControllerMap> {
    if (why) *why = std::move(message);
    return std::nullopt;
  };
  // The false turns exceptions off; text that does not parse comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) return fail("the text is not JSON");
  if (!j.is_object()) return fail("the text is not a map object");
  ControllerMap m;
  if (!j.contains("controllerType") || !ValueOf(j["controllerType"], m.controllerType))
    return fail("the map names no known controller type");
  if (!j.contains("category") || !j["category"].is_string()) return fail("the map names no category");
  m.category = j["category"].get<std::string>();
  if (j.contains("layout")) {
    if (!j["layout"].is_string()) return fail("the layout is not a text");
    m.layout = j["layout"].get<std::string>();
  }
  if (j.contains("customTag")) {
    if (!j["customTag"].is_string()) return fail("the custom tag is not a text");
    m.customTag = j["customTag"].get<std::string>();
  }
  if (!j.contains("bindings") || !j["bindings"].is_array()) return fail("the map has no list of bindings");
  for (auto& b : j["bindings"]) {
    if (!b.is_object()) return fail("a binding is not an object");
    ActionElementMap a;
    if (!b.contains("action") || !b["action"].is_string()) return fail("a binding names no action");
    if (!b.contains("element") || !b["element"].is_string()) return fail("a binding names no element");
    a.action = b["action"].get<std::string>();
    a.element = b["element"].get<std::string>();
    // Range, element range and invert may be missing and then keep the defaults of
    // ActionElementMap, but a value that is present must be valid.
    if (b.contains("range") && !ValueOf(b["range"], a.range)) return fail("a binding has an unknown range");
    if (b.contains("elementRange") && !ValueOf(b["elementRange"], a.elementRange))
      return fail("a binding has an unknown element range");
    if (b.contains("invert")) {
      if (!b["invert"].is_boolean()) return fail("a binding's invert is not true or false");
      a.invert = b["invert"].get<bool>();
    }
    m.Add(std::move(a));
  }
  return m;
}

}  // namespace engine::input
