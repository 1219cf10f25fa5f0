#pragma once
// The authored topics of the help screen: each a label, an explanation and a
// picture, listed in the order the screen shows them.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"

namespace CorvatApp {

class HelpItemListData : public engine::DataAsset {
 public:
  struct HelpItemData {
    // Text ids of MenuTexts.
    std::string itemTextId;
    std::string explanationTextId;
    const engine::Sprite* viewImage = nullptr;

    static void Describe(engine::Describer<HelpItemData>& d) {
      d.Field("itemTextId", &HelpItemData::itemTextId).Required();
      d.Field("explanationTextId", &HelpItemData::explanationTextId).Required();
      d.Field("viewImage", &HelpItemData::viewImage).Required();
    }
  };

  std::vector<HelpItemData> items;

  static void Describe(engine::Describer<HelpItemListData>& d) { d.Field("items", &HelpItemListData::items); }
};

}  // namespace CorvatApp
