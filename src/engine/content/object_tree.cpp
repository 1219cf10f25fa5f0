/*
 * Turns compiled content into detached scene objects and makes copies of them. Building and
 * cloning both create the whole shape before reading or copying a field, because a field may refer
 * to an object or component that comes later in the tree. ObjectTemplate joins the two: its tree
 * is built once into a prototype, and every instance is a clone of that prototype handed to
 * World::Attach. Malformed content surfaces as ContentError, and the half-built objects, held by
 * unique_ptr, are released as it unwinds.
 */
#include "engine/content/object_tree.h"

#include <algorithm>
#include <functional>

#include "engine/content/database.h"
#include "engine/content/types.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// Answers the lookups that field reading makes. It borrows the object list, so the vector has to
// outlive it and keep its contents until the last field is read.
class TreeLoadContext final : public LoadContext {
 public:
  TreeLoadContext(const std::vector<SceneObject*>& objects, ContentDatabase* db) : objects_(objects), db_(db) {}

  // An empty component name gives the object itself, otherwise the first component whose type name
  // matches. With three objects, indexes 0 to 2 resolve while -1 and 3 throw, so a null reference
  // has to be dealt with before this call.
  EngineObject* ResolveRef(std::int64_t index, std::string_view component) override {
    if (index < 0 || static_cast<std::size_t>(index) >= objects_.size()) {
      throw content::ContentError("a reference points outside its tree");
    }
    SceneObject* o = objects_[static_cast<std::size_t>(index)];
    if (component.empty()) return o;
    for (auto& c : o->Components()) {
      if (c->Type().name == component) return c.get();
    }
    throw content::ContentError("object '" + o->Path() + "' has no " + std::string(component));
  }
  const DataAsset* LoadAsset(std::string_view path) override {
    if (!db_) throw content::ContentError("no content to load '" + std::string(path) + "' from");
    return db_->LoadAsset(path);
  }
  const ObjectTemplate* LoadTemplate(std::string_view path) override {
    if (!db_) throw content::ContentError("no content to load '" + std::string(path) + "' from");
    return db_->LoadTemplate(path);
  }

 private:
  const std::vector<SceneObject*>& objects_;
  ContentDatabase* db_;
};

// An absent key arrives as a Null node and takes the fallback, so an omitted scale becomes 1 on
// each axis; a list of any length but three throws.
Vec3 ReadVec3(const content::Node& n, Vec3 fallback) {
  if (n.IsNull()) return fallback;
  const auto& items = n.Items();
  if (items.size() != 3) throw content::ContentError("expected three numbers");
  return Vec3(static_cast<float>(items[0].AsFloat()), static_cast<float>(items[1].AsFloat()),
              static_cast<float>(items[2].AsFloat()));
}

}  // namespace

std::vector<std::unique_ptr<SceneObject>> BuildObjectTree(const content::Node& tree, ContentDatabase* db,
                                                          std::vector<SceneObject*>* all) {
  World& world = World::Get();
  std::vector<std::unique_ptr<SceneObject>> roots;
  std::vector<SceneObject*> objects;
  const auto& list = tree["objects"].Items();
  objects.reserve(list.size());
  for (const auto& entry : list) {
    std::unique_ptr<SceneObject> o = world.CreateDetached(entry["name"].AsString());
    // Kept because `o` gives up ownership below, while later entries still look up their parent by
    // index.
    SceneObject* raw = o.get();
    if (const auto* a = entry.Find("active")) DetachedAccess::SetActiveSelf(*o, a->AsBool());
    if (const auto* l = entry.Find("layer")) o->SetLayer(static_cast<int>(l->AsInt()));
    DetachedAccess::SetLocal(*o, ReadVec3(entry["position"], Vec3(0)),
                             EulerToQuat(ReadVec3(entry["rotation"], Vec3(0))), ReadVec3(entry["scale"], Vec3(1)));
    for (const auto& c : entry["components"].Items()) {
      const std::string& typeName = c["type"].AsString();
      const ComponentType* type = Types::FindComponent(typeName);
      if (!type) throw content::ContentError("unknown component type '" + typeName + "'");
      o->AddComponent(*type);
    }
    std::int64_t parent = entry["parent"].IsNull() ? -1 : entry["parent"].AsInt();
    if (parent < 0) {
      roots.push_back(std::move(o));
    } else {
      // The object itself is not in the list yet, so this rejects a self-parent as well as a later
      // one: at index 2 the list holds two entries, and only parents 0 and 1 pass.
      if (static_cast<std::size_t>(parent) >= objects.size())
        throw content::ContentError("an object's parent comes after it");
      DetachedAccess::AppendChild(*objects[static_cast<std::size_t>(parent)], std::move(o));
    }
    objects.push_back(raw);
  }
  TreeLoadContext ctx(objects, db);
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& comps = list[i]["components"].Items();
    for (std::size_t k = 0; k < comps.size(); ++k) {
      // Pairs the k-th authored component with the k-th one on the object, which holds only while
      // the first pass adds them in list order and nothing else adds one in between.
      Component& c = *objects[i]->Components()[k];
      try {
        detail::ReadRecord(*c.Type().description, &c, comps[k]["fields"], ctx);
      } catch (const content::ContentError& e) {
        throw content::ContentError(objects[i]->Path() + " (" + c.Type().name + "): " + e.what());
      }
    }
  }
  // Filled only after every field has been read, so a failed build leaves the caller's vector
  // untouched. The pointers do not own their objects.
  if (all) *all = std::move(objects);
  return roots;
}

namespace {

// Maps originals to their copies through a sorted array. All Add calls come first, then Seal, then
// lookups, since the binary search needs sorted pairs.
class CloneMap final : public CloneContext {
 public:
  void Add(EngineObject* from, EngineObject* to) { pairs_.emplace_back(from, to); }
  void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
  // Pairing the key with null makes the search land on the original's own entry. Null, or an
  // object outside the cloned subtree, comes back unchanged, so the copy keeps pointing at the
  // same outside object.
  EngineObject* Map(EngineObject* original) override {
    auto it =
        std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<EngineObject*, EngineObject*>(original, nullptr));
    return (it != pairs_.end() && it->first == original) ? it->second : original;
  }

 private:
  std::vector<std::pair<EngineObject*, EngineObject*>> pairs_;
};

// Copies objects, state and components recursively but no described fields; it records each
// component pair so that the caller can copy those once the map is complete.
std::unique_ptr<SceneObject> CopyShape(const SceneObject& from, CloneMap& map,
                                       std::vector<std::pair<const Component*, Component*>>& components) {
  std::unique_ptr<SceneObject> o = World::Get().CreateDetached(from.Name());
  SceneObject* raw = o.get();
  DetachedAccess::SetActiveSelf(*raw, from.ActiveSelf());
  raw->SetLayer(from.Layer());
  DetachedAccess::SetLocal(*raw, from.LocalPosition(), from.LocalRotation(), from.LocalScale());
  map.Add(const_cast<SceneObject*>(&from), raw);
  for (auto& c : from.Components()) {
    Component& copy = raw->AddComponent(c->Type());
    copy.SetEnabled(c->Enabled());
    map.Add(c.get(), &copy);
    components.emplace_back(c.get(), &copy);
  }
  for (std::size_t i = 0; i < from.ChildCount(); ++i) {
    DetachedAccess::AppendChild(*raw, CopyShape(from.Child(i), map, components));
  }
  return o;
}

}  // namespace

std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> components;
  std::unique_ptr<SceneObject> root = CopyShape(original, map, components);
  map.Seal();
  // Runs after Seal, so a field on the root that refers to a grandchild already finds the
  // grandchild's copy. Only described fields are copied.
  for (auto& [from, to] : components) {
    for (const FieldInfo& f : from->Type().description->fields)
      f.copy(to, from, map);
  }
  return root;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
  return World::Get().Attach(CloneDetached(original), parent);
}

ObjectTemplate::ObjectTemplate(std::string path, content::Node tree, ContentDatabase* db)
    : path_(std::move(path)), tree_(std::move(tree)), db_(db) {}

ObjectTemplate::~ObjectTemplate() = default;

// The member is set only after the root count is checked, so a build that throws leaves it empty
// and the next call builds again.
const SceneObject& ObjectTemplate::Prototype() const {
  if (!prototype_) {
    auto roots = BuildObjectTree(tree_, db_);
    if (roots.size() != 1) throw content::ContentError("template '" + path_ + "' must have one root object");
    prototype_ = std::move(roots.front());
  }
  return *prototype_;
}

SceneObject& ObjectTemplate::Instantiate(SceneObject* parent) const {
  return World::Get().Attach(CloneDetached(Prototype()), parent);
}

SceneObject& ObjectTemplate::Instantiate(SceneObject* parent, const Vec3& localPosition) const {
  std::unique_ptr<SceneObject> o = CloneDetached(Prototype());
  // Set while the copy is still detached, so it is already in position when it is attached.
  DetachedAccess::SetLocalPosition(*o, localPosition);
  return World::Get().Attach(std::move(o), parent);
}

}  // namespace engine
