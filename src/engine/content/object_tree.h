#pragma once
// Building scene objects from a compiled object tree, and copying them.
//
// A compiled tree is a list of objects in pre-order, each with its parent's
// index, its transform, state and components with their fields. References
// between them are object indexes, so a tree is built in two passes: every
// object and component first, then every field.

#include <memory>
#include <string>
#include <vector>

#include "engine/content/node.h"
#include "engine/core/math.h"
#include "engine/scene/scene_object.h"

namespace engine {

class ContentDatabase;
class Scene;

// Builds a tree's objects detached, fields read, references resolved within
// it. `all` receives every object in tree order.
std::vector<std::unique_ptr<SceneObject>> BuildObjectTree(const content::Node& tree, ContentDatabase* db,
                                                          std::vector<SceneObject*>* all = nullptr);

// A detached copy of an object and its subtree: authored fields copied, and
// references into the subtree re-pointed at the copy.
std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

// A copy of `original` under `parent` (or in the active scene), activated.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

// An authored object template, built into a prototype on first use.
class ObjectTemplate {
 public:
  ObjectTemplate(std::string path, content::Node tree, ContentDatabase* db);
  ~ObjectTemplate();

  const std::string& Path() const { return path_; }
  // A new copy under `parent` (null: the active scene's roots), activated.
  SceneObject& Instantiate(SceneObject* parent = nullptr) const;
  SceneObject& Instantiate(SceneObject* parent, const Vec3& localPosition) const;
  template <class T>
  T& InstantiateAs(SceneObject* parent = nullptr) const {
    SceneObject& o = Instantiate(parent);
    T* t = o.GetComponent<T>();
    if (!t) throw content::ContentError("template '" + path_ + "' has no component of the asked type");
    return *t;
  }
  // The root of the prototype; never active, never in a scene.
  const SceneObject& Prototype() const;

 private:
  std::string path_;
  content::Node tree_;
  ContentDatabase* db_;
  mutable std::unique_ptr<SceneObject> prototype_;
};

}  // namespace engine
