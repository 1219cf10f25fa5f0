#pragma once
// The world map's productions name the models, seeds, tweens and effects of
// the map scene they play in; a name the scene lacks would leave a step out
// in the game, so the compiler refuses it here, at the production's line.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/node.h"
#include "tree_compiler.h"

namespace content_compiler {

// sceneFiles: scene path -> file; assetDocs: asset path -> its document;
// assetFiles: asset path -> file (for the messages).
void CheckMapProductions(const std::vector<std::pair<std::string, std::string>>& sceneFiles,
                         const std::map<std::string, engine::content::Node>& assetDocs,
                         const std::map<std::string, std::string>& assetFiles, Diagnostics& diag);

}  // namespace content_compiler
