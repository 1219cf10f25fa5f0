#pragma once
// What pools and managers instantiate: an authored object template, or, for
// objects made in code, an existing object to copy. Authored as a template path.

#include <string>

#include "engine/content/field_traits.h"
#include "engine/content/object_tree.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp {

struct Prefab {
  const engine::ObjectTemplate* objectTemplate = nullptr;
  engine::Ref<engine::SceneObject> original;

  explicit operator bool() const { return objectTemplate || original; }
  // A new copy under `parent`, activated; throws when there is nothing to copy.
  engine::SceneObject& Instantiate(engine::SceneObject* parent) const;
  // What copies are made from: the template's prototype or the original.
  const engine::SceneObject* Source() const;
  bool operator==(const Prefab& o) const {
    return objectTemplate == o.objectTemplate && original.Get() == o.original.Get();
  }
};

}  // namespace CorvatApp

namespace engine {

template <>
struct FieldTraits<CorvatApp::Prefab> {
  static std::string Name() { return "template"; }
  static void Read(CorvatApp::Prefab& p, const content::Node& n, LoadContext& ctx) {
    FieldTraits<const ObjectTemplate*>::Read(p.objectTemplate, n, ctx);
  }
  static void Copy(CorvatApp::Prefab& d, const CorvatApp::Prefab& s, CloneContext&) { d = s; }
  static void Check(const content::Node& n, CheckContext& ctx) { FieldTraits<const ObjectTemplate*>::Check(n, ctx); }
};

}  // namespace engine
