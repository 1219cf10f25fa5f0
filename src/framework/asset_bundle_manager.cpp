/*
 * Keeps one program-wide record of open content bundles and hands out shared pointers to them. A
 * load first collects what is open through TakeOpen, which also shortens the list of names, and
 * then opens the rest through OpenFile; the routine waits a frame before each of those, the
 * synchronous load does not. The folder has to be set first, by OnStart or by hand, as it is put
 * in front of the names. The expansion file's path is built separately, from platform values.
 */
#include "framework/asset_bundle_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/database.h"
#include "engine/core/log.h"
#include "framework/platform/platform.h"

namespace CorvatApp {
namespace rx = engine::rx;

namespace {

// A scene bundle that opens is held in both lists. One that fails leaves a null in `scenes` alone,
// so `open` holds no null entries.
struct BundleState {
  std::string directory;
  BundleArray open;                                       // in the order opened
  std::vector<std::pair<std::string, BundlePtr>> scenes;  // the scene bundles by name
};

BundleState& State() {
  static BundleState state;
  return state;
}

std::string NameOf(const BundlePtr& b) {
  return b ? b->Name() : std::string();
}

}  // namespace

const std::string& AssetBundleManager::AssetBundleDirectoryPath() {
  return State().directory;
}

void AssetBundleManager::SetAssetBundleDirectoryPath(std::string path) {
  // "data/bundles" is stored as "data/bundles/", because OpenFile joins folder and name without a
  // separator. An empty path stays empty and does not become the root "/".
  if (!path.empty() && path.back() != '/') path += '/';
  State().directory = std::move(path);
}

void AssetBundleManager::OnStart() {
  if (auto* db = engine::Engine::Get().FindSystem<engine::ContentDatabase>()) {
    SetAssetBundleDirectoryPath(db->BundleDirectory());
  }
}

BundleArray AssetBundleManager::TakeOpen(std::vector<std::string>& names) {
  auto& s = State();
  BundleArray result;
  for (auto& b : s.open) {
    for (auto& n : names) {
      if (NameOf(b) == n) result.push_back(b);
    }
  }
  for (auto& [key, b] : s.scenes) {
    for (auto& n : names) {
      // Scene bundles are matched by substring: with a scene "town" kept, asking for "town_night"
      // adds "town" to the result.
      if (n.find(key) != std::string::npos) result.push_back(b);
    }
  }
  // Runs after both loops, which need the full list. Just exact matches are dropped, so
  // "town_night" stays in `names` and is still opened.
  std::erase_if(names, [](const std::string& n) {
    BundlePtr taken;
    return Taken(n, taken);
  });
  return result;
}

bool AssetBundleManager::Taken(const std::string& name, BundlePtr& bundle) {
  auto& s = State();
  auto open = std::find_if(s.open.begin(), s.open.end(), [&](auto& b) { return NameOf(b) == name; });
  if (open != s.open.end()) {
    bundle = *open;
    return true;
  }
  auto scene = std::find_if(s.scenes.begin(), s.scenes.end(), [&](auto& e) { return e.first == name; });
  if (scene == s.scenes.end()) return false;
  bundle = scene->second;
  return true;
}

BundlePtr AssetBundleManager::OpenFile(const std::string& name, bool isScene) {
  auto& s = State();
  BundlePtr b(engine::Bundle::Open(s.directory + name));
  if (b) s.open.push_back(b);
  // Registered even when the open failed: later requests for this exact name get the null through
  // Taken and do not try the file again until the entry is unloaded. A failed ordinary file is not
  // recorded, so the next load tries it anew.
  if (isScene) s.scenes.emplace_back(name, b);
  return b;
}

// Names and observer are taken by value, because the routine outlives the call that made it and
// its frame must own them. Three names of which one is open cost two frame waits; an empty list is
// reported without a wait.
rx::Routine AssetBundleManager::LoadRoutine(std::vector<std::string> names, bool isScene,
                                            LoadObserver<BundleArray> observer) {
  BundleArray result = TakeOpen(names);
  for (auto& n : names) {
    // Opened on a later frame, as a device's file read would finish.
    co_await rx::NextFrame();
    // The same name may have been opened meanwhile by another load. Only the
    // name itself counts: a scene bundle whose name is merely part of it was
    // added to the result already and does not stand for this file.
    if (BundlePtr already; Taken(n, already)) {
      // A name given twice also ends here on its second turn, so the result then holds the same
      // pointer twice.
      result.push_back(already);
      continue;
    }
    result.push_back(OpenFile(n, isScene));
  }
  if (observer.onNext) observer.onNext(result);
  if (observer.onCompleted) observer.onCompleted();
}

rx::Routine AssetBundleManager::LoadAssetBundle(std::vector<std::string> names, LoadObserver<BundleArray> observer) {
  return LoadRoutine(std::move(names), false, std::move(observer));
}
rx::Routine AssetBundleManager::LoadAssetBundle(std::string name, LoadObserver<BundleArray> observer) {
  return LoadRoutine({std::move(name)}, false, std::move(observer));
}
rx::Routine AssetBundleManager::LoadAssetBundleScene(std::vector<std::string> names,
                                                     LoadObserver<BundleArray> observer) {
  return LoadRoutine(std::move(names), true, std::move(observer));
}
rx::Routine AssetBundleManager::LoadAssetBundleScene(std::string name, LoadObserver<BundleArray> observer) {
  return LoadRoutine({std::move(name)}, true, std::move(observer));
}

// Nothing is loaded until someone subscribes, and each subscription starts its own routine from
// the kept names. The callbacks hold `down`, which keeps the observer alive while the routine can
// still report to it.
rx::Observable<BundleArray> AssetBundleManager::LoadAsObservable(std::vector<std::string> names) {
  return rx::Observable<BundleArray>(
      [names = std::move(names)](const rx::ObserverPtr<BundleArray>& down) -> rx::DisposablePtr {
        auto handle = rx::StartRoutine(
            LoadAssetBundle(names, {[down](const BundleArray& a) { down->Next(a); }, [down] { down->Complete(); }}),
            down->owner);
        struct Stop final : rx::Disposable {
          explicit Stop(rx::RoutineHandle h) : h(std::move(h)) {}
          void Dispose() override { h.Stop(); }
          bool Finished() const override { return !h.Running(); }
          rx::RoutineHandle h;
        };
        return std::make_shared<Stop>(handle);
      });
}

BundlePtr AssetBundleManager::LoadAssetBundleSync(const std::string& name) {
  std::vector<std::string> names{name};
  BundleArray result = TakeOpen(names);
  for (auto& n : names)
    result.push_back(OpenFile(n, false));
  return result.empty() ? nullptr : result.front();
}

rx::Routine AssetBundleManager::AsyncLoadAsset(BundlePtr bundle, std::string assetName,
                                               LoadObserver<std::optional<std::string>> observer) {
  co_await rx::NextFrame();
  std::optional<std::string> asset;
  if (bundle) asset = bundle->Read(assetName);
  if (observer.onNext) observer.onNext(asset);
  if (observer.onCompleted) observer.onCompleted();
}

bool AssetBundleManager::Contains(const std::string& bundleName, const std::string& assetName) {
  for (auto& b : State().open) {
    // The first bundle of that name settles the answer, so a missing entry returns false without
    // the log line.
    if (NameOf(b) == bundleName) return b->Contains(assetName);
  }
  engine::Log::Info("Could not load {}. because {} has not loaded.", assetName, bundleName);
  return false;
}

// Drops the manager's own pointers; a caller that still holds a bundle keeps it alive. Names that
// are not open are skipped.
void AssetBundleManager::Unload(bool, const std::vector<std::string>& names) {
  auto& s = State();
  for (auto& n : names) {
    auto it = std::find_if(s.open.begin(), s.open.end(), [&](auto& b) { return NameOf(b) == n; });
    if (it != s.open.end()) s.open.erase(it);
    std::erase_if(s.scenes, [&](auto& e) { return e.first == n; });
  }
}

void AssetBundleManager::UnloadAll() {
  State().open.clear();
  State().scenes.clear();
}

bool AssetBundleManager::IsOpen(const std::string& name) {
  auto& open = State().open;
  return std::any_of(open.begin(), open.end(), [&](auto& b) { return NameOf(b) == name; });
}

std::size_t AssetBundleManager::OpenCount() {
  return State().open.size();
}

std::string ObbFileHelper::GetFullPath() {
  return (std::filesystem::path(GetObbFolderPath()) / GetObbFileName()).string();
}
std::string ObbFileHelper::GetObbFolderPath() {
  return Platform::Current().ObbDirectory();
}
std::string ObbFileHelper::GetObbFileName() {
  // Version code 12 and package "a.b" give "main.12.a.b.obb".
  return "main." + GetApplicationBuildVersion() + "." + GetPackageName() + ".obb";
}
std::string ObbFileHelper::GetApplicationBuildVersion() {
  return std::to_string(Platform::Current().VersionCode());
}
std::string ObbFileHelper::GetPackageName() {
  return Platform::Current().PackageName();
}

}  // namespace CorvatApp
