#pragma once
// The per-stage map context every layer, creator and reserver is handed:
// where the field lies in the world, its cell grid and its stage data, and
// the conversions between cells and world positions.

#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/geometry/panel_edge.h"
#include "framework/field/geometry/panel_edge_calculator.h"

namespace CorvatApp::Harvest {

class StageData;

class StageMapInfo {
 public:
  StageMapInfo() = default;

  // At every play set-up: the grid is made again for the stage.
  void SetUp(engine::Vec3 center, const StageData& stageData);

  engine::Vec3 center{0.0f};
  FieldCellDataMap& FieldDataMap() { return fieldDataMap_; }
  const FieldCellDataMap& FieldDataMap() const { return fieldDataMap_; }
  const StageData* RawStageData() const { return stageData_; }
  void SetRawStageData(const StageData* stageData) { stageData_ = stageData; }

  engine::Vec2i PosToOffset(const engine::Vec3& pos) const;
  engine::Vec3 OffsetToPos(engine::Vec2i offset, int rank) const;
  // None before set-up or where no cell is.
  std::optional<PanelEdge> GetEdge(engine::Vec2i offset) const;
  // Takes a breakable block off the cell grid; unbreakable items stay. Callers relink and rerank.
  void DestroyBindCell(const RankBindCellPtr& block);

 private:
  FieldCellDataMap fieldDataMap_;
  const StageData* stageData_ = nullptr;
  std::unique_ptr<PanelEdgeCalculator> edgeCalculator_;
};

}  // namespace CorvatApp::Harvest
