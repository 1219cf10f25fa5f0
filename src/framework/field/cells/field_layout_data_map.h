#pragma once
// Where the stage's layout lets items stand, in layout offsets, with the
// locatable cells listed for random searches. Layout and grid offsets differ
// by the two tile-map positions: grid = layout + (layout position - stage position).

#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "framework/field/grid/array2d.h"

namespace CorvatApp::Harvest {

class StageData;
class BlockPatternData;

class FieldLayoutDataMap : public Array2D<bool> {
 public:
  // Without a layout nothing is locatable.
  void SetUp(const StageData* stageData);

  bool IsLocatableInMap(int y, int x) const;
  engine::Vec2i MapToLayoutOffset(int y, int x) const;
  engine::Vec2i LayoutToMapOffset(int y, int x) const;

  // Reshuffles the one shared list in place and hands it out: finish walking
  // it before anything else asks for it.
  const std::vector<engine::Vec2i>& GetShuffledLocatableList();
  // A random locatable cell as a grid offset, whatever it holds; none only
  // when the layout has no such cell.
  std::optional<engine::Vec2i> GetRandomLocatableCellOffset(bool isExceptDustbox) const;
  // The first place, in a fresh shuffle, where the whole pattern is settable, as a grid offset.
  std::optional<engine::Vec2i> GetRandomLocatableCellOffset(const BlockPatternData& patternData);
  // The same search in layout offsets.
  std::optional<engine::Vec2i> GetSetableEmptyCellOffset(const BlockPatternData& patternData);
  // Every pattern cell on the layout and locatable; occupancy is not tested.
  bool IsPatternSetable(engine::Vec2i offset_lb, const BlockPatternData& patternData) const;

  const std::vector<engine::Vec2i>& LocatableList() const { return locatableList_; }
  const std::vector<engine::Vec2i>& LocatableListExceptDustbox() const { return locatableListExceptDustbox_; }

 private:
  void SetLayout(const StageData& stageData);
  engine::Vec2i LayoutShift() const;

  const StageData* stageData_ = nullptr;
  std::vector<engine::Vec2i> locatableListBuffer_;
  std::vector<engine::Vec2i> locatableList_;
  std::vector<engine::Vec2i> locatableListExceptDustbox_;
};

}  // namespace CorvatApp::Harvest
