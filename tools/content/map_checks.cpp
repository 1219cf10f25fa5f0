/*
 * Reports, through Diagnostics, the names in map condition documents that match nothing in their
 * scene. CheckMapProductions wraps each scene in a SceneTree, which resolves reference fields to
 * object indexes, and for each object with a production component gathers the sets of names
 * reachable from it. It then looks up the names in that production's condition documents, so the
 * sets must be filled first. The small Node helpers turn a missing or wrongly typed field into
 * null, an empty string or an empty list, which lets look-ups be chained without checks in
 * between.
 */
#include "map_checks.h"

#include <fmt/format.h>

#include <functional>

namespace content_compiler {

using engine::content::Node;

namespace {

// The kind is tested before Find, so a node that is not a map simply has no fields. `n` is a
// reference, which is why callers test a pointer before they dereference it.
const Node* Field(const Node& n, std::string_view key) {
  return n.GetKind() == Node::Kind::Map ? n.Find(key) : nullptr;
}

std::string StringOf(const Node* n) {
  return n && n->GetKind() == Node::Kind::String ? n->AsString() : std::string();
}

// Returns a reference, so the empty case needs a list that outlives the call; the static one
// serves for that.
const std::vector<Node>& ItemsOf(const Node* n) {
  static const std::vector<Node> none;
  return n && n->GetKind() == Node::Kind::List ? n->Items() : none;
}

// "maps/fx/Spark" gives "Spark"; a path without a slash comes back whole.
std::string LastPart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A compiled scene: its objects with their parents, names and components.
class SceneTree {
 public:
  // Keeps pointers into `tree`, so the tree must outlive this object and stay unchanged. An
  // object's position in "objects" is the index that parents and references use.
  explicit SceneTree(const Node& tree) {
    for (const Node& o : ItemsOf(Field(tree, "objects")))
      objects_.push_back(&o);
    children_.resize(objects_.size());
    // Turns the child-to-parent links round so that descendants can be walked. A negative parent
    // becomes a huge std::size_t in the cast and fails the range test, so that object is listed as
    // nobody's child.
    for (std::size_t i = 0; i < objects_.size(); ++i)
      if (const Node* p = Field(*objects_[i], "parent"); p && p->GetKind() == Node::Kind::Int)
        if (std::size_t parent = static_cast<std::size_t>(p->AsInt()); parent < objects_.size())
          children_[parent].push_back(i);
  }

  std::size_t Count() const { return objects_.size(); }
  std::string Name(std::size_t i) const { return StringOf(Field(*objects_[i], "name")); }

  // The fields of the object's first component of that type, or null.
  const Node* Component(std::size_t i, const std::string& type) const {
    for (const Node& c : ItemsOf(Field(*objects_[i], "components")))
      if (StringOf(Field(c, "type")) == type) return Field(c, "fields");
    return nullptr;
  }
  // The component that a reference field names, or null.
  const Node* Referenced(const Node* ref, const std::string& type) const {
    std::size_t i = 0;
    return Index(ref, i) ? Component(i, type) : nullptr;
  }
  // `i` is written even when the index lies past the end, so use it only after a true result.
  bool Index(const Node* ref, std::size_t& i) const {
    if (!ref || ref->GetKind() != Node::Kind::Ref || ref->RefIndex() < 0) return false;
    i = static_cast<std::size_t>(ref->RefIndex());
    return i < objects_.size();
  }
  // Every descendant's name, the object's own left out.
  void DescendantNames(std::size_t i, std::set<std::string>& names) const {
    for (std::size_t c : children_[i]) {
      names.insert(Name(c));
      DescendantNames(c, names);
    }
  }

 private:
  std::vector<const Node*> objects_;
  std::vector<std::vector<std::size_t>> children_;
};

}  // namespace

void CheckMapProductions(const MapCheckInput& input, Diagnostics& diag) {
  auto docOf = [&](const std::string& asset) -> const Node* {
    if (!input.assetDocs) return nullptr;
    auto it = input.assetDocs->find(asset);
    return it == input.assetDocs->end() ? nullptr : &it->second;
  };
  auto fileOf = [&](const std::string& asset) {
    if (!input.assetFiles) return asset;
    auto it = input.assetFiles->find(asset);
    return it == input.assetFiles->end() ? asset : it->second;
  };
  for (const auto& [file, tree] : input.scenes) {
    SceneTree scene(tree);
    for (std::size_t i = 0; i < scene.Count(); ++i) {
      const Node* production = scene.Component(i, "MapModelProduction");
      if (!production) continue;
      // Declared per production, so that a name known to one production does not satisfy another.
      std::set<std::string> models, seeds, effects, tweens;
      if (const Node* repository = scene.Referenced(Field(*production, "mapModelRepository"), "MapModelRepository"))
        for (const Node& root : ItemsOf(Field(*repository, "modelRoots")))
          if (std::size_t r = 0; scene.Index(&root, r)) scene.DescendantNames(r, models);
      if (const Node* starter =
              scene.Referenced(Field(*production, "mapSeedGetEffectStarter"), "MapSeedGetEffectStarter"))
        for (const Node& seed : ItemsOf(Field(*starter, "mapSeeds")))
          if (std::size_t s = 0; scene.Index(&seed, s)) seeds.insert(scene.Name(s));
      if (const Node* repository = scene.Referenced(Field(*production, "mapEffectRepository"), "MapEffectRepository"))
        for (const Node& p : ItemsOf(Field(*repository, "effectPrefabs"))) {
          const std::string path = StringOf(&p);
          // A template without a recorded root name is known by the last part of its path instead.
          auto root = input.templateRootNames.find(path);
          effects.insert(root != input.templateRootNames.end() ? root->second : LastPart(path));
        }
      if (const Node* list = docOf(StringOf(Field(*production, "tweenAnimationListData"))))
        for (const Node& e : ItemsOf(Field(*list, "tweenAnimationData")))
          if (const Node* t = docOf(StringOf(&e))) tweens.insert(StringOf(Field(*t, "tweenName")));

      const Node* list = docOf(StringOf(Field(*production, "mapConditionListData")));
      // A document listed by two productions is checked against each one's own sets.
      for (const Node& entry : ItemsOf(list ? Field(*list, "conditionData") : nullptr)) {
        const std::string asset = StringOf(&entry);
        const Node* c = docOf(asset);
        if (!c) continue;
        const std::string where = fileOf(asset);
        // A missing or non-string name reads as the empty string and is reported unless the set
        // holds one. The message takes the field's line when the field exists, otherwise the
        // item's.
        auto each = [&](const char* listName, const char* key, const std::set<std::string>& known, const char* what,
                        const std::string& place) {
          for (const Node& item : ItemsOf(Field(*c, listName))) {
            const Node* n = Field(item, key);
            const std::string name = StringOf(n);
            if (!known.contains(name))
              diag.Add(where, n ? n->line : item.line, fmt::format("no {} named '{}' {}", what, name, place));
          }
        };
        const std::string underRoots = "under the model roots of the map scene " + file;
        const std::string inScene = "in the map scene " + file;
        each("tweenAnimationData", "targetName", models, "model", underRoots);
        each("tweenAnimationData", "animationName", tweens, "map tween", inScene);
        each("effectSpawnData", "targetName", models, "model", underRoots);
        each("effectSpawnData", "effectName", effects, "effect", inScene);
        each("seedGetEffectData", "seedName", seeds, "seed", inScene);
        each("soundEffectData", "soundName", input.soundNames, "sound effect", "in the \"se\" bundle");
        if (const Node* camera = Field(*c, "cameraControlData")) {
          const Node* target = Field(*camera, "followTargetName");
          // Unlike in the lists above, an empty or missing name is accepted here. A non-empty one
          // also proves that `target` is not null, so its line can be read.
          const std::string name = StringOf(target);
          if (!name.empty() && !models.contains(name))
            diag.Add(where, target->line, fmt::format("no model named '{}' {}", name, underRoots));
        }
      }
    }
  }
}

}  // namespace content_compiler
