/*
 * Opens text bundles one by one and carries on past a failure, so the result can be shorter than
 * `names` and positions in the two need not match.
 */
#include "framework/text/text_bundles.h"

#include <fmt/format.h>

#include "engine/core/log.h"

namespace CorvatApp {

TextBundleList OpenTextBundles(const std::string& directory, const std::vector<std::string>& names) {
  TextBundleList out;
  for (auto& name : names) {
    auto bundle = engine::Bundle::Open(fmt::format("{}/{}", directory, name));
    if (!bundle) {
      engine::Log::Error("The text bundle {} could not be opened in {}", name, directory);
      continue;
    }
    out.push_back(std::move(bundle));
  }
  return out;
}

}  // namespace CorvatApp
