/*
 * Turns an authored scene or template file into one flat list of objects that name their parent by
 * index. ReadObject builds a tree of ObjDef with nested templates cloned in, ResolveFileRefs swaps
 * path references for object ids, Check tests the tree against the engine's registered types, and
 * Flatten writes it out. The order matters: Check can judge a reference only once it holds an id,
 * and Flatten then turns ids into list positions. Errors go to the shared Diagnostics and work
 * goes on where it can, so a returned tree may still have errors.
 */
#include "tree_compiler.h"

#include <functional>

#include "engine/content/types.h"
#include "engine/scene/world.h"
#include "yaml_reader.h"

namespace content_compiler {

using engine::content::ContentError;
using engine::content::Node;

namespace {

// One component as authored. Its file decides both the name that messages carry and which
// ResolveFileRefs pass handles its references, so it must follow whoever last set the fields.
struct CompDef {
  std::string type;
  Node fields;
  std::string file;
  int line = 0;
};

// One object of a tree, owning its children. A Node member stays null when nothing was authored
// for it; Check lets that pass and Flatten leaves it out.
struct ObjDef {
  int id = 0;
  std::string name;
  Node active, layer, position, rotation, scale;
  std::vector<CompDef> comps;
  std::vector<std::unique_ptr<ObjDef>> children;
  std::string file;
  int line = 0;
};

const std::set<std::string> kObjectKeys{"name",     "template", "active",     "layer",    "position",
                                        "rotation", "scale",    "components", "children", "overrides"};

}  // namespace

// State that lasts as long as the TreeCompiler, so ids, expanded templates and samples carry over
// between compiled files. As a CheckContext it also answers the engine's record check.
struct TreeCompiler::Impl : engine::CheckContext {
  const ContentIndex& index;
  Diagnostics& diag;
  // An id is never given twice by one Impl, so cached templates, their copies and scene objects
  // cannot be mistaken for each other.
  int nextId = 1;
  std::map<int, ObjDef*> byId;
  // Templates already built, with their references resolved. Instances are clones; a change to a
  // cached tree would show up in later instances.
  std::map<std::string, std::unique_ptr<ObjDef>> expandedTemplates;
  std::set<std::string> expanding;
  // The file Error puts in front of a message. Nodes know only their line, so this must be set
  // before reporting on nodes of another file.
  std::string currentFile;
  // Checking has types but no live objects, so the accepts predicates are run on samples, created
  // once per type and reused.
  std::unique_ptr<engine::SceneObject> sampleObject;
  std::map<std::string, std::unique_ptr<engine::Component>> sampleComponents;
  std::map<std::string, std::unique_ptr<engine::DataAsset>> sampleAssets;

  Impl(const ContentIndex& i, Diagnostics& d) : index(i), diag(d) {
    sampleObject = engine::World::Get().CreateDetached("sample");
  }

  void Error(const Node& at, std::string message) override { diag.Add(currentFile, at.line, message); }

  bool RefAccepts(const Node& ref, bool (*accepts)(engine::EngineObject*)) override {
    // Before Flatten a reference index is an ObjDef id, not a list position. Without a component
    // name the reference means the object itself, so sampleObject is tested.
    auto it = byId.find(static_cast<int>(ref.RefIndex()));
    if (it == byId.end()) return false;
    if (ref.RefComponent().empty()) return accepts(sampleObject.get());
    return accepts(Sample(ref.RefComponent()));
  }

  bool AssetAccepts(const Node& path, bool (*accepts)(const engine::DataAsset*)) override {
    auto it = index.assetTypes.find(path.AsString());
    if (it == index.assetTypes.end()) return false;
    auto& sample = sampleAssets[it->second];
    if (!sample) {
      const engine::AssetType* t = engine::Types::FindAsset(it->second);
      if (!t) return false;
      sample = t->create();
    }
    return accepts(sample.get());
  }

  bool TemplateExists(const Node& path) override { return index.templateFiles.count(path.AsString()) > 0; }

  const engine::OperationInfo* FindOperation(const Node& ref, const std::string& name) override {
    const engine::ComponentType* t = engine::Types::FindComponent(ref.RefComponent());
    return t ? t->description->FindOperation(name) : nullptr;
  }

  engine::Component* Sample(const std::string& type) {
    auto& s = sampleComponents[type];
    if (!s) {
      const engine::ComponentType* t = engine::Types::FindComponent(type);
      if (!t || !t->create) return nullptr;
      s = t->create();
    }
    return s.get();
  }

  // ---- building --------------------------------------------------------

  std::unique_ptr<ObjDef> NewObj(const std::string& file, int line) {
    auto o = std::make_unique<ObjDef>();
    o->id = nextId++;
    o->file = file;
    o->line = line;
    byId[o->id] = o.get();
    return o;
  }

  // A deep copy with new ids; references among the copied objects follow.
  std::unique_ptr<ObjDef> Clone(const ObjDef& from, std::map<int, int>& ids) {
    auto o = NewObj(from.file, from.line);
    ids[from.id] = o->id;
    o->name = from.name;
    o->active = from.active;
    o->layer = from.layer;
    o->position = from.position;
    o->rotation = from.rotation;
    o->scale = from.scale;
    o->comps = from.comps;
    for (auto& c : from.children)
      o->children.push_back(Clone(*c, ids));
    return o;
  }

  // Rewrites a reference once at most per call, so old and new numbers may overlap: with {1: 2, 2:
  // 3}, a reference to 1 becomes 2 and is not carried on to 3. An index missing from the map is
  // left as it is.
  static void RemapRefs(Node& n, const std::map<int, int>& ids) {
    switch (n.GetKind()) {
      case Node::Kind::Ref:
        if (auto it = ids.find(static_cast<int>(n.RefIndex())); it != ids.end()) {
          int line = n.line;
          n = Node::Ref(it->second, n.RefComponent());
          n.line = line;
        }
        break;
      case Node::Kind::List:
        for (auto& i : n.Items())
          RemapRefs(i, ids);
        break;
      case Node::Kind::Map:
        for (auto& kv : n.MutableFields())
          RemapRefs(kv.second, ids);
        break;
      default: break;
    }
  }

  static void ForEachObj(ObjDef& o, const std::function<void(ObjDef&)>& f) {
    f(o);
    for (auto& c : o.children)
      ForEachObj(*c, f);
  }

  std::unique_ptr<ObjDef> InstantiateTemplate(const std::string& path, const Node& at) {
    auto file = index.templateFiles.find(path);
    if (file == index.templateFiles.end()) {
      Error(at, "no template '" + path + "'");
      return nullptr;
    }
    // The build that CompileTemplate starts is not in this set, so a template naming itself is
    // caught one level down, at the second build of the same file.
    if (expanding.count(path)) {
      Error(at, "template '" + path + "' contains itself");
      return nullptr;
    }
    auto cached = expandedTemplates.find(path);
    if (cached == expandedTemplates.end()) {
      // BuildTemplateTree sets currentFile to the template; without putting it back, later
      // messages about the calling file would carry the template's name.
      std::string saved = currentFile;
      expanding.insert(path);
      auto tree = BuildTemplateTree(file->second);
      expanding.erase(path);
      currentFile = saved;
      if (!tree) return nullptr;
      cached = expandedTemplates.emplace(path, std::move(tree)).first;
    }
    std::map<int, int> ids;
    auto copy = Clone(*cached->second, ids);
    // Has to wait until the whole copy exists, since a reference may point to an object cloned
    // after the component that holds it. If the cached root 4 was copied as 9, a reference to 4
    // now means 9.
    ForEachObj(*copy, [&](ObjDef& o) {
      for (auto& c : o.comps)
        RemapRefs(c.fields, ids);
    });
    return copy;
  }

  CompDef ReadComponent(const Node& n, const std::string& file) {
    CompDef c;
    c.file = file;
    c.line = n.line;
    const Node* type = n.Find("type");
    if (!type || type->GetKind() != Node::Kind::String) {
      Error(n, "a component needs a 'type'");
      return c;
    }
    c.type = type->AsString();
    // 'type' is kept out of the fields because Check passes them to CheckRecord as the component's
    // own record, and Flatten writes the type separately.
    c.fields = Node::Map();
    c.fields.line = n.line;
    for (auto& [k, v] : n.Fields()) {
      if (k != "type") c.fields.Set(k, v);
    }
    return c;
  }

  // Writes only what the node gives, so it serves new objects, template instances and override
  // entries alike, and unnamed properties keep the template's value. Apart from the name, kinds
  // are left for Check.
  void ApplyProps(ObjDef& o, const Node& n) {
    if (auto* v = n.Find("name")) {
      if (v->GetKind() == Node::Kind::String) {
        o.name = v->AsString();
      } else {
        Error(*v, "a name must be a text");
      }
    }
    if (auto* v = n.Find("active")) o.active = *v;
    if (auto* v = n.Find("layer")) o.layer = *v;
    if (auto* v = n.Find("position")) o.position = *v;
    if (auto* v = n.Find("rotation")) o.rotation = *v;
    if (auto* v = n.Find("scale")) o.scale = *v;
  }

  std::unique_ptr<ObjDef> ReadObject(const Node& n, const std::string& file) {
    if (n.GetKind() != Node::Kind::Map) {
      Error(n, std::string("expected an object, found ") + n.KindName());
      return nullptr;
    }
    for (auto& [k, v] : n.Fields()) {
      if (!kObjectKeys.count(k)) Error(v, "unknown object key '" + k + "'");
    }
    std::unique_ptr<ObjDef> o;
    if (const Node* t = n.Find("template")) {
      o = InstantiateTemplate(t->GetKind() == Node::Kind::String ? t->AsString() : "", *t);
      // The error is already recorded. An empty object takes the template's place so that the
      // remaining keys and children are still read.
      if (!o) o = NewObj(file, n.line);
    } else {
      o = NewObj(file, n.line);
      if (!n.Find("name")) Error(n, "an object needs a 'name'");
    }
    o->file = file;
    o->line = n.line;
    ApplyProps(*o, n);
    for (const Node& c : n["components"].Items())
      o->comps.push_back(ReadComponent(c, file));
    // Runs after the instance's own components are added and before its own children are. So 'set'
    // can reach a component added just above, while 'at' finds only objects the template brought
    // in.
    if (const Node* ov = n.Find("overrides")) {
      if (!n.Find("template")) Error(*ov, "only a template instance takes overrides");
      for (const Node& entry : ov->Items())
        ApplyOverride(*o, entry, file);
    }
    for (const Node& c : n["children"].Items()) {
      if (auto child = ReadObject(c, file)) o->children.push_back(std::move(child));
    }
    return o;
  }

  void ApplyOverride(ObjDef& root, const Node& entry, const std::string& file) {
    std::string at = entry["at"].IsNull() ? "" : entry["at"].AsString();
    ObjDef* target = FindPath(root, at);
    if (!target) {
      Error(entry, "the template has no object at '" + at + "'");
      return;
    }
    ApplyProps(*target, entry);
    for (auto& [type, fields] : entry["set"].Fields()) {
      CompDef* comp = nullptr;
      // There is no stop at a match, so among components of one type the last is changed.
      for (auto& c : target->comps) {
        if (c.type == type) comp = &c;
      }
      if (!comp) {
        Error(fields, "'" + (at.empty() ? root.name : at) + "' has no component " + type);
        continue;
      }
      for (auto& [k, v] : fields.Fields()) {
        comp->fields.Set(k, v);
        // Values set here are this file's, for messages and for references.
        comp->file = file;
      }
    }
    for (const Node& c : entry["add"].Items())
      target->comps.push_back(ReadComponent(c, file));
    for (auto& [k, v] : entry.Fields()) {
      static const std::set<std::string> keys{"at",    "set",      "add",      "name", "active",
                                              "layer", "position", "rotation", "scale"};
      if (!keys.count(k)) Error(v, "unknown override key '" + k + "'");
    }
  }

  // Walks down by child names, leaving out the root's own name. For 'Arm/Hand' the first round
  // cuts 'Arm' and moves start to 4, the second takes 'Hand' and stops. Of children with the same
  // name the first is found; a step without a match gives null.
  static ObjDef* FindPath(ObjDef& root, const std::string& path) {
    if (path.empty() || path == ".") return &root;
    ObjDef* at = &root;
    std::size_t start = 0;
    while (at && start <= path.size()) {
      std::size_t slash = path.find('/', start);
      std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      ObjDef* next = nullptr;
      for (auto& c : at->children) {
        if (c->name == part) {
          next = c.get();
          break;
        }
      }
      at = next;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return at;
  }

  // Turns this file's `{ref: path, component: T}` maps into object references.
  void ResolveRefs(Node& n, const std::function<ObjDef*(const std::string&)>& find) {
    switch (n.GetKind()) {
      case Node::Kind::Map: {
        // A map with a 'ref' key is taken as a reference wherever it stands, so that name cannot
        // serve as an ordinary field.
        if (const Node* r = n.Find("ref")) {
          for (auto& [k, v] : n.Fields()) {
            if (k != "ref" && k != "component") Error(v, "a reference takes only 'ref' and 'component'");
          }
          // Path and component are copied out because r points into n, which is replaced below.
          std::string path = r->GetKind() == Node::Kind::String ? r->AsString() : "";
          ObjDef* target = find(path);
          std::string component = n["component"].IsNull() ? "" : n["component"].AsString();
          int line = n.line;
          if (!target) {
            Error(n, "no object at '" + path + "'");
            n = Node::NullRef();
          } else {
            bool has = component.empty();
            for (auto& c : target->comps)
              has = has || c.type == component;
            if (!has) Error(n, "'" + path + "' has no component " + component);
            n = Node::Ref(target->id, component);
          }
          n.line = line;
          return;
        }
        for (auto& kv : n.MutableFields())
          ResolveRefs(kv.second, find);
        break;
      }
      case Node::Kind::List:
        for (auto& i : n.Items())
          ResolveRefs(i, find);
        break;
      default: break;
    }
  }

  // Resolves the references written in one file. In a template, paths start below the root. In a
  // scene the first part names a root object: 'Cart/Wheel' is cut at 4, finds the root 'Cart' and
  // searches it for 'Wheel'.
  void ResolveFileRefs(std::vector<ObjDef*> roots, const std::string& file, bool templateFrame) {
    auto find = [&](const std::string& path) -> ObjDef* {
      if (templateFrame) return FindPath(*roots.front(), path);
      std::size_t slash = path.find('/');
      std::string first = path.substr(0, slash);
      for (ObjDef* r : roots) {
        if (r->name == first) return slash == std::string::npos ? r : FindPath(*r, path.substr(slash + 1));
      }
      return nullptr;
    };
    for (ObjDef* r : roots) {
      ForEachObj(*r, [&](ObjDef& o) {
        for (auto& c : o.comps) {
          // Components brought in by a nested template were resolved against that template's own
          // root when it was built, so only this file's are left to do.
          if (c.file != file) continue;
          currentFile = file;
          ResolveRefs(c.fields, find);
        }
      });
    }
  }

  std::unique_ptr<ObjDef> BuildTemplateTree(const std::string& file) {
    currentFile = file;
    Node doc;
    try {
      doc = ReadYamlFile(file);
    } catch (const ContentError& e) {
      diag.errors.push_back(e.what());
      return nullptr;
    }
    for (auto& [k, v] : doc.Fields()) {
      if (k != "root") Error(v, "a template has only 'root'");
    }
    const Node* root = doc.Find("root");
    if (!root) {
      Error(doc, "a template needs a 'root' object");
      return nullptr;
    }
    auto tree = ReadObject(*root, file);
    if (!tree) return nullptr;
    // Must come before the tree is cached and cloned: InstantiateTemplate remaps ids only, and the
    // using file's own pass skips components that carry this file's name.
    ResolveFileRefs({tree.get()}, file, true);
    return tree;
  }

  // ---- checking and output ----------------------------------------------

  void Check(ObjDef& o) {
    currentFile = o.file;
    auto expectNumbers = [&](const Node& n, const char* what) {
      if (n.IsNull()) return;
      if (n.GetKind() != Node::Kind::List || n.Items().size() != 3) {
        Error(n, std::string(what) + " must be a list of three numbers");
        return;
      }
      for (auto& i : n.Items()) {
        if (!i.IsNumber()) Error(i, std::string(what) + " must be a list of three numbers");
      }
    };
    expectNumbers(o.position, "position");
    expectNumbers(o.rotation, "rotation");
    expectNumbers(o.scale, "scale");
    if (!o.active.IsNull() && o.active.GetKind() != Node::Kind::Bool) Error(o.active, "active must be true or false");
    // The kind is tested first so that AsInt is called only on an Int. Both 0 and 31 pass.
    if (!o.layer.IsNull() && (o.layer.GetKind() != Node::Kind::Int || o.layer.AsInt() < 0 || o.layer.AsInt() > 31)) {
      Error(o.layer, "layer must be a whole number from 0 to 31");
    }
    for (auto& c : o.comps) {
      currentFile = c.file;
      const engine::ComponentType* t = engine::Types::FindComponent(c.type);
      if (!t) {
        diag.Add(c.file, c.line, "unknown component type '" + c.type + "'");
        continue;
      }
      engine::detail::CheckRecord(*t->description, c.fields, *this);
    }
    for (auto& ch : o.children)
      Check(*ch);
  }

  // Puts each parent ahead of its children, one whole subtree at a time. A root A with children B
  // and C, where B holds D, gives A 0, B 1, D 2, C 3, with parents none, 0, 1, 0.
  Node Flatten(const std::vector<ObjDef*>& roots) {
    std::vector<std::pair<ObjDef*, int>> order;  // object, parent index
    std::function<void(ObjDef&, int)> walk = [&](ObjDef& o, int parent) {
      int me = static_cast<int>(order.size());
      order.emplace_back(&o, parent);
      for (auto& c : o.children)
        walk(*c, me);
    };
    for (ObjDef* r : roots)
      walk(*r, -1);
    // From here a reference means a list position: if the two objects listed have ids 7 and 8, a
    // reference to 8 becomes 1.
    std::map<int, int> ids;
    for (std::size_t i = 0; i < order.size(); ++i)
      ids[order[i].first->id] = static_cast<int>(i);
    Node objects = Node::List();
    for (auto& [o, parent] : order) {
      Node e = Node::Map();
      e.Set("name", Node::String(o->name));
      if (parent >= 0) e.Set("parent", Node::Int(parent));
      if (!o->active.IsNull()) e.Set("active", o->active);
      if (!o->layer.IsNull()) e.Set("layer", o->layer);
      if (!o->position.IsNull()) e.Set("position", o->position);
      if (!o->rotation.IsNull()) e.Set("rotation", o->rotation);
      if (!o->scale.IsNull()) e.Set("scale", o->scale);
      Node comps = Node::List();
      for (auto& c : o->comps) {
        Node cn = Node::Map();
        cn.Set("type", Node::String(c.type));
        Node fields = c.fields;
        RemapRefs(fields, ids);
        cn.Set("fields", std::move(fields));
        comps.Append(std::move(cn));
      }
      e.Set("components", std::move(comps));
      objects.Append(std::move(e));
    }
    Node tree = Node::Map();
    tree.Set("objects", std::move(objects));
    return tree;
  }
};

TreeCompiler::TreeCompiler(const ContentIndex& index, Diagnostics& diagnostics)
    : impl_(std::make_unique<Impl>(index, diagnostics)) {}

TreeCompiler::~TreeCompiler() = default;

// A null node means the tree could not be built; other errors show only in Diagnostics. The tree
// built here is not put into the template cache.
Node TreeCompiler::CompileTemplate(const std::string& file) {
  auto tree = impl_->BuildTemplateTree(file);
  if (!tree) return Node();
  impl_->Check(*tree);
  return impl_->Flatten({tree.get()});
}

Node TreeCompiler::CompileScene(const std::string& file) {
  Impl& m = *impl_;
  m.currentFile = file;
  Node doc;
  try {
    doc = ReadYamlFile(file);
  } catch (const ContentError& e) {
    m.diag.errors.push_back(e.what());
    return Node();
  }
  for (auto& [k, v] : doc.Fields()) {
    if (k != "objects") m.Error(v, "a scene has only 'objects'");
  }
  std::vector<std::unique_ptr<ObjDef>> roots;
  for (const Node& o : doc["objects"].Items()) {
    if (auto r = m.ReadObject(o, file)) roots.push_back(std::move(r));
  }
  std::vector<ObjDef*> raw;
  raw.reserve(roots.size());
  for (auto& r : roots)
    raw.push_back(r.get());
  // Waits until all roots are read, because a path may name a root that comes later in the file.
  m.ResolveFileRefs(raw, file, false);
  for (ObjDef* r : raw)
    m.Check(*r);
  return m.Flatten(raw);
}

}  // namespace content_compiler
