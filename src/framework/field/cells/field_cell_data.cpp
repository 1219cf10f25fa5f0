#include "framework/field/cells/field_cell_data.h"

#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

void FieldCellData::SetFreezeCondition(FreezeCondition::State state) {
  if (item_ && item_->IsEmpty()) return;
  frozenCondition_.SetConditon(state);
}

}  // namespace CorvatApp::Harvest
