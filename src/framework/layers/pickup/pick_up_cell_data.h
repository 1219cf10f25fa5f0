#pragma once
// What a player carries: the cell the group was lifted at (the pivot of every
// turn and the reference of every put-down), a copy of its link group whose
// cells are the grid's own records, and each carried block with its object.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/objects/field_game_object_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

struct PickUpBindData {
  PickUpBindData(RankBindCellPtr cellData, FieldGameObjectDataPtr objData)
      : CellData(std::move(cellData)), ObjData(std::move(objData)) {}
  RankBindCellPtr CellData;
  // Null when no object stood on the block's anchor.
  FieldGameObjectDataPtr ObjData;
};

class PickUpCellData {
 public:
  PickUpCellData() = default;

  FieldCellPtr PickUpCell;
  LinkedFieldCellData LinkedData;
  // The carrying layer's world position at the put-down.
  engine::Vec3 PickUpPoint{0.0f};
  std::vector<PickUpBindData> BindData;

  // The group copy stays as it was.
  void Clear() {
    PickUpCell.reset();
    PickUpPoint = engine::Vec3(0.0f);
    BindData.clear();
  }
};

}  // namespace CorvatApp::Harvest
