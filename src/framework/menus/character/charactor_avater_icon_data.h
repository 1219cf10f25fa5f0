#pragma once
// The pictures of every avatar by avatar number: the portraits of the
// character settings screens and the round faces of the world map's frames.

#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/render/sprite.h"

namespace CorvatApp {

class CharactorAvaterIconData : public engine::DataAsset {
 public:
  std::vector<const engine::Sprite*> charactorSetting;
  std::vector<const engine::Sprite*> map;

  // Null for a number without a picture.
  const engine::Sprite* SettingIcon(int avatar) const { return At(charactorSetting, avatar); }
  const engine::Sprite* MapIcon(int avatar) const { return At(map, avatar); }

  static void Describe(engine::Describer<CharactorAvaterIconData>& d) {
    d.Field("charactorSetting", &CharactorAvaterIconData::charactorSetting).Required();
    d.Field("map", &CharactorAvaterIconData::map).Required();
  }

 private:
  static const engine::Sprite* At(const std::vector<const engine::Sprite*>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : nullptr;
  }
};

}  // namespace CorvatApp
