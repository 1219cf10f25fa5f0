/*
 * Compiles a folder of content files into one main bundle and a set of named ones. Files are first
 * sorted by path and suffix into lists, then asset types and producer declarations fill a shared
 * index, and only then are assets, templates and scenes checked against it and serialised. Errors
 * gather in one Diagnostics object across these stages, so a single run can report many of them.
 * Bundles are written only when there are none, and a stamp of the inputs lets the next run skip
 * the work.
 */
#include "compiler.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "debug_checks.h"
#include "engine/content/bundle.h"
#include "engine/content/database.h"
#include "engine/content/types.h"
#include "file_util.h"
#include "map_checks.h"
#include "producer.h"
#include "sound/clip_recipe.h"
#include "tree_compiler.h"
#include "yaml_reader.h"

namespace content_compiler {
namespace fs = std::filesystem;
using engine::content::ContentError;
using engine::content::Node;

namespace {

// The size test comes first because the unsigned subtraction would wrap for a string shorter than
// the suffix.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Does not check that the suffix is there, so callers test with EndsWith first.
// "ui/Shop.asset.yaml" without ".asset.yaml" is "ui/Shop".
std::string Strip(const std::string& s, const std::string& suffix) {
  return s.substr(0, s.size() - suffix.size());
}

// Checks a data asset's fields; data assets refer to other assets and
// templates, never to scene objects.
class AssetCheck final : public engine::CheckContext {
 public:
  // Keeps references to the index and the diagnostics, so both must outlive the check; the file
  // name is its own copy and labels every error it adds.
  AssetCheck(const ContentIndex& index, Diagnostics& diag, std::string file)
      : index_(index), diag_(diag), file_(std::move(file)) {}
  void Error(const Node& at, std::string message) override { diag_.Add(file_, at.line, message); }
  // The error is recorded here and the result is still true, so the return value does not tell
  // whether the reference was valid.
  bool RefAccepts(const Node& ref, bool (*)(engine::EngineObject*)) override {
    Error(ref, "a data asset cannot refer to scene objects");
    return true;
  }
  // The predicate takes an object and not a type name, so a fresh sample of the asset's type is
  // created for it. Only the type is tested, never the values of the asset referred to. A path
  // missing from the index is refused, which is why the index must be filled before any check
  // runs.
  bool AssetAccepts(const Node& path, bool (*accepts)(const engine::DataAsset*)) override {
    auto it = index_.assetTypes.find(path.AsString());
    if (it == index_.assetTypes.end()) return false;
    const engine::AssetType* t = engine::Types::FindAsset(it->second);
    if (!t) return false;
    auto sample = t->create();
    return accepts(sample.get());
  }
  bool TemplateExists(const Node& path) override { return index_.templateFiles.count(path.AsString()) > 0; }
  const engine::OperationInfo* FindOperation(const Node& ref, const std::string&) override {
    Error(ref, "a data asset cannot call operations of scene objects");
    return nullptr;
  }

 private:
  const ContentIndex& index_;
  Diagnostics& diag_;
  std::string file_;
};

// What the sources looked like at the last good compile: changed or new
// content files, a change to the compiler's own code, or a change to a type's
// fields or operations make it run again. Any other change to the game's code
// relinks the compiler but leaves its output as it was.
void StampFile(const fs::path& p, std::string& f) {
  // With an error code the file calls do not throw, so a path that cannot be read still gets a
  // line in the stamp. The line is path, size and modification time, which means touching a file
  // is enough to change it.
  std::error_code ec;
  auto t = fs::last_write_time(p, ec).time_since_epoch().count();
  f += p.string() + ":" + std::to_string(fs::file_size(p, ec)) + ":" + std::to_string(t) + "\n";
}

void StampTypes(std::string& f) {
  // A type with a required field hp of type int and an operation Hit taking a float gives
  // "Name{hp:int!;Hit(float);}". A type without a description gives empty braces.
  auto describe = [&f](const std::string& name, const engine::TypeDescription* d) {
    f += name + "{";
    if (d) {
      for (auto& field : d->fields)
        f += field.name + ":" + field.typeName + (field.required ? "!" : "") + ";";
      for (auto& op : d->operations)
        f += op.name + "(" + op.argumentType + ");";
    }
    f += "}\n";
  };
  for (auto& [name, type] : engine::Types::AllComponents())
    describe(name, type->description);
  for (auto& [name, type] : engine::Types::AllAssets())
    describe(name, type.description);
}

// The stamp is the full text and not a hash, and it is compared as a whole. Content files come
// first, then the code paths, then the registered types.
std::string Fingerprint(const std::vector<fs::path>& files, const std::vector<std::string>& codePaths) {
  std::string f;
  for (auto& p : files)
    StampFile(p, f);
  for (auto& code : codePaths) {
    std::error_code ec;
    if (fs::is_directory(code, ec)) {
      std::vector<fs::path> sources;
      for (auto& e : fs::recursive_directory_iterator(code, ec))
        if (e.is_regular_file()) sources.push_back(e.path());
      // Directory iteration has no fixed order; without the sort, unchanged sources could give a
      // different stamp.
      std::sort(sources.begin(), sources.end());
      for (auto& p : sources)
        StampFile(p, f);
    } else {
      StampFile(code, f);
    }
  }
  StampTypes(f);
  return f;
}

}  // namespace

// Success is set in two places only: when the output is up to date, and after the last write.
// Every other return leaves `ok` as CompileResult starts it.
CompileResult CompileContent(const CompileOptions& options) {
  CompileResult result;
  Diagnostics diag;
  fs::path assets = options.assetsDir;
  fs::path out = options.outDir;
  if (!fs::is_directory(assets)) {
    result.errors.push_back(options.assetsDir + ": no such folder");
    return result;
  }

  std::vector<fs::path> all;
  for (auto& e : fs::recursive_directory_iterator(assets)) {
    if (e.is_regular_file()) all.push_back(e.path());
  }
  // The sorted order decides the stamp, the order of bundle entries and which of two scenes with
  // the same name is kept.
  std::sort(all.begin(), all.end());
  result.files = static_cast<int>(all.size());

  // Taken before any content is read, so a file edited during the compile no longer matches the
  // stamp and the next run compiles again.
  std::string stamp = Fingerprint(all, options.codePaths);
  fs::path stampFile = out / ".stamp";
  // The main bundle must exist as well, so deleting it forces a compile even when the stamp
  // matches. On this path only the file count is filled in.
  if (!options.force && fs::exists(out / engine::ContentDatabase::kMainBundle) && fs::exists(stampFile) &&
      ReadFileBytes(stampFile) == stamp) {
    result.ok = true;
    result.upToDate = true;
    return result;
  }

  std::printf("content: compiling %zu files\n", all.size());
  std::fflush(stdout);

  ContentIndex index;
  std::vector<std::pair<std::string, fs::path>> assetFiles, sceneFiles, templateFiles;
  std::map<std::string, std::vector<std::pair<std::string, fs::path>>> bundles;
  std::map<std::string, std::vector<std::pair<std::string, fs::path>>> bundleTemplates;
  auto& producers = Producers();
  // Runs parallel to `producers`: produced[i] holds the files claimed by producers[i].
  std::vector<std::vector<SourceFile>> produced(producers.size());
  for (auto& p : all) {
    std::string rel = fs::relative(p, assets).generic_string();
    bool claimed = false;
    // The first producer that accepts a file takes it, so their order matters. This comes before
    // the tests on folder and suffix, so a producer can also claim files under AssetBundles/.
    for (std::size_t i = 0; i < producers.size() && !claimed; ++i) {
      if (producers[i]->Accepts(rel)) {
        produced[i].push_back(SourceFile{rel, p.string()});
        claimed = true;
      }
    }
    if (claimed) continue;
    if (rel.rfind("AssetBundles/", 0) == 0) {
      // 13 is the length of "AssetBundles/". From "AssetBundles/se/a/hit.bin" the rest is
      // "se/a/hit.bin", which splits at the first slash into bundle "se" and entry "a/hit.bin".
      std::string rest = rel.substr(13);
      auto slash = rest.find('/');
      if (slash == std::string::npos) {
        diag.Add(rel, 0, "a file of a named bundle must be in the bundle's folder");
        continue;
      }
      std::string entry = rest.substr(slash + 1);
      if (EndsWith(entry, ".template.yaml")) {
        // A template in a named bundle is compiled like any other and kept
        // under its file name, for the game to instantiate from the bundle.
        bundleTemplates[rest.substr(0, slash)].emplace_back(Strip(entry, ".template.yaml"), p);
      } else {
        bundles[rest.substr(0, slash)].emplace_back(entry, p);
      }
    } else if (EndsWith(rel, ".asset.yaml")) {
      assetFiles.emplace_back(Strip(rel, ".asset.yaml"), p);
    } else if (EndsWith(rel, ".template.yaml")) {
      templateFiles.emplace_back(Strip(rel, ".template.yaml"), p);
      // Paths are indexed before anything is compiled, so a reference to a template resolves
      // whatever the order of the files. Templates of named bundles are not entered here.
      index.templateFiles[Strip(rel, ".template.yaml")] = p.string();
    } else if (EndsWith(rel, ".scene.yaml")) {
      sceneFiles.emplace_back(Strip(rel, ".scene.yaml"), p);
    } else if (!EndsWith(rel, ".md")) {
      // Markdown files pass without an error and go into no bundle, but they are part of the
      // stamp.
      diag.Add(rel, 0, "nothing in the content compiler takes this kind of file");
    }
  }

  // Asset types first, so that references between assets can be checked.
  std::map<std::string, Node> assetDocs;
  for (auto& [path, file] : assetFiles) {
    try {
      Node doc = ReadYamlFile(file.string());
      const Node* type = doc.Find("type");
      if (!type || type->GetKind() != Node::Kind::String) {
        diag.Add(file.string(), doc.line, "a data asset needs a 'type'");
        continue;
      }
      if (!engine::Types::FindAsset(type->AsString())) {
        diag.Add(file.string(), type->line, "unknown data asset type '" + type->AsString() + "'");
        continue;
      }
      // `type` points into `doc`, so it has to be read before the document is moved on the next
      // line. Only known types get this far, which the later lookup of the type relies on.
      index.assetTypes[path] = type->AsString();
      assetDocs[path] = std::move(doc);
    } catch (const ContentError& e) {
      diag.errors.push_back(e.what());
    }
  }

  // Every producer declares before the first one produces, so Produce and the checks after it see
  // the index with all declarations in it. Declare is called even with no files, Produce only with
  // some.
  for (std::size_t i = 0; i < producers.size(); ++i)
    producers[i]->Declare(produced[i], index, diag);

  std::error_code dirError;
  // The default cache lies beside the output folder: "build/content" uses "build/content-cache".
  fs::path cache = options.cacheDir.empty() ? out.parent_path() / "content-cache" : fs::path(options.cacheDir);
  fs::create_directories(cache, dirError);
  ProduceContext produceContext(diag, cache.string(), options.jobs);
  for (std::size_t i = 0; i < producers.size(); ++i) {
    if (!produced[i].empty()) producers[i]->Produce(produced[i], index, produceContext);
  }

  engine::BundleWriter main;
  Node indexNode = Node::Map();
  Node assetIndex = Node::Map();
  for (auto& a : produceContext.Assets()) {
    const engine::AssetType* t = engine::Types::FindAsset(a.type);
    if (!t) {
      diag.Add(a.path, 0, "a producer made an asset of the unknown type '" + a.type + "'");
      continue;
    }
    AssetCheck check(index, diag, a.path);
    // The check reads the fields, so it must run before they are moved into the compiled node.
    engine::detail::CheckRecord(*t->description, a.fields, check);
    Node compiled = Node::Map();
    compiled.Set("type", Node::String(t->name));
    compiled.Set("fields", std::move(a.fields));
    std::string bytes;
    compiled.Write(bytes);
    main.Add("assets/" + a.path, std::move(bytes));
    assetIndex.Set(a.path, Node::String(t->name));
    result.assets++;
  }
  // Gathers entries for named bundles from three sources, namely producers, templates and plain
  // files, and is written out only at the end.
  std::map<std::string, engine::BundleWriter> named;
  for (auto& e : produceContext.Entries()) {
    if (e.bundle.empty()) {
      main.Add(e.name, std::move(e.data));
    } else {
      named[e.bundle].Add(e.name, std::move(e.data));
    }
  }
  for (auto& [path, file] : assetFiles) {
    auto doc = assetDocs.find(path);
    // A file that failed above has no document and has already been reported.
    if (doc == assetDocs.end()) continue;
    const engine::AssetType* t = engine::Types::FindAsset(index.assetTypes[path]);
    Node fields = Node::Map();
    fields.line = doc->second.line;
    for (auto& [k, v] : doc->second.Fields()) {
      // The type is stored beside the fields and not among them, so {type: T, price: 5} becomes
      // {type: T, fields: {price: 5}}.
      if (k != "type") fields.Set(k, v);
    }
    AssetCheck check(index, diag, file.string());
    engine::detail::CheckRecord(*t->description, fields, check);
    Node compiled = Node::Map();
    compiled.Set("type", Node::String(t->name));
    compiled.Set("fields", std::move(fields));
    std::string bytes;
    compiled.Write(bytes);
    main.Add("assets/" + path, std::move(bytes));
    assetIndex.Set(path, Node::String(t->name));
    result.assets++;
  }

  TreeCompiler trees(index, diag);
  Node templateIndex = Node::List();
  MapCheckInput mapCheck;
  for (auto& [path, file] : templateFiles) {
    Node tree = trees.CompileTemplate(file.string());
    if (tree.IsNull()) continue;
    // The first object in the list counts as the template's root; a template without a name there
    // gets no entry in the map.
    if (const auto& objects = tree["objects"]; objects.GetKind() == Node::Kind::List && !objects.Items().empty())
      if (const Node* name = objects.Items().front().Find("name")) mapCheck.templateRootNames[path] = name->AsString();
    std::string bytes;
    tree.Write(bytes);
    main.Add("templates/" + path, std::move(bytes));
    templateIndex.Append(Node::String(path));
    result.templates++;
  }

  for (auto& [bundle, files] : bundleTemplates) {
    for (auto& [entry, file] : files) {
      Node tree = trees.CompileTemplate(file.string());
      if (tree.IsNull()) continue;
      std::string bytes;
      tree.Write(bytes);
      // The entry has no "templates/" prefix and is not listed in the template index, unlike
      // templates of the main bundle.
      named[bundle].Add(entry, std::move(bytes));
      result.templates++;
    }
  }

  Node sceneIndex = Node::Map();
  std::map<std::string, std::string> sceneNames;
  for (auto& [path, file] : sceneFiles) {
    // The scene index is keyed by file name without the folder, so "farm/Main" and "town/Main"
    // clash, and the first in sorted order keeps the name.
    std::string name = fs::path(path).filename().string();
    if (auto clash = sceneNames.find(name); clash != sceneNames.end()) {
      diag.Add(file.string(), 1, "a scene named '" + name + "' is also at " + clash->second);
      continue;
    }
    // Recorded before compiling, so a scene that yields no tree still holds its name.
    sceneNames[name] = file.string();
    Node tree = trees.CompileScene(file.string());
    if (tree.IsNull()) continue;
    mapCheck.scenes.emplace_back(file.string(), tree);
    std::string bytes;
    tree.Write(bytes);
    std::string entry = "scenes/" + path;
    main.Add(entry, std::move(bytes));
    sceneIndex.Set(name, Node::String(entry));
    result.scenes++;
  }

  {
    std::map<std::string, std::string> assetPaths;
    for (auto& [path, file] : assetFiles)
      assetPaths[path] = file.string();
    mapCheck.assetDocs = &assetDocs;
    mapCheck.assetFiles = &assetPaths;
    std::string error;
    if (auto clips = sound::LoadSoundManifest(assets / "AssetBundles" / "se" / "sounds.yaml", error))
      for (const auto& clip : *clips)
        mapCheck.soundNames.insert(clip.name);
    // These checks look across assets, templates and scenes together, so they wait until all of
    // them have been gone through.
    CheckMapProductions(mapCheck, diag);
    CheckDebugAssets(assetDocs, assetPaths, diag);
  }

  // No bundle has been written up to this point, so content with errors leaves the previous
  // bundles and stamp in place.
  if (!diag.errors.empty()) {
    result.errors = std::move(diag.errors);
    return result;
  }

  indexNode.Set("assets", std::move(assetIndex));
  indexNode.Set("templates", std::move(templateIndex));
  indexNode.Set("scenes", std::move(sceneIndex));
  std::string indexBytes;
  indexNode.Write(indexBytes);
  // Added last, because the three lists are complete only after the loops above.
  main.Add(engine::ContentDatabase::kIndexEntry, std::move(indexBytes));

  std::error_code ec;
  fs::create_directories(out / "AssetBundles", ec);
  std::string error;
  if (!main.Write((out / engine::ContentDatabase::kMainBundle).string(), error)) {
    result.errors.push_back(error);
    return result;
  }
  // A named bundle holds its folder's files and what producers made for it.
  for (auto& [name, files] : bundles) {
    // Plain files go in as raw bytes under their path within the bundle's folder.
    for (auto& [entry, file] : files)
      named[name].Add(entry, ReadFileBytes(file));
  }
  for (auto& [name, b] : named) {
    if (!b.Write((out / "AssetBundles" / name).string(), error)) {
      result.errors.push_back(error);
      return result;
    }
  }
  // Written after every bundle, since a failed bundle write returns earlier and must not leave a
  // stamp that marks the output as current.
  std::ofstream(stampFile, std::ios::binary) << stamp;
  result.ok = true;
  return result;
}

}  // namespace content_compiler
