#pragma once
// Owns the stage's item layers in their fixed order (crop, obstacle, animal,
// fodder roll, fish, coconut, dust box, snowflake), routes every request to
// the layer responsible for an item kind, sets the layers up for a play and
// runs the field's part of fever mode. Every pass over the layers and every
// lookup go in that order and take the first match. A scene holds the layers
// of the kinds its stages use; a kind without a layer is claimed by none.

#include <span>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/items/item_enums.h"

namespace CorvatApp::Harvest {

class FieldAnimalLayer;
class FieldCellDataMap;
class FieldCoconutLayer;
class FieldCropLayer;
class FieldDustBoxLayer;
class FieldFishLayer;
class FieldFodderRollLayer;
class FieldGameObjectMap;
class FieldGameObjectReserverUpdater;
class FieldLayerBase;
class FieldObstacleLayer;
class FieldSnowflakeLayer;
class GameData;
class IHarvestableChecker;
class PickUpCellData;
class PlayerList;
class StageMapInfo;

class StageLayerHolder : public engine::Component {
 public:
  engine::Ref<FieldCropLayer> cropLayer;
  engine::Ref<FieldObstacleLayer> obstacleLayer;
  engine::Ref<FieldFishLayer> fishLayer;
  engine::Ref<FieldAnimalLayer> animalLayer;
  engine::Ref<FieldFodderRollLayer> fodderRollLayer;
  engine::Ref<FieldCoconutLayer> coconutLayer;
  engine::Ref<FieldDustBoxLayer> dustBoxLayer;
  engine::Ref<FieldSnowflakeLayer> snowflakeLayer;
  engine::Ref<FieldGameObjectReserverUpdater> reserverUpdater;

  // Once per stage scene: the layer list in its order, then each layer's Initialize.
  void Initialize();
  // Every play: the layers in order, each with its own arguments, then the
  // respawn updater, then the fever watch.
  void SetUp(GameData& gameData, StageMapInfo& mapInfo, const PlayerList* playerList);
  void CreateLayerData();
  void CreateField();

  // The first layer that claims the kind; null when none does.
  FieldLayerBase* GetLayer(ItemType itemType) const;
  bool CanPickUp(engine::Vec2i pickUpOffset) const;
  bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) const;
  // The first layer that checks harvests and finds the cell harvestable.
  bool CanHarvest(engine::Vec2i harvestOffset, IHarvestableChecker** harvestLayer) const;
  // The layers of the freezable kinds re-create their objects.
  void UpdateFrostLayer(bool isAnimation);
  // Fever has started: every layer's fever, the gimmicks', relink and rerank,
  // objects re-created with their show, edges refreshed.
  void OnFeverProc();

  std::span<FieldLayerBase* const> Layers() const { return layerList_; }
  FieldDustBoxLayer* DustBoxLayer() const;
  FieldCellDataMap* DataMap() const;
  FieldGameObjectMap* ObjMap() const;

  void OnDestroy() override { disposables.Clear(); }
  static void Describe(engine::Describer<StageLayerHolder>& d);

 private:
  std::vector<FieldLayerBase*> layerList_;
  StageMapInfo* mapInfo_ = nullptr;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
