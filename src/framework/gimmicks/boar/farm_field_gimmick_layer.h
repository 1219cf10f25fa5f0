#pragma once
// The hazards of a farm stage: when the stage's gimmick data holds farm
// tuning, the layer shows itself and runs the boars. It refuses a put-down
// whose cells would lie under a running boar; fever cancels every wave.

#include "engine/scene/ref.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"

namespace CorvatApp::Harvest {

class BoarGimmickSpawner;
class GameDataFarmGimmickData;
class StageMapInfo;

class FarmFieldGimmickLayer : public FieldGimickLayerBase {
 public:
  engine::Ref<BoarGimmickSpawner> spawner;

  // The farm tuning of the stage; null when it has none.
  const GameDataFarmGimmickData* GimmickData() const { return gimmickData; }

  void Initialize(Stage& stage) override;
  void SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList) override;
  bool CanPickUp(engine::Vec2i) override { return true; }
  bool CanPutDown(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) override;
  bool CanHarvest(engine::Vec2i) override { return true; }
  void OnFever() override;

  static void Describe(engine::Describer<FarmFieldGimmickLayer>& d);

 private:
  bool IsActive() const { return gimmickData != nullptr; }

  const StageMapInfo* mapInfo = nullptr;
  const GameDataFarmGimmickData* gimmickData = nullptr;
};

}  // namespace CorvatApp::Harvest
