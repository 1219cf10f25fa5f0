/*
 * Spreads ice to cells that land or come back beside it, and does nothing unless a sky stage has
 * installed its rules. For a landing those rules find and freeze the region; for a respawn the
 * region is gathered and frozen here. Both then relink it as frozen.
 */
#include "framework/layers/pickup/put_down_steps.h"

#include <algorithm>
#include <vector>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/geometry/cell_data_utility.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/gimmicks/frost/frost_cell_utility.h"
#include "framework/layers/pickup/pick_up_stage.h"

namespace CorvatApp::Harvest {

bool PutDownFreeze::FreezeOnLanding(FieldCellDataMap& map, FieldCellSpan cells) {
  ISkyFreezeRules* sky = ISkyFreezeRules::Current();
  if (!sky) return false;
  std::vector<FieldCellPtr> frozen;
  if (!sky->LinkFrozen(cells, frozen)) return false;
  map.UpdateFrozenLink(frozen);
  // Only the landing path also updates the ranks.
  map.UpdateRank();
  return true;
}

bool PutDownFreeze::FreezeRespawn(FieldCellDataMap& map, FieldCellSpan cells) {
  if (!ISkyFreezeRules::Current()) return false;
  OrderedSet<FieldCellData> region;
  CellDataUtility::GetFreezableNeighboringCell(region, cells, map);
  // One frozen cell is enough: in a region of five with one frozen, all five are overwritten as
  // fully frozen.
  const bool anyFrozen =
      std::any_of(region.begin(), region.end(), [](const FieldCellPtr& c) { return c->IsOnFreeze(); });
  if (!anyFrozen) return false;
  std::vector<FieldCellPtr> frozen(region.begin(), region.end());
  FrostCellUtility::OverwriteFreezeCondition(frozen, FreezeCondition::State::Frozen_Fully);
  map.UpdateFrozenLink(frozen);
  return true;
}

}  // namespace CorvatApp::Harvest
