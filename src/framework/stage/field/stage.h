#pragma once
// The stage's field as the scene sees it. The stage presenter initialises it
// once per stage scene and sets it up for every play; players and the
// carrying layer ask it whether a lift, a put-down or a harvest is allowed at
// a cell and hand it the put-down of a carried group. It asks the stage's
// gimmick bridge first, where there is one, then its layers.

#include <memory>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/item_enums.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/display/fever/fever_box.h"

namespace CorvatApp::Harvest {

class FieldLayerBase;
class FieldLayoutLayer;
class FieldPanelObjectPoolHolder;
class FieldPlayableArea;
class FieldSpawnEffectMap;
class FieldSpawnEffectMapUpdater;
class GameData;
class HarvestItemThrower;
class IHarvestableChecker;
class PickUpCellData;
class PlayerList;
class StageData;
class StageLayerHolder;

class Stage : public engine::Component, public IPickUpStage, public IFeverBoxStage {
 public:
  engine::Ref<FieldLayoutLayer> layoutLayer;
  engine::Ref<StageLayerHolder> layerHolder;
  engine::Ref<FieldPanelObjectPoolHolder> panelObjPoolHolder;
  engine::Ref<HarvestItemThrower> thrower;
  engine::Ref<FieldSpawnEffectMapUpdater> spawnEffectMapUpdater;
  engine::Ref<FieldPlayableArea> playableArea;

  Stage();
  ~Stage() override;

  // Once per stage scene.
  void Initialize();
  // Every play and every retry: grids, thrower, layout, layers, links and
  // ranks, objects, then the gimmicks, which see a fully built field.
  void SetUp(GameData& gameData, const StageData& stageData, const PlayerList* playerList);

  FieldLayerBase* GetLayer(ItemType itemType) const;
  bool IsDustBoxArea(engine::Vec2i offset) const;
  bool CanPickUp(engine::Vec2i pickUpOffset);
  bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  // The layer that found the cell harvestable, or null.
  bool CanHarvest(engine::Vec2i offset, IHarvestableChecker** harvestLayer);
  // At the cell under a world position, such as a player's pointer.
  bool CanHarvest(engine::Vec3 pointerPos, IHarvestableChecker** harvestLayer, engine::Vec2i* offset);
  // Null off the grid or where no cell is.
  FieldCellPtr GetPickUpCell(engine::Vec2i pickUpOffset) const;
  void Merge(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  void UpdateFrostLayer(bool isAnimation);
  bool HarvestAt(engine::Vec2i offset, int playerID) override;

  StageMapInfo& MapInfo() override { return mapInfo_; }
  const StageMapInfo& MapInfo() const override { return mapInfo_; }
  FieldPlayableArea* PlayableArea() const;
  FieldSpawnEffectMap& SpawnEffectMap() { return *spawnEffectMap_; }
  bool IsInitialized() const { return isInitialized_; }

  static void Describe(engine::Describer<Stage>& d);

 private:
  StageMapInfo mapInfo_;
  std::unique_ptr<FieldSpawnEffectMap> spawnEffectMap_;
  bool isInitialized_ = false;
};

}  // namespace CorvatApp::Harvest
