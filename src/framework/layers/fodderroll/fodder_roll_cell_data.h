#pragma once
// One fodder-roll cell: besides the plain cell it counts the farm animals
// eating at it now. A group with any eater cannot be lifted; ice clears the count.

#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class FodderRollCellData : public FieldCellData {
 public:
  using FieldCellData::FieldCellData;

  int CurrentEatCount = 0;
  bool IsOnEat() const { return CurrentEatCount > 0; }

  // Frozen rolls cannot be eaten: whoever was eating lets go.
  void SetFreezeCondition(FreezeCondition::State state) override {
    FieldCellData::SetFreezeCondition(state);
    if (IsOnFreeze()) CurrentEatCount = 0;
  }
};

}  // namespace CorvatApp::Harvest
