/*
 * Gathers the numbers of fever mode in one data asset that computes nothing itself. Getters hand
 * the fields out unchanged, and Describe binds each one by name for the content system. Items with
 * a fixed contribution sit in a separate list, whose entries describe themselves.
 */
#pragma once
// Fever tuning: how long fever lasts, how full the gauge must be, and how many
// points a delivered item adds by its result.

#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

class GameDataFeverData : public engine::DataAsset {
 public:
  static constexpr float AddPointUnit = 1;

  // An item that adds a fixed number of points per item instead.
  struct SpecialItem {
    // Points to an item that this entry does not own. It is marked required, while point is not
    // and starts at 0.
    const FieldItemData* item = nullptr;
    float point = 0;

    static void Describe(engine::Describer<SpecialItem>& d) {
      d.Field("item", &SpecialItem::item).Required();
      d.Field("point", &SpecialItem::point);
    }
  };

  float feverModeDuration = 20;
  float feverPointMax = 100;
  int feverSecondHarvestCount = 10;
  int feverThirdHarvestCount = 30;
  // Measured against the default maximum of 100, a power of 2 needs 50 items to fill the gauge, 8
  // needs 13 and 16 needs 7, while the default 0 adds nothing.
  float powerDefault = 0;
  float powerOutOfOrder = 2;
  float powerOverOrder = 8;
  float powerOneShotOverOrder = 16;
  // Empty by default, which leaves no item with a fixed amount.
  std::vector<SpecialItem> specialItemList;

  float FeverModeDuration() const { return feverModeDuration; }
  float FeverPointMax() const { return feverPointMax; }
  int FeverSecondHarvestCount() const { return feverSecondHarvestCount; }
  int FeverThirdHarvestCount() const { return feverThirdHarvestCount; }
  float PowerDefault() const { return powerDefault; }
  float PowerOutOfOrder() const { return powerOutOfOrder; }
  float PowerOverOrder() const { return powerOverOrder; }
  float PowerOneShotOverOrder() const { return powerOneShotOverOrder; }
  // Returns a reference into the asset, so it must not be used after the asset is gone.
  const std::vector<SpecialItem>& SpecialItemList() const { return specialItemList; }

  static void Describe(engine::Describer<GameDataFeverData>& d) {
    d.Field("feverModeDuration", &GameDataFeverData::feverModeDuration);
    d.Field("feverPointMax", &GameDataFeverData::feverPointMax);
    d.Field("feverSecondHarvestCount", &GameDataFeverData::feverSecondHarvestCount);
    d.Field("feverThirdHarvestCount", &GameDataFeverData::feverThirdHarvestCount);
    d.Field("powerDefault", &GameDataFeverData::powerDefault);
    d.Field("powerOutOfOrder", &GameDataFeverData::powerOutOfOrder);
    d.Field("powerOverOrder", &GameDataFeverData::powerOverOrder);
    d.Field("powerOneShotOverOrder", &GameDataFeverData::powerOneShotOverOrder);
    d.Field("specialItemList", &GameDataFeverData::specialItemList);
  }
};

}  // namespace CorvatApp::Harvest
