#pragma once
// The batch of cells one respawn placed, with their item, handed by a
// respawn reserver to its layer, which links and grows them.

#include <vector>

#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class FieldItemData;

class SimpleLinkedData {
 public:
  SimpleLinkedData() { linkedCells_.reserve(4); }

  const FieldItemData* ItemData() const { return itemData_; }
  void SetItemData(const FieldItemData* item) { itemData_ = item; }
  std::vector<FieldCellPtr>& LinkedCells() { return linkedCells_; }
  const std::vector<FieldCellPtr>& LinkedCells() const { return linkedCells_; }
  FieldCellSpan Cells() const { return linkedCells_; }

  void Clear() {
    itemData_ = nullptr;
    linkedCells_.clear();
  }
  auto begin() const { return linkedCells_.begin(); }
  auto end() const { return linkedCells_.end(); }

 private:
  const FieldItemData* itemData_ = nullptr;
  std::vector<FieldCellPtr> linkedCells_;
};

}  // namespace CorvatApp::Harvest
