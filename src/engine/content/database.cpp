/*
 * Serves scenes, templates and data assets from the main bundle, guided by an index read once at
 * construction. The index maps asset paths to type names and scene names to bundle entries. Assets
 * and templates are parsed on first request and cached, so later calls return the same address;
 * scenes are read and built anew on each call. Loading an asset can load others through
 * AssetLoadContext, which calls back into the database. Unknown assets and templates are logged
 * and give null, while content that is present but unusable throws ContentError.
 */
#include "engine/content/database.h"

#include "engine/content/types.h"
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

// Handed to the field reader while an asset loads, so that a path in a field becomes a pointer by
// way of the database's caches. Data assets live outside scenes, so object references are refused.
class AssetLoadContext final : public LoadContext {
 public:
  explicit AssetLoadContext(ContentDatabase& db) : db_(db) {}
  EngineObject* ResolveRef(std::int64_t, std::string_view) override {
    throw content::ContentError("a data asset cannot refer to scene objects");
  }
  const DataAsset* LoadAsset(std::string_view path) override { return db_.LoadAsset(path); }
  const ObjectTemplate* LoadTemplate(std::string_view path) override { return db_.LoadTemplate(path); }

 private:
  ContentDatabase& db_;
};

// Node::Read moves the view past what it consumes, so whatever remains shows that the entry is not
// exactly one node. The second argument only names the source in the message.
content::Node ReadNode(const std::string& bytes, const std::string& what) {
  std::string_view in = bytes;
  content::Node n = content::Node::Read(in);
  if (!in.empty()) throw content::ContentError(what + " has bytes after its end");
  return n;
}

}  // namespace

ContentDatabase::ContentDatabase(std::string directory) : directory_(std::move(directory)) {
  std::string path = directory_ + "/" + kMainBundle;
  // Bundle::Open returns null for a missing file as well as an unreadable one. Trying the file
  // first lets the player be told which it is.
  if (FILE* f = std::fopen(path.c_str(), "rb")) {
    std::fclose(f);
  } else {
    throw content::ContentError("the game's content is missing: there is no " + path);
  }
  main_ = Bundle::Open(path);
  if (!main_) throw content::ContentError("the game's content is damaged: " + path + " cannot be read");
  auto index = main_->Read(kIndexEntry);
  if (!index) throw content::ContentError("the game's content is damaged: " + path + " has no index");
  try {
    // Errors are caught here only to put the message for the player in front of the detail.
    index_ = ReadNode(*index, "the content index");
  } catch (const content::ContentError& e) {
    throw content::ContentError("the game's content is damaged: " + std::string(e.what()));
  }
}

ContentDatabase::~ContentDatabase() = default;

ContentDatabase& ContentDatabase::Current() {
  auto* db = Engine::Get().FindSystem<ContentDatabase>();
  if (!db) throw content::ContentError("no content is loaded");
  return *db;
}

// Asks the index alone, so a true result does not mean that the asset will load.
bool ContentDatabase::HasAsset(std::string_view path) const {
  return index_["assets"].Find(path) != nullptr;
}

// An empty type matches every asset; otherwise the type name must be equal.
std::vector<std::string> ContentDatabase::AssetPaths(std::string_view type) const {
  std::vector<std::string> out;
  for (auto& [p, t] : index_["assets"].Fields()) {
    if (type.empty() || t.AsString() == type) out.push_back(p);
  }
  return out;
}

std::vector<std::string> ContentDatabase::SceneNames() const {
  std::vector<std::string> out;
  for (auto& [name, entry] : index_["scenes"].Fields())
    out.push_back(name);
  return out;
}

// Null means only that the index lacks the path. An unknown type, a missing entry or bad fields
// throw ContentError instead.
const DataAsset* ContentDatabase::LoadAsset(std::string_view path) {
  if (auto it = assets_.find(path); it != assets_.end()) return it->second.get();
  const content::Node* type = index_["assets"].Find(path);
  if (!type) {
    Log::Error("no data asset '{}'", path);
    return nullptr;
  }
  const AssetType* t = Types::FindAsset(type->AsString());
  if (!t)
    throw content::ContentError("data asset '" + std::string(path) + "' has the unknown type " + type->AsString());
  auto bytes = main_->Read("assets/" + std::string(path));
  if (!bytes) throw content::ContentError("data asset '" + std::string(path) + "' is missing from the bundle");
  content::Node n = ReadNode(*bytes, "data asset " + std::string(path));
  std::unique_ptr<DataAsset> asset = t->create();
  asset->path_ = std::string(path);
  // The object stays at this address when its owning pointer moves into the map, so the raw
  // pointer remains valid.
  DataAsset* raw = asset.get();
  // Stored before its fields are read, so that assets may refer to each other.
  assets_.emplace(std::string(path), std::move(asset));
  AssetLoadContext ctx(*this);
  try {
    // May come back into LoadAsset. If A refers to B and B to A, B gets A's address while A's
    // fields are still being filled, so a referenced asset's fields must not be relied on during
    // loading.
    detail::ReadRecord(*t->description, raw, n["fields"], ctx);
  } catch (const content::ContentError& e) {
    // A half-read asset is never handed out again; it is kept alive only for
    // assets of the same failed load that already point at it.
    auto it = assets_.find(path);
    unreadable_.push_back(std::move(it->second));
    assets_.erase(it);
    // Each level adds its own path, so a fault in B met while loading A reads "data asset 'A':
    // data asset 'B': ...". Since the failed entry has left the cache, the next request loads it
    // afresh.
    throw content::ContentError("data asset '" + std::string(path) + "': " + e.what());
  }
  return raw;
}

// Templates are not looked up in the index: a missing bundle entry is logged and gives null,
// whereas one that cannot be parsed throws.
const ObjectTemplate* ContentDatabase::LoadTemplate(std::string_view path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second.get();
  auto bytes = main_->Read("templates/" + std::string(path));
  if (!bytes) {
    Log::Error("no template '{}'", path);
    return nullptr;
  }
  auto t = std::make_unique<ObjectTemplate>(std::string(path), ReadNode(*bytes, "template " + std::string(path)), this);
  const ObjectTemplate* raw = t.get();
  templates_.emplace(std::string(path), std::move(t));
  return raw;
}

bool ContentDatabase::HasScene(std::string_view name) const {
  return index_["scenes"].Find(name) != nullptr;
}

// Throws for an unknown name, so ask HasScene first where that can happen.
void ContentDatabase::BuildScene(std::string_view name, Scene& scene) {
  const content::Node* entry = index_["scenes"].Find(name);
  if (!entry) throw content::ContentError("no scene '" + std::string(name) + "'");
  auto bytes = main_->Read(entry->AsString());
  if (!bytes) throw content::ContentError("scene '" + std::string(name) + "' is missing from the bundle");
  content::Node tree = ReadNode(*bytes, "scene " + std::string(name));
  // The whole tree is built before anything is attached, so an error while reading or building
  // leaves the scene untouched.
  auto roots = BuildObjectTree(tree, this);
  World::Get().AttachRoots(std::move(roots), scene);
}

}  // namespace engine
