/*
 * Holds the name lookups behind the type registry, where an unknown name gives null.
 */
#include "engine/content/types.h"

namespace engine {

// "items/sword" gives "sword"; a path without a slash is returned whole.
std::string DataAsset::AssetName() const {
  auto slash = path_.rfind('/');
  return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// A function-local static is built on first use, so registration does not depend on the
// initialisation order of other globals.
std::map<std::string, const ComponentType*, std::less<>>& Types::Components() {
  static std::map<std::string, const ComponentType*, std::less<>> m;
  return m;
}

std::map<std::string, AssetType, std::less<>>& Types::Assets() {
  static std::map<std::string, AssetType, std::less<>> m;
  return m;
}

const ComponentType* Types::FindComponent(std::string_view name) {
  auto it = Components().find(name);
  return it == Components().end() ? nullptr : it->second;
}

const AssetType* Types::FindAsset(std::string_view name) {
  auto it = Assets().find(name);
  return it == Assets().end() ? nullptr : &it->second;
}

}  // namespace engine
