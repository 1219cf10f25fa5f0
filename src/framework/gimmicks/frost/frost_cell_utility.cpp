/*
 * Tests and writes the freeze state of cells and link groups without keeping any state of its own.
 * Null cells and groups are passed over: they neither count as frozen nor hold back a thaw. The
 * group versions apply the cell versions to each group's cells. CheckPickupDefrost only gathers
 * the neighbouring positions and leaves the thawing to the sky layer.
 */
#include "framework/gimmicks/frost/frost_cell_utility.h"

#include <algorithm>

#include "framework/field/data/stage_map_info.h"
#include "framework/field/items/field_item_data.h"
#include "framework/field/respawn/respawn_gimmick_hooks.h"

namespace CorvatApp::Harvest {

bool FrostCellUtility::IsFreezable(const FieldItemData* item) {
  if (!item) return false;
  const ItemType type = item->GetItemType();
  return std::find(FreezableTypeList.begin(), FreezableTypeList.end(), type) != FreezableTypeList.end();
}

bool FrostCellUtility::IsOnFreeze(FieldCellSpan cells) {
  return std::any_of(cells.begin(), cells.end(), [](const FieldCellPtr& c) { return c && c->IsOnFreeze(); });
}

bool FrostCellUtility::IsOnFreeze(std::span<const LinkedFieldCellPtr> groups) {
  return std::any_of(groups.begin(), groups.end(),
                     [](const LinkedFieldCellPtr& g) { return g && IsOnFreeze(g->Cells()); });
}

// One Frozen_Fully cell fails the whole span, while a mix of Default and Frozen_Crack passes. A
// span with no ice at all passes too, so a caller that needs something to thaw must also ask
// IsOnFreeze.
bool FrostCellUtility::IsDefrostable(FieldCellSpan cells) {
  return std::none_of(cells.begin(), cells.end(),
                      [](const FieldCellPtr& c) { return c && c->FreezeState() == State::Frozen_Fully; });
}

bool FrostCellUtility::IsDefrostable(std::span<const LinkedFieldCellPtr> groups) {
  return std::all_of(groups.begin(), groups.end(),
                     [](const LinkedFieldCellPtr& g) { return !g || IsDefrostable(g->Cells()); });
}

void FrostCellUtility::SetFreezeCondition(FieldCellSpan cells, State state) {
  for (const FieldCellPtr& c : cells) {
    if (c) c->SetFreezeCondition(state);
  }
}

void FrostCellUtility::OverwriteFreezeCondition(FieldCellData& cell, State state) {
  switch (state) {
    case State::Default:
    case State::Frozen_Crack: cell.SetFreezeCondition(state); break;
    case State::Frozen_Fully:
      if (cell.FreezeState() == State::Default) cell.SetFreezeCondition(state);
      break;
  }
}

void FrostCellUtility::OverwriteFreezeCondition(FieldCellSpan cells, State state) {
  for (const FieldCellPtr& c : cells) {
    if (c) OverwriteFreezeCondition(*c, state);
  }
}

// For center (3, 5) this gives (3, 6), (4, 5), (3, 4) and (2, 5). Positions off the map are not
// filtered out here.
std::array<engine::Vec2i, 4> FrostCellUtility::DefrostOffsets(engine::Vec2i center) {
  return {center + engine::Vec2i{0, 1}, center + engine::Vec2i{1, 0}, center + engine::Vec2i{0, -1},
          center + engine::Vec2i{-1, 0}};
}

void FrostCellUtility::CheckPickupDefrost(const StageMapInfo& mapInfo, engine::Vec2i center) {
  auto* sky = dynamic_cast<IFrostDefroster*>(mapInfo.SkyLayer());
  // The cast gives null when the sky layer is absent or does not implement the thaw check.
  if (!sky) return;
  const std::array<engine::Vec2i, 4> offsets = DefrostOffsets(center);
  // The span only views the local array, so the receiver must not keep it after the call.
  sky->CheckDefrost(offsets);
}

}  // namespace CorvatApp::Harvest
