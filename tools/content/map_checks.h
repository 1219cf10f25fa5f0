#pragma once
// The world map's productions name the models, seeds, tweens, effects and
// sounds of the map scene they play in. The game looks each up where its
// production player does: models among the descendants of its model
// repository's roots, seeds among its seed starter's seeds, effects among its
// effect repository's templates by their root's name, tweens in its tween
// list and sounds in the "se" bundle. A name that the look-up would not find
// leaves a step out in the game, so the compiler refuses it here, at the
// production's line.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/node.h"
#include "tree_compiler.h"

namespace content_compiler {

struct MapCheckInput {
  // Each scene's file and its compiled tree (templates expanded, references
  // as object indexes).
  std::vector<std::pair<std::string, engine::content::Node>> scenes;
  // Asset path -> its document, and -> its file (for the messages).
  const std::map<std::string, engine::content::Node>* assetDocs = nullptr;
  const std::map<std::string, std::string>* assetFiles = nullptr;
  // Template path -> the name of its root object.
  std::map<std::string, std::string> templateRootNames;
  // The clips of the "se" bundle.
  std::set<std::string> soundNames;
};

void CheckMapProductions(const MapCheckInput& input, Diagnostics& diag);

}  // namespace content_compiler
