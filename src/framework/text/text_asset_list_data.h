#pragma once
// The text-asset keys: each names a group of text tables and, lower-cased,
// the content bundle that holds them.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

class TextAssetListData : public engine::DataAsset {
 public:
  static constexpr const char* kMenuTexts = "MenuTexts";

  std::vector<std::string> TextAssets;

  // The bundle of a key: "MenuTexts" is in "menutexts".
  static std::string BundleName(std::string_view key);

  static void Describe(engine::Describer<TextAssetListData>& d) {
    d.Field("TextAssets", &TextAssetListData::TextAssets).Required();
  }
};

}  // namespace CorvatApp
