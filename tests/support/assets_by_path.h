#pragma once
// A load context for reading records outside a running content database: data
// assets are found by path in a map the test fills; objects and templates are
// never found.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/content/types.h"

namespace testing_support {

class AssetsByPath : public engine::LoadContext {
 public:
  std::map<std::string, const engine::DataAsset*, std::less<>> assets;
  engine::EngineObject* ResolveRef(std::int64_t, std::string_view) override { return nullptr; }
  const engine::DataAsset* LoadAsset(std::string_view path) override {
    auto it = assets.find(path);
    return it == assets.end() ? nullptr : it->second;
  }
  const engine::ObjectTemplate* LoadTemplate(std::string_view) override { return nullptr; }
};

}  // namespace testing_support
