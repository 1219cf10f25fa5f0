#pragma once
// The freezing rules that the item layers, the pick-up layer, the boar and
// the sky stage share: which items freeze, tests over cells and link groups,
// the writing of freeze states, and the thaw check after a lift.
//
// A frozen cell (cracked or fully) links to nothing, ranks up never and is
// not harvested. A region thaws only when none of its cells is fully frozen
// any more; a crack is the halfway state the players' drags make.

#include <array>
#include <span>

#include "engine/core/math.h"
#include "framework/field/cells/field_cell_data.h"
#include "framework/field/items/item_enums.h"
#include "framework/field/links/linked_field_cell_data.h"

namespace CorvatApp::Harvest {

class FieldItemData;
class StageMapInfo;

// The sky stage's gimmick layer: thaws, around the given cells, every region
// that holds a frozen cell but no fully frozen one, and refreshes the field
// once if anything thawed.
class IFrostDefroster {
 public:
  virtual void CheckDefrost(std::span<const engine::Vec2i> offsets) = 0;

 protected:
  ~IFrostDefroster() = default;
};

class FrostCellUtility {
 public:
  using State = FreezeCondition::State;

  // The order matters: the frost refresh re-creates the layers' objects in it.
  static constexpr std::array<ItemType, 4> FreezableTypeList{ItemType::Crop, ItemType::FishTank, ItemType::FodderRoll,
                                                             ItemType::Snowflake};

  FrostCellUtility() = delete;

  static bool IsFreezable(const FieldItemData* item);
  // Some cell is frozen; false for none.
  static bool IsOnFreeze(FieldCellSpan cells);
  static bool IsOnFreeze(std::span<const LinkedFieldCellPtr> groups);
  // No cell is fully frozen; true for none.
  static bool IsDefrostable(FieldCellSpan cells);
  static bool IsDefrostable(std::span<const LinkedFieldCellPtr> groups);
  // Through each cell's own rule (an empty item never freezes).
  static void SetFreezeCondition(FieldCellSpan cells, State state);
  // Default and Frozen_Crack always; Frozen_Fully only over Default, so a crack stays a crack.
  static void OverwriteFreezeCondition(FieldCellData& cell, State state);
  static void OverwriteFreezeCondition(FieldCellSpan cells, State state);
  // After a frozen cell was lifted (or smashed): on a sky stage, its four
  // neighbours, up, right, down, left, go to the sky layer's thaw check.
  static void CheckPickupDefrost(const StageMapInfo& mapInfo, engine::Vec2i center);
  static std::array<engine::Vec2i, 4> DefrostOffsets(engine::Vec2i center);
};

}  // namespace CorvatApp::Harvest
