#pragma once
// The snowflakes of a sky stage and what they do to the field. A snowflake
// that lands on an empty cell stays there as a snowflake cell; one that lands
// on a freezable item freezes its block. Either way the whole freezable
// region around it freezes fully. Thawing a region gives its items their
// thaw growth: crops ripen at once, fish tanks start their escape time again
// and empty tanks next to filled ones take their fish. Snowflakes are never
// lifted or harvested; a thawed snowflake leaves the field.

#include <span>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/layer/field_layer_base.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/objects/field_game_object.h"
#include "framework/field/ranks/rank_bind_cell_data.h"
#include "framework/layers/harvest/harvestable_layer.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

class FieldFrozenPanel;
class FieldItemCropDataHolder;
class FieldItemData;
class GameData;
class FieldFishLayer;
class StageLayerHolder;
class StageMapInfo;

// The object of a snowflake cell: a snowflake under its ice.
class FieldSnowGameObject : public FieldGameObject, public IFreezableObj {
 public:
  engine::Ref<FieldFrozenPanel> frozenPanel;
  // The snowflake itself, hidden as the ice breaks.
  engine::Ref<engine::SceneObject> body;
  // How long the object stays after thawing, so its break effect plays out.
  float removeDelay = 1.0f;

  void Initialize() override;
  FreezeCondition::State FreezeState() const override { return freezeState; }
  // Equal states change nothing; thawing removes the object.
  void Frost(FreezeCondition::State state) override;

  static void Describe(engine::Describer<FieldSnowGameObject>& d);

 private:
  FreezeCondition::State freezeState = FreezeCondition::State::Frozen_Fully;
  engine::rx::Disposables disposables{this};
};

// The thaw growth of the items of a thawed region or of a lifted frozen cell.
class DefrostProcApplyer : public engine::Component {
 public:
  const FieldItemCropDataHolder* cropItemHolder = nullptr;

  void SetUp(StageMapInfo& mapInfo, StageLayerHolder& layerHolder);
  // Crops to their full growth (a withered crop stays withered), fish tanks restarted.
  void ApplyDefrostGrow(FieldCellSpan cellList);
  void GrowCrop(FieldCellData& cell);
  void GrowFish(FieldCellData& cell);
  // Relinks the grid, then lets every empty tank group among the cells take
  // the fish of filled neighbours.
  void ApplyLinkGrow(FieldCellSpan cellList);
  // The objects of the cells lose their ice; crops and tanks are made anew
  // for their new look. The cells must stand in the grids.
  void UpdateGrowObj(FieldCellSpan cellList);

  static void Describe(engine::Describer<DefrostProcApplyer>& d);

 private:
  StageMapInfo* mapInfo = nullptr;
  StageLayerHolder* layerHolder = nullptr;
  FieldFishLayer* fishLayer = nullptr;
};

class FieldSnowflakeLayer : public FieldLayerBase, public IHarvestableChecker {
 public:
  static constexpr const char* snowflakeFrostSE = "SE_041";
  static constexpr const char* snowflakeCrackSE = "SE_042";
  static constexpr const char* snowflakeDefrostSE = "SE_043";

  const FieldItemData* snowflakeItem = nullptr;
  Prefab prefab;
  engine::Ref<DefrostProcApplyer> defrostProcApplyer;

  // Every play, from the layer holder.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, StageLayerHolder& layerHolder);

  // After a put-down: when the freezable region of the cells holds a frozen
  // cell, the whole region freezes fully (cracks stay cracks). The region is
  // returned either way and stays valid until the next call.
  const OrderedSet<FieldCellData>& LinkFrozen(FieldCellSpan bindCell, bool& isUpdated);
  // A snowflake has landed at the offset; the frozen region goes into `interactCells`.
  void AddSnowflake(engine::Vec2i offset, OrderedSet<FieldCellData>& interactCells);
  // Every block's object shows its cell's state; thawed snowflakes leave the grids.
  void UpdateAllFreezeObj(const OrderedSet<RankBindCellData>& bindDataList);
  void UpdateFreezeObj(engine::Vec2i offset);
  // All to Default with thaw growth and refilled tanks, and the thaw sound.
  void Defrost(FieldCellSpan cellList);
  void ApplyPickUpDefrostGrow(FieldCellSpan cellList);
  void PlayCrackAudio();

  void UpdateLayer(const PickUpCellData&, engine::Vec2i) override {}
  bool CanPickUp(const FieldCellData&) override { return false; }
  void CreateLayerData() override {}
  void CreateField(bool) override {}
  bool IsTypeEqual(ItemType itemType) const override { return itemType == ItemType::Snowflake; }
  void Initialize() override {}
  bool IsHarvestable(engine::Vec2i) override { return false; }

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<FieldSnowflakeLayer>& d);

 private:
  StageMapInfo* mapInfo = nullptr;
  StageLayerHolder* layerHolder = nullptr;
  engine::rx::Disposables disposables{this};
  std::vector<RankBindCellPtr> defrostList;
  OrderedSet<FieldCellData> interactCellList;
};

}  // namespace CorvatApp::Harvest
