#pragma once
// What the engine knows of a component type: its name, how to make one, its
// description, and which hooks it overrides (only those cost anything).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/describe.h"
#include "engine/scene/component.h"

namespace engine {

class ComponentType {
 public:
  std::string name;
  const std::type_info* typeInfo = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  const TypeDescription* description = nullptr;
  bool hasUpdate = false;
  bool hasFixedUpdate = false;
  bool hasLateUpdate = false;
  // Hooks of a lower order run first; within one order, in creation order.
  int order = 0;
};

template <class T>
ComponentType& ComponentTypeOf() {
  static_assert(std::is_base_of_v<Component, T>);
  static ComponentType type = [] {
    ComponentType t;
    t.name = typeid(T).name();
    t.typeInfo = &typeid(T);
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      t.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    t.description = &DescriptionOf<T>();
    t.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
    t.hasFixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
    t.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
    if constexpr (requires { T::kExecutionOrder; }) t.order = T::kExecutionOrder;
    return t;
  }();
  return type;
}

}  // namespace engine
