#pragma once
// What the result screen's dialog shows when a stage clear unlocks a helper
// effect: a title, a text and a picture per entry.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"

namespace CorvatApp {

class HelperSproutlingInfoDialogData : public engine::DataAsset {
 public:
  struct DialogData {
    std::string localizedTitleTextId;
    std::string localizedTextId;
    const engine::Sprite* image = nullptr;

    static void Describe(engine::Describer<DialogData>& d) {
      d.Field("localizedTitleTextId", &DialogData::localizedTitleTextId);
      d.Field("localizedTextId", &DialogData::localizedTextId);
      d.Field("image", &DialogData::image);
    }
  };

  std::vector<DialogData> items;

  const std::vector<DialogData>& Items() const { return items; }

  static void Describe(engine::Describer<HelperSproutlingInfoDialogData>& d) {
    d.Field("items", &HelperSproutlingInfoDialogData::items);
  }
};

}  // namespace CorvatApp
