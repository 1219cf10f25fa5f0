/*
 * Scans the bound blocks for one ranked above RankMin, stopping at the first; null entries are
 * skipped, and an empty list gives false.
 */
#include "framework/field/layer/field_layer_base.h"

#include <algorithm>

namespace CorvatApp::Harvest {

bool FieldLayerBase::CheckIsLarge(std::span<const RankBindCellPtr> bindDataList) {
  return std::any_of(bindDataList.begin(), bindDataList.end(),
                     [](const RankBindCellPtr& b) { return b && b->Rank() > FieldCellData::RankMin; });
}

}  // namespace CorvatApp::Harvest
