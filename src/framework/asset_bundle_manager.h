#pragma once
// The one place that opens content bundles: files under the content folder's
// AssetBundles/. A bundle that is open already is reused, never opened twice.
// Loads run as frame-stepped routines that hand their result to an observer;
// LoadAsObservable wraps one into a stream.
//
// A result holds the bundles that were open first, then the newly opened ones,
// so it is not in the order of the names asked for. A bundle whose file could
// not be opened is a null entry: callers check it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/describe.h"
#include "engine/rx/observable.h"
#include "engine/rx/routine.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

using BundlePtr = std::shared_ptr<const engine::Bundle>;
using BundleArray = std::vector<BundlePtr>;

template <class T>
struct LoadObserver {
  std::function<void(const T&)> onNext;
  std::function<void()> onCompleted;
};

class AssetBundleManager : public SingletonComponent<AssetBundleManager> {
 public:
  // The folder the bundles are opened from, with a closing '/'; empty until
  // the manager starts.
  static const std::string& AssetBundleDirectoryPath();
  static void SetAssetBundleDirectoryPath(std::string path);

  static engine::rx::Routine LoadAssetBundle(std::vector<std::string> names, LoadObserver<BundleArray> observer);
  static engine::rx::Routine LoadAssetBundle(std::string name, LoadObserver<BundleArray> observer);
  // The same, registering what is opened as scene bundles.
  static engine::rx::Routine LoadAssetBundleScene(std::vector<std::string> names, LoadObserver<BundleArray> observer);
  static engine::rx::Routine LoadAssetBundleScene(std::string name, LoadObserver<BundleArray> observer);
  // A stream of one result: the asynchronous load, run when subscribed.
  static engine::rx::Observable<BundleArray> LoadAsObservable(std::vector<std::string> names);

  // The open or newly opened bundle of that name; null when it cannot be opened.
  static BundlePtr LoadAssetBundleSync(const std::string& name);

  // Reads the entry `assetName` of a bundle on a later frame and hands it on
  // (none when the bundle or the entry is missing).
  static engine::rx::Routine AsyncLoadAsset(BundlePtr bundle, std::string assetName,
                                            LoadObserver<std::optional<std::string>> observer);
  // Whether the open bundle of that name holds the entry; logs and answers
  // false when no such bundle is open.
  static bool Contains(const std::string& bundleName, const std::string& assetName);

  static void Unload(const std::vector<std::string>& names) { Unload(false, names); }
  // Closes the open bundles of those names. Entries already read are copies, so
  // unloadAllLoadedObjects changes nothing more here.
  static void Unload(bool unloadAllLoadedObjects, const std::vector<std::string>& names);
  static void UnloadAll();

  static bool IsOpen(const std::string& name);
  static std::size_t OpenCount();

  void OnStart() override;
  static void Describe(engine::Describer<AssetBundleManager>&) {}

 private:
  static engine::rx::Routine LoadRoutine(std::vector<std::string> names, bool isScene,
                                         LoadObserver<BundleArray> observer);
  // Steps 1 to 4 of a load: what is open already, and what is left to open.
  static BundleArray TakeOpen(std::vector<std::string>& names);
  // Whether a name stands for a bundle already, open or kept as a scene
  // bundle (which may be null); `bundle` is then that bundle.
  static bool Taken(const std::string& name, BundlePtr& bundle);
  static BundlePtr OpenFile(const std::string& name, bool isScene);
};

// Finds the Android expansion file through the platform layer. The platform's
// failures reach the caller as PlatformCallError.
class ObbFileHelper {
 public:
  static std::string GetFullPath();
  static std::string GetObbFolderPath();
  static std::string GetObbFileName();
  static std::string GetApplicationBuildVersion();
  static std::string GetPackageName();
};

}  // namespace CorvatApp
