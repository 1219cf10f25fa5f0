#pragma once
// A reserver whose due records come back as one batch of cells in the
// record's shape, handed to its layer to link (and grow) through OnRespawn.
// The crop, fish-tank and fodder-roll reservers are of this kind; each makes
// its own cells.

#include <cstddef>
#include <memory>

#include "engine/core/math.h"
#include "engine/rx/subject.h"
#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/data/block_pattern_data.h"
#include "framework/field/respawn/field_game_object_reserver.h"
#include "framework/field/respawn/simple_linked_data.h"

namespace CorvatApp::Harvest {

class LinkedRespawnReserver : public FieldGameObjectReserver {
 public:
  engine::rx::Observable<SimpleLinkedData*> OnRespawn() const { return onRespawn.AsObservable(); }

 protected:
  // Sets a cell of `makeCell(index, offset)` at each offset of `pattern` from
  // `anchor` into the grid, then hands the batch, under `item`, to the layer.
  template <class MakeCell>
  void PlaceRespawn(engine::Vec2i anchor, const BlockPatternData& pattern, const FieldItemData* item,
                    MakeCell&& makeCell) {
    respawnCellData.Clear();
    for (std::size_t i = 0; i < pattern.Offsets.size(); ++i) {
      const engine::Vec2i at = anchor + pattern.Offsets[i];
      FieldCellPtr cell = makeCell(i, at);
      DataMap().SetData(at, cell);
      respawnCellData.LinkedCells().push_back(std::move(cell));
    }
    respawnCellData.SetItemData(item);
    onRespawn.OnNext(&respawnCellData);
  }

 private:
  engine::rx::Subject<SimpleLinkedData*> onRespawn;
  SimpleLinkedData respawnCellData;
};

}  // namespace CorvatApp::Harvest
