#pragma once
// The per-stage map context every layer, creator and reserver is handed:
// where the field lies in the world, its cell grid, its object grid and its
// stage data, the conversions between cells and world positions, and the
// refresh of panel edges. Made once per stage scene, set up at every play.

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/geometry/panel_edge.h"
#include "framework/field/geometry/panel_edge_calculator.h"
#include "framework/field/objects/field_game_object_map.h"

namespace CorvatApp::Harvest {

class StageData;
class ISpawnEffectArea;
class IFrozenObjectRefresher;

class StageMapInfo {
 public:
  StageMapInfo() = default;

  // At every play set-up: the cell grid and the object grid (destroying the
  // objects of the play before) are made again for the stage.
  void SetUp(engine::Vec3 center, const StageData& stageData);

  engine::Vec3 center{0.0f};
  FieldCellDataMap& FieldDataMap() { return fieldDataMap_; }
  const FieldCellDataMap& FieldDataMap() const { return fieldDataMap_; }
  FieldGameObjectMap& FieldObjMap() { return fieldObjMap_; }
  const FieldGameObjectMap& FieldObjMap() const { return fieldObjMap_; }
  const StageData* RawStageData() const { return stageData_; }
  void SetRawStageData(const StageData* stageData) { stageData_ = stageData; }

  // The live lava areas, set by the stage that has them; null elsewhere.
  const ISpawnEffectArea* SpawnEffectMap() const { return spawnEffectMap_; }
  void SetSpawnEffectMap(const ISpawnEffectArea* map) { spawnEffectMap_ = map; }
  // The sky gimmick layer, set by a sky stage's layer while it exists; null elsewhere.
  IFrozenObjectRefresher* SkyLayer() const { return skyLayer_; }
  void SetSkyLayer(IFrozenObjectRefresher* layer) { skyLayer_ = layer; }

  engine::Vec2i PosToOffset(const engine::Vec3& pos) const;
  engine::Vec3 OffsetToPos(engine::Vec2i offset, int rank) const;
  // None before set-up or where no cell is.
  std::optional<PanelEdge> GetEdge(engine::Vec2i offset) const;

  // The edge sprites of every block, of one group's blocks, or of one block.
  void UpdatePanelEdge();
  void UpdatePanelEdge(const LinkedFieldCellData& group);
  void UpdatePanelEdge(const RankBindCellData& block);

  // Takes a breakable block off the cell grid and destroys its objects;
  // unbreakable items stay. Callers relink and rerank.
  void DestroyBindCell(const RankBindCellPtr& block);
  // The same, but the objects break up their panels and fade.
  void DestroyBindPanel(const RankBindCellPtr& block);

 private:
  FieldCellDataMap fieldDataMap_;
  FieldGameObjectMap fieldObjMap_;
  const StageData* stageData_ = nullptr;
  std::unique_ptr<PanelEdgeCalculator> edgeCalculator_;
  const ISpawnEffectArea* spawnEffectMap_ = nullptr;
  IFrozenObjectRefresher* skyLayer_ = nullptr;
};

}  // namespace CorvatApp::Harvest
