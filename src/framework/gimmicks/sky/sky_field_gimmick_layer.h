#pragma once
// The hazards of a sky stage. It sets the snowflake spawner going when the
// stage has sky data and refreshes the field after every landing; each frame
// of play the main player's drag cracks the fully frozen cells under and
// beside it, and a region left with no fully frozen cell thaws; fever thaws
// everything. It is also how the item layers, the lift, the stage and the
// respawns reach the freezing rules: while it plays a sky stage it installs
// itself as those rules, and their presence is what marks a sky stage.
// It never refuses a lift, a put-down or a harvest.

#include <array>
#include <span>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/ref.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"
#include "framework/gimmicks/bridge/field_gimmick_layer_bridge.h"
#include "framework/gimmicks/frost/frost_cell_utility.h"
#include "framework/layers/pickup/pick_up_stage.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;
class FieldGameObjectMap;
class FieldSnowflakeLayer;
class GameDataSkyGimmickData;
class SnowflakeGimmickSpawner;
class Stage;
class StageMapInfo;
class TouchPlayer;

class SkyFieldGimmickLayer : public FieldGimickLayerBase,
                             public ISkyFreezeRules,
                             public IFrozenObjectRefresher,
                             public IFrostDefroster {
 public:
  // The player's own cell, then up, right, down, left.
  static constexpr std::array<engine::Vec2i, 5> CrackCheckArray{
      {engine::Vec2i(0, 0), engine::Vec2i(0, 1), engine::Vec2i(1, 0), engine::Vec2i(0, -1), engine::Vec2i(-1, 0)}};

  engine::Ref<SnowflakeGimmickSpawner> spawner;

  // The registered layer; null when there is none.
  static SkyFieldGimmickLayer* Instance();
  static bool IsNullInstance() { return Instance() == nullptr; }

  const GameDataSkyGimmickData* GimmickData() const { return gimmickData; }
  bool IsActive() const { return gimmickData != nullptr; }

  void Initialize(Stage& stage) override;
  void SetUp(GameData& gameData, Stage& stage, const PlayerList* playerList) override;
  bool CanPickUp(engine::Vec2i) override { return true; }
  bool CanPutDown(const PickUpCellData&, engine::Vec2i) override { return true; }
  bool CanHarvest(engine::Vec2i) override { return true; }
  // Every frozen group thaws, without thaw growth.
  void OnFever() override;

  // The services of the freezing rules.
  bool LinkFrozen(FieldCellSpan cells, std::vector<FieldCellPtr>& frozen) override;
  void ApplyPickUpDefrostGrow(FieldCellData& cell) override;
  void CheckPickupDefrost(IPickUpStage& stage, engine::Vec2i pickUpOffset) override;
  void UpdateAllFreezeObj() override;
  void CheckDefrost(std::span<const engine::Vec2i> offsets) override;
  // Whether every block of a freezable item other than snowflakes is frozen
  // (false when there is none, or while a touch player carries a group).
  bool IsAllPanelFreeze(const PlayerList& playerList) const;

  // One frame's crack check for the player; true when something thawed.
  bool CheckPlayerCrack(TouchPlayer& player);

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<SkyFieldGimmickLayer>& d);

 private:
  bool Crack(FieldCellData& cell);
  bool DefrostNeighboringCells(const FieldCellData& checkCell);
  void UpdateMap();
  void DefrostAll();
  // Installs the freezing rules on a sky stage and takes them away elsewhere.
  void InstallRules(bool isSkyStage);
  FieldCellDataMap* DataMap() const;
  FieldGameObjectMap* ObjMap() const;

  engine::Ref<Stage> stage;
  StageMapInfo* mapInfo = nullptr;
  FieldSnowflakeLayer* snowLayer = nullptr;
  engine::rx::Disposables disposables{this};
  OrderedSet<FieldCellData> interactCheckList;
  const GameDataSkyGimmickData* gimmickData = nullptr;
};

}  // namespace CorvatApp::Harvest
