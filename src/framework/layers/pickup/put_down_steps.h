#pragma once
// The put-down steps that the crop, fish-tank and fodder-roll layers share:
// on a sky stage a group put down against ice freezes on landing and cells
// that come back beside ice freeze with it; on an underground stage a lava
// pool filled by a put-down hands back its groups.

#include <vector>

#include "framework/field/cells/field_cell_data.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"

namespace CorvatApp::Harvest {

struct PutDownFreeze {
  // A put-down group that touches a frozen cell freezes with its region, which
  // is relinked as frozen and re-ranked; true then, and the layer's own rules
  // (growing, merging, spreading) are skipped. Always false off sky stages.
  static bool FreezeOnLanding(FieldCellDataMap& map, FieldCellSpan cells);
  // Respawned cells whose freezable region holds ice freeze with all of it,
  // relinked as frozen; true then, and they do not link as usual. Cells that a
  // drag has already cracked stay cracked.
  static bool FreezeRespawn(FieldCellDataMap& map, FieldCellSpan cells);
};

struct FilledPool {
  // The first cell of every group a pool fill handed back: it stands for its
  // group across the relinks that follow.
  static std::vector<FieldCellPtr> FirstCells(const OrderedSet<LinkedFieldCellData>& filled) {
    std::vector<FieldCellPtr> first;
    for (const LinkedFieldCellPtr& g : filled) {
      if (!g->LinkedData.empty()) first.push_back(g->LinkedData.front());
    }
    return first;
  }

  // Each distinct group that now holds one of `firstCells`, in their order,
  // handed to `eachGroup`; all their blocks, each once, for the creator.
  template <class EachGroup>
  static std::vector<RankBindCellPtr> Groups(FieldCellDataMap& map, const std::vector<FieldCellPtr>& firstCells,
                                             EachGroup&& eachGroup) {
    std::vector<RankBindCellPtr> blocks;
    OrderedSet<LinkedFieldCellData> groups;
    OrderedSet<RankBindCellData> seen;
    for (const FieldCellPtr& first : firstCells) {
      const LinkedFieldCellPtr& current = map.GetLinkData(first->Offset());
      if (!current || !groups.Add(current)) continue;
      for (const RankBindCellPtr& block : current->RankBindData) {
        if (seen.Add(block)) blocks.push_back(block);
      }
      eachGroup(*current);
    }
    return blocks;
  }
};

}  // namespace CorvatApp::Harvest
