#pragma once
// The cell grid of a stage: for every cell the item on it (or nothing), with
// the link groups and rank blocks computed over it, the layout that says
// where items may stand, and the marks of the cells a player lifted a group
// from. Built anew for every play. Callers change cells, relink, then rerank.

#include <memory>
#include <optional>
#include <string_view>

#include "framework/field/cells/field_cell_data.h"
#include "framework/field/cells/field_layout_data_map.h"
#include "framework/field/grid/array2d.h"
#include "framework/field/grid/check_map.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

class MapLinkUpdater;
class MapRankUpdater;
class StageData;
class BlockPatternData;

class FieldCellDataMap : public Array2DMap<FieldCellData> {
 public:
  FieldCellDataMap();
  ~FieldCellDataMap() override;
  FieldCellDataMap(const FieldCellDataMap&) = delete;
  FieldCellDataMap& operator=(const FieldCellDataMap&) = delete;

  // An empty grid of the stage's size with fresh link and rank updaters,
  // layout and pick-up marks; everything of the previous play is dropped.
  // A stage wider than BitCheckMap::MaxRow cells is refused with
  // std::invalid_argument.
  void SetUp(const StageData& stageData);

  const OrderedSet<LinkedFieldCellData>& LinkList() const;
  const OrderedSet<RankBindCellData>& RankList() const;
  const FieldLayoutDataMap& LayoutMap() const { return layoutMap_; }
  FieldLayoutDataMap& LayoutMap() { return layoutMap_; }

  void UpdateLink();
  // Relinks the one group through `offset`; with a mask only marked cells may join.
  void UpdateLink(engine::Vec2i offset, const BitCheckMap* maskMap = nullptr);
  // Each given cell becomes a group of its own.
  void UpdateFrozenLink(FieldCellSpan cells);
  void UpdateRank();

  const LinkedFieldCellPtr& GetLinkData(engine::Vec2i offset) const;
  const RankBindCellPtr& GetRankData(engine::Vec2i offset) const;

  void SetData(int y, int x, FieldCellPtr cell) { SetItem(y, x, std::move(cell)); }
  void SetData(engine::Vec2i offset, FieldCellPtr cell) { SetItem(offset, std::move(cell)); }

  // Clears the cell and its group and block entries.
  void RemoveCellData(int y, int x);
  // The block's cells leave the grid and their group entries; groups wait for the next relink.
  void RemoveBindData(const RankBindCellPtr& block);
  // The group's cells leave the grid, the group returns to its pool and its blocks are dropped.
  void RemoveLinkedCell(const LinkedFieldCellPtr& group);

  bool IsLocatable(engine::Vec2i offset) const;
  bool IsLocatableEmptyCell(engine::Vec2i offset) const;
  // A random locatable cell, as a grid offset, that holds nothing; none when all are taken.
  std::optional<engine::Vec2i> GetRandomLocatableEmptyCellOffset();
  std::optional<engine::Vec2i> GetRandomLocatableCellOffset(bool isExceptDustbox) const;
  std::optional<engine::Vec2i> GetRandomLocatableCellOffset(const BlockPatternData& patternData);

  void ClearPlayerPickUpMap();
  void SetPlayerPickUpMap(engine::Vec2i offset);
  // Whether a mark lies under the pattern at `offset_lb`; cells of the
  // pattern off the grid carry none.
  bool IsOnPlayerPickUpMap(engine::Vec2i offset_lb, const BlockPatternData& patternData) const;

  // Development builds only.
  void DebugDataMap(std::string_view header) const;
  void DebugLinkMap(std::string_view header) const;
  void DebugRankMapData(std::string_view header) const;
  int DebugGetCount() const;

  const MapLinkUpdater* LinkUpdater() const { return mapLinkUpdater_.get(); }
  const MapRankUpdater* RankUpdater() const { return mapRankUpdater_.get(); }

 private:
  std::unique_ptr<MapLinkUpdater> mapLinkUpdater_;
  std::unique_ptr<MapRankUpdater> mapRankUpdater_;
  FieldLayoutDataMap layoutMap_;
  BitCheckMap playerPickUpMap_{0, 0};
};

}  // namespace CorvatApp::Harvest
