#pragma once
// The scenes that together form one screen, as scene asset paths in loading
// order; the last one becomes the active scene.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

class SceneList : public engine::DataAsset {
 public:
  std::vector<std::string> scenePaths;

  const std::vector<std::string>& ScenePaths() const { return scenePaths; }

  static void Describe(engine::Describer<SceneList>& d) { d.Field("scenePaths", &SceneList::scenePaths); }
};

}  // namespace CorvatApp
