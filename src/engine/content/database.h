#pragma once
// The shipped content: the main bundle's scenes, templates and data assets,
// loaded on first use and kept, and the named bundles beside it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/bundle.h"
#include "engine/content/data_asset.h"
#include "engine/content/node.h"
#include "engine/content/object_tree.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"

namespace engine {

class ContentDatabase final : public SceneSource, public EngineSystem {
 public:
  static constexpr const char* kMainBundle = "main.bundle";
  static constexpr const char* kIndexEntry = "index";

  // Opens the content folder; a missing or damaged main bundle throws
  // ContentError with a message for the player.
  explicit ContentDatabase(std::string directory);
  ~ContentDatabase() override;

  // The content of the running engine.
  static ContentDatabase& Current();

  const std::string& Directory() const { return directory_; }
  // The folder of the named bundles.
  std::string BundleDirectory() const { return directory_ + "/AssetBundles"; }

  // Null, with an error logged, when there is no such asset.
  const DataAsset* LoadAsset(std::string_view path);
  template <class T>
  const T* Load(std::string_view path) {
    return dynamic_cast<const T*>(LoadAsset(path));
  }
  const ObjectTemplate* LoadTemplate(std::string_view path);
  bool HasAsset(std::string_view path) const;
  std::vector<std::string> AssetPaths(std::string_view type = {}) const;
  std::vector<std::string> SceneNames() const;

  bool HasScene(std::string_view name) const override;
  void BuildScene(std::string_view name, Scene& scene) override;
  void Run(EnginePhase) override {}

  // A raw file of the main bundle.
  std::optional<std::string> ReadFile(std::string_view entry) const { return main_->Read(entry); }

 private:
  std::string directory_;
  std::unique_ptr<Bundle> main_;
  content::Node index_;
  std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets_;
  std::vector<std::unique_ptr<DataAsset>> unreadable_;
  std::map<std::string, std::unique_ptr<ObjectTemplate>, std::less<>> templates_;
};

}  // namespace engine
