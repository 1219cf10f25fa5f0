#pragma once
// Data assets whose arrays and lists the game walks by position: a map
// preset shorter than the lists it is copied into would leave part of the
// progress as it was, and a stage list with an empty entry would shift every
// later row of the debug stage list off its stage. Both are refused here.

#include <map>
#include <string>

#include "engine/content/node.h"
#include "tree_compiler.h"

namespace content_compiler {

// assetDocs: asset path -> its document; assetFiles: asset path -> file.
void CheckDebugAssets(const std::map<std::string, engine::content::Node>& assetDocs,
                      const std::map<std::string, std::string>& assetFiles, Diagnostics& diag);

}  // namespace content_compiler
