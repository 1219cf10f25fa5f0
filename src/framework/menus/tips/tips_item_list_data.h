#pragma once
// The authored list of tips: each tip is a few illustrated pages and the
// moment it is due, either on entering a stage of a given number or on the
// world map once the progress has raised one of its flag bits.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/content/field_traits.h"
#include "engine/render/sprite.h"
#include "framework/save/save_flags.h"

namespace CorvatApp {

class TipsItemListData : public engine::DataAsset, public TipsItemListFlags {
 public:
  enum class TipsLocation : std::int32_t { Stage = 0, Map = 1 };

  struct TipsDialogData {
    // A text id of GameTexts.
    std::string localizedTextId;
    const engine::Sprite* image = nullptr;

    static void Describe(engine::Describer<TipsDialogData>& d) {
      d.Field("localizedTextId", &TipsDialogData::localizedTextId).Required();
      d.Field("image", &TipsDialogData::image).Required();
    }
  };

  struct TipsTimingData {
    TipsLocation location = TipsLocation::Stage;
    // Stage tips: the 1-based stage number the tip is shown at.
    std::int32_t progress = 0;
    // Map tips: the bits that make the tip due.
    Flag flag = Flag::None;

    static void Describe(engine::Describer<TipsTimingData>& d) {
      d.Field("location", &TipsTimingData::location);
      d.Field("progress", &TipsTimingData::progress);
      d.Field("flag", &TipsTimingData::flag);
    }
  };

  struct TipsItemData {
    std::vector<TipsDialogData> dialogs;
    TipsTimingData timing;

    static void Describe(engine::Describer<TipsItemData>& d) {
      d.Field("dialogs", &TipsItemData::dialogs);
      d.Field("timing", &TipsItemData::timing);
    }
  };

  std::vector<TipsItemData> items;

  static void Describe(engine::Describer<TipsItemListData>& d) { d.Field("items", &TipsItemListData::items); }
};

constexpr auto EnumNames(TipsItemListData::TipsLocation) {
  using L = TipsItemListData::TipsLocation;
  using N = engine::EnumName<L>;
  return std::array{N{"Stage", L::Stage}, N{"Map", L::Map}};
}

// The flag's names for content; the saved record stores the number.
constexpr auto EnumNames(TipsItemListFlags::Flag) {
  using F = TipsItemListFlags::Flag;
  using N = engine::EnumName<F>;
  return std::array{N{"None", F::None}, N{"MapSproutlingEffect", F::MapSproutlingEffect}};
}
}  // namespace CorvatApp
