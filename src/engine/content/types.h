#pragma once
// The registry of authored types by name: components and data assets. The
// game registers its types once at start-up; the content compiler uses the
// same registry to check content.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/scene/component_type.h"

namespace engine {

struct AssetType {
  std::string name;
  std::function<std::unique_ptr<DataAsset>()> create;
  const TypeDescription* description = nullptr;
};

class Types {
 public:
  template <class T>
  static void AddComponent(std::string_view name) {
    ComponentType& t = ComponentTypeOf<T>();
    t.name = std::string(name);
    Components()[t.name] = &t;
  }
  template <class T>
  static void AddAsset(std::string_view name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    AssetType t;
    t.name = std::string(name);
    t.create = [] { return std::unique_ptr<DataAsset>(new T()); };
    t.description = &DescriptionOf<T>();
    Assets()[t.name] = std::move(t);
  }

  static const ComponentType* FindComponent(std::string_view name);
  static const AssetType* FindAsset(std::string_view name);
  static const std::map<std::string, const ComponentType*, std::less<>>& AllComponents() { return Components(); }
  static const std::map<std::string, AssetType, std::less<>>& AllAssets() { return Assets(); }

 private:
  static std::map<std::string, const ComponentType*, std::less<>>& Components();
  static std::map<std::string, AssetType, std::less<>>& Assets();
};

}  // namespace engine
