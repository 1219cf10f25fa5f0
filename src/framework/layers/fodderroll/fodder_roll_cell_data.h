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
  // Set on every roll of a group once a meal on it has finished: it feeds
  // those still eating but takes no one new, so that animals coming back to it
  // cannot keep it on the field and draw produce from it without end. It
  // leaves the field with the last of them, whether that one finishes or is
  // made to let go; rolls put down into it since, or frozen, clear the mark
  // (AnimalEatConditionUpdater::SettleLeftovers).
  bool IsEaten = false;

  // Frozen rolls cannot be eaten: whoever was eating lets go.
  void SetFreezeCondition(FreezeCondition::State state) override {
    FieldCellData::SetFreezeCondition(state);
    if (IsOnFreeze()) CurrentEatCount = 0;
  }
};

}  // namespace CorvatApp::Harvest
