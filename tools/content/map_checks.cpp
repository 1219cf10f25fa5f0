#include "map_checks.h"

#include <functional>
#include <set>

#include "yaml_reader.h"

namespace content_compiler {

using engine::content::Node;

namespace {

const Node* Field(const Node& n, std::string_view key) {
  return n.GetKind() == Node::Kind::Map ? n.Find(key) : nullptr;
}

std::string StringOf(const Node* n) {
  return n && n->GetKind() == Node::Kind::String ? n->AsString() : std::string();
}

// The object name a reference {ref: A/B/C} points at: its last part.
std::string RefName(const Node& n) {
  std::string path = StringOf(Field(n, "ref"));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LastPart(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void Walk(const Node& objects, const std::function<void(const Node&)>& visit) {
  if (objects.GetKind() != Node::Kind::List) return;
  for (const Node& o : objects.Items()) {
    visit(o);
    if (const Node* children = Field(o, "children")) Walk(*children, visit);
  }
}

}  // namespace

void CheckMapProductions(const std::vector<std::pair<std::string, std::string>>& sceneFiles,
                         const std::map<std::string, Node>& assetDocs,
                         const std::map<std::string, std::string>& assetFiles, Diagnostics& diag) {
  for (const auto& [path, file] : sceneFiles) {
    Node doc;
    try {
      doc = ReadYamlFile(file);
    } catch (...) {
      continue;  // the scene's own compile reports it
    }
    const Node* objects = Field(doc, "objects");
    if (!objects) continue;
    std::set<std::string> names;
    std::vector<const Node*> productions, effectRepositories, seedStarters;
    Walk(*objects, [&](const Node& o) {
      names.insert(StringOf(Field(o, "name")));
      const Node* components = Field(o, "components");
      if (!components || components->GetKind() != Node::Kind::List) return;
      for (const Node& c : components->Items()) {
        const std::string type = StringOf(Field(c, "type"));
        if (type == "MapModelProduction") productions.push_back(&c);
        if (type == "MapEffectRepository") effectRepositories.push_back(&c);
        if (type == "MapSeedGetEffectStarter") seedStarters.push_back(&c);
      }
    });
    if (productions.empty()) continue;
    std::set<std::string> effects, seeds, tweens;
    for (const Node* r : effectRepositories)
      if (const Node* list = Field(*r, "effectPrefabs"); list && list->GetKind() == Node::Kind::List)
        for (const Node& p : list->Items())
          effects.insert(LastPart(StringOf(&p)));
    for (const Node* s : seedStarters)
      if (const Node* list = Field(*s, "mapSeeds"); list && list->GetKind() == Node::Kind::List)
        for (const Node& r : list->Items())
          seeds.insert(RefName(r));
    auto docOf = [&](const std::string& asset) -> const Node* {
      auto it = assetDocs.find(asset);
      return it == assetDocs.end() ? nullptr : &it->second;
    };
    auto fileOf = [&](const std::string& asset) {
      auto it = assetFiles.find(asset);
      return it == assetFiles.end() ? asset : it->second;
    };
    for (const Node* p : productions) {
      if (const Node* list = docOf(StringOf(Field(*p, "tweenAnimationListData"))))
        if (const Node* entries = Field(*list, "tweenAnimationData"); entries && entries->GetKind() == Node::Kind::List)
          for (const Node& e : entries->Items())
            if (const Node* t = docOf(StringOf(&e))) tweens.insert(StringOf(Field(*t, "tweenName")));
      const Node* list = docOf(StringOf(Field(*p, "mapConditionListData")));
      const Node* conditions = list ? Field(*list, "conditionData") : nullptr;
      if (!conditions || conditions->GetKind() != Node::Kind::List) continue;
      for (const Node& entry : conditions->Items()) {
        const std::string asset = StringOf(&entry);
        const Node* c = docOf(asset);
        if (!c) continue;
        const std::string where = fileOf(asset);
        auto each = [&](const char* listName, const char* key, const std::set<std::string>& known, const char* what) {
          const Node* items = Field(*c, listName);
          if (!items || items->GetKind() != Node::Kind::List) return;
          for (const Node& item : items->Items()) {
            const Node* n = Field(item, key);
            const std::string name = StringOf(n);
            if (!known.contains(name))
              diag.Add(where, n ? n->line : item.line,
                       std::string("no ") + what + " named '" + name + "' in the map scene " + file);
          }
        };
        each("tweenAnimationData", "targetName", names, "model");
        each("tweenAnimationData", "animationName", tweens, "map tween");
        each("effectSpawnData", "targetName", names, "model");
        each("effectSpawnData", "effectName", effects, "effect");
        each("seedGetEffectData", "seedName", seeds, "seed");
        if (const Node* camera = Field(*c, "cameraControlData")) {
          const Node* target = Field(*camera, "followTargetName");
          const std::string name = StringOf(target);
          if (!name.empty() && !names.contains(name))
            diag.Add(where, target->line, "no model named '" + name + "' in the map scene " + file);
        }
      }
    }
  }
}

}  // namespace content_compiler
