/*
 * Splits scoring into two data assets: one with factors and ignored items, the other with points
 * per item. The second pairs a general value with a list of exceptions by item kind. Neither
 * combines anything; the getters return the raw numbers and lists, and callers do the arithmetic.
 */
#pragma once
// Score tuning: the factors by result type, in fever and for challenge
// rewards, the items that never score, and the points per item of each kind.

#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/items/field_item_type_data.h"

namespace CorvatApp::Harvest {

class GameDataScoreData : public engine::DataAsset {
 public:
  // Applied to the default unit of 100 points, 0.1 gives 10, 1.5 gives 150 and 2 gives 200.
  float powerOutOfOrder = 0.1f;
  float powerOverOrder = 1.5f;
  float powerOneShot = 1.5f;
  // A factor in its own right, not the product of the two above, which would be 2.25 with the
  // defaults.
  float powerOneShotOverOrder = 2;
  float powerOnFever = 1.5f;
  float powerOnSproutlingChallenge = 2;
  // The items are not owned here; the pointers must stay valid as long as the list is used.
  std::vector<const FieldItemData*> ignoreItemList;

  float PowerOutOfOrder() const { return powerOutOfOrder; }
  float PowerOverOrder() const { return powerOverOrder; }
  float PowerOneShot() const { return powerOneShot; }
  float PowerOneShotOverOrder() const { return powerOneShotOverOrder; }
  float PowerOnFever() const { return powerOnFever; }
  float PowerOnSproutlingChallenge() const { return powerOnSproutlingChallenge; }
  const std::vector<const FieldItemData*>& IgnoreItemList() const { return ignoreItemList; }

  static void Describe(engine::Describer<GameDataScoreData>& d) {
    d.Field("powerOutOfOrder", &GameDataScoreData::powerOutOfOrder);
    d.Field("powerOverOrder", &GameDataScoreData::powerOverOrder);
    d.Field("powerOneShot", &GameDataScoreData::powerOneShot);
    d.Field("powerOneShotOverOrder", &GameDataScoreData::powerOneShotOverOrder);
    d.Field("powerOnFever", &GameDataScoreData::powerOnFever);
    d.Field("powerOnSproutlingChallenge", &GameDataScoreData::powerOnSproutlingChallenge);
    d.Field("ignoreItemList", &GameDataScoreData::ignoreItemList);
  }
};

class GameDataScoreUnitData : public engine::DataAsset {
 public:
  // Ties one item kind to its points. The kind is marked required, and the points start at the
  // same 100 as the general value.
  struct BindData {
    const FieldItemTypeData* typeData = nullptr;
    int scoreUnit = 100;

    static void Describe(engine::Describer<BindData>& d) {
      d.Field("typeData", &BindData::typeData).Required();
      d.Field("scoreUnit", &BindData::scoreUnit);
    }
  };

  // Points per item for kinds without an entry.
  int scoreUnit = 100;
  // Empty by default, in which case the general value covers every kind.
  std::vector<BindData> scoreUnitDataList;

  int ScoreUnit() const { return scoreUnit; }
  const std::vector<BindData>& ScoreUnitDataList() const { return scoreUnitDataList; }

  static void Describe(engine::Describer<GameDataScoreUnitData>& d) {
    d.Field("scoreUnit", &GameDataScoreUnitData::scoreUnit);
    d.Field("scoreUnitDataList", &GameDataScoreUnitData::scoreUnitDataList);
  }
};

}  // namespace CorvatApp::Harvest
