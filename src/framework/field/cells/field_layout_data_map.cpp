#include "framework/field/cells/field_layout_data_map.h"

#include <span>

#include "engine/core/random.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/stage_data.h"

namespace CorvatApp::Harvest {

void FieldLayoutDataMap::SetUp(const StageData* stageData) {
  stageData_ = stageData;
  *static_cast<Array2D<bool>*>(this) = Array2D<bool>{};
  locatableList_.clear();
  locatableListExceptDustbox_.clear();
  locatableListBuffer_.clear();
  if (!stageData || !stageData->layoutData) return;
  Create(stageData->layoutData->size.x, stageData->layoutData->size.y);
  SetLayout(*stageData);
}

// Layout offset minus grid offset.
engine::Vec2i FieldLayoutDataMap::LayoutShift() const {
  if (!stageData_ || !stageData_->layoutData) return {0, 0};
  const engine::Vec3i& stage = stageData_->position;
  const engine::Vec3i& layout = stageData_->layoutData->position;
  return {stage.x - layout.x, stage.y - layout.y};
}

void FieldLayoutDataMap::SetLayout(const StageData& stageData) {
  locatableList_.clear();
  locatableListExceptDustbox_.clear();
  const engine::Vec2i dustBox = MapToLayoutOffset(stageData.dustBoxOffset.y, stageData.dustBoxOffset.x);
  const auto& mask = stageData.layoutData->layoutData;
  for (int y = 0; y < mask.ColumnCount(); ++y) {
    for (int x = 0; x < mask.RowCount(); ++x) {
      // A mask drawn larger than the layout's size is cut to it.
      if (!IsOnMap(y, x) || !mask.IsOnMap(y, x)) continue;
      const bool flag = mask.Item(y, x);
      SetItem(y, x, flag);
      if (!flag) continue;
      locatableList_.emplace_back(x, y);
      if (engine::Vec2i(x, y) != dustBox) locatableListExceptDustbox_.emplace_back(x, y);
    }
  }
  locatableListBuffer_ = locatableList_;
}

bool FieldLayoutDataMap::IsLocatableInMap(int y, int x) const {
  const engine::Vec2i l = MapToLayoutOffset(y, x);
  return IsOnMap(l) && Item(l);
}

engine::Vec2i FieldLayoutDataMap::MapToLayoutOffset(int y, int x) const {
  return engine::Vec2i(x, y) + LayoutShift();
}

engine::Vec2i FieldLayoutDataMap::LayoutToMapOffset(int y, int x) const {
  return engine::Vec2i(x, y) - LayoutShift();
}

const std::vector<engine::Vec2i>& FieldLayoutDataMap::GetShuffledLocatableList() {
  engine::Random::Rules().Shuffle(std::span<engine::Vec2i>(locatableListBuffer_));
  return locatableListBuffer_;
}

std::optional<engine::Vec2i> FieldLayoutDataMap::GetRandomLocatableCellOffset(bool isExceptDustbox) const {
  const auto& list = isExceptDustbox ? locatableListExceptDustbox_ : locatableList_;
  if (list.empty()) return std::nullopt;
  const engine::Vec2i l =
      list[static_cast<std::size_t>(engine::Random::Rules().Range(0, static_cast<int>(list.size())))];
  return LayoutToMapOffset(l.y, l.x);
}

std::optional<engine::Vec2i> FieldLayoutDataMap::GetRandomLocatableCellOffset(const BlockPatternData& patternData) {
  const auto found = GetSetableEmptyCellOffset(patternData);
  if (!found) return std::nullopt;
  return LayoutToMapOffset(found->y, found->x);
}

std::optional<engine::Vec2i> FieldLayoutDataMap::GetSetableEmptyCellOffset(const BlockPatternData& patternData) {
  for (const auto& l : GetShuffledLocatableList()) {
    if (IsPatternSetable(l, patternData)) return l;
  }
  return std::nullopt;
}

bool FieldLayoutDataMap::IsPatternSetable(engine::Vec2i offset_lb, const BlockPatternData& patternData) const {
  for (const auto& o : patternData.Offsets) {
    const engine::Vec2i p = offset_lb + o;
    if (!IsOnMap(p) || !Item(p)) return false;
  }
  return true;
}

}  // namespace CorvatApp::Harvest
