#pragma once
// Opening the text bundles. The text dictionary asks for them through one
// function, so that whatever owns the game's bundles can hand them over
// instead.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/bundle.h"

namespace CorvatApp {

using TextBundleList = std::vector<std::shared_ptr<const engine::Bundle>>;
// Opens the bundles of `names`; those that cannot be opened are left out,
// and the rest may come in any order.
using TextBundleOpener = std::function<TextBundleList(const std::vector<std::string>& names)>;

// Opens each name as a file of `directory`, logging an error for each one
// that is missing.
TextBundleList OpenTextBundles(const std::string& directory, const std::vector<std::string>& names);

}  // namespace CorvatApp
