/*
 * Fills link-group records by copying shared pointers, so a copy names the same cells and rank
 * blocks as its source.
 */
#include "framework/field/links/linked_field_cell_data.h"

#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

LinkedFieldCellData::LinkedFieldCellData() {
  LinkedData.reserve(DefaultCapacity);
  RankBindData.reserve(DefaultCapacity);
}

LinkedFieldCellData::LinkedFieldCellData(const LinkedFieldCellData& other)
    : LinkedData(other.LinkedData), RankBindData(other.RankBindData) {}

void LinkedFieldCellData::Copy(const LinkedFieldCellData* other) {
  // Clearing keeps the vectors' capacity, so refilling up to a size held before allocates nothing.
  Clear();
  if (!other) return;
  LinkedData.insert(LinkedData.end(), other->LinkedData.begin(), other->LinkedData.end());
  RankBindData.insert(RankBindData.end(), other->RankBindData.begin(), other->RankBindData.end());
}

}  // namespace CorvatApp::Harvest
