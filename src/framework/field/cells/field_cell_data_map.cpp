#include "framework/field/cells/field_cell_data_map.h"

#include <fmt/format.h>

#include "framework/field/data/block_pattern_data.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/field_debug.h"
#include "framework/field/links/map_link_updater.h"
#include "framework/field/ranks/map_rank_updater.h"

namespace CorvatApp::Harvest {
namespace {

std::string OffsetText(engine::Vec2i o) {
  return fmt::format("({}, {})", o.x, o.y);
}

std::string ItemName(const FieldItemData* item) {
  return item ? item->AssetName() : std::string("null");
}

template <class T>
const std::shared_ptr<T>& NoRecord() {
  static const std::shared_ptr<T> none;
  return none;
}

}  // namespace

FieldCellDataMap::FieldCellDataMap() = default;
FieldCellDataMap::~FieldCellDataMap() = default;

void FieldCellDataMap::SetUp(const StageData& stageData) {
  CreateMap(stageData.size.x, stageData.size.y);
  mapLinkUpdater_ = std::make_unique<MapLinkUpdater>(*this);
  mapRankUpdater_ = std::make_unique<MapRankUpdater>(*this);
  layoutMap_ = FieldLayoutDataMap{};
  layoutMap_.SetUp(&stageData);
  playerPickUpMap_ = BitCheckMap(stageData.size.x, stageData.size.y);
}

const OrderedSet<LinkedFieldCellData>& FieldCellDataMap::LinkList() const {
  static const OrderedSet<LinkedFieldCellData> none;
  return mapLinkUpdater_ ? mapLinkUpdater_->LinkList() : none;
}

const OrderedSet<RankBindCellData>& FieldCellDataMap::RankList() const {
  static const OrderedSet<RankBindCellData> none;
  return mapRankUpdater_ ? mapRankUpdater_->RankList() : none;
}

void FieldCellDataMap::UpdateLink() {
  if (mapLinkUpdater_) mapLinkUpdater_->UpdateLink();
}

void FieldCellDataMap::UpdateLink(engine::Vec2i offset, const BitCheckMap* maskMap) {
  if (mapLinkUpdater_ && IsOnMap(offset.y, offset.x)) mapLinkUpdater_->UpdateLink(offset, maskMap);
}

void FieldCellDataMap::UpdateFrozenLink(FieldCellSpan cells) {
  if (!mapLinkUpdater_) return;
  for (const auto& cell : cells) {
    if (cell) mapLinkUpdater_->UpdateFrozenLink(cell->Offset());
  }
}

void FieldCellDataMap::UpdateRank() {
  if (mapRankUpdater_) mapRankUpdater_->UpdateRank();
}

const LinkedFieldCellPtr& FieldCellDataMap::GetLinkData(engine::Vec2i offset) const {
  return mapLinkUpdater_ ? mapLinkUpdater_->GetCell(offset.y, offset.x) : NoRecord<LinkedFieldCellData>();
}

const RankBindCellPtr& FieldCellDataMap::GetRankData(engine::Vec2i offset) const {
  return mapRankUpdater_ ? mapRankUpdater_->GetCell(offset.y, offset.x) : NoRecord<RankBindCellData>();
}

void FieldCellDataMap::RemoveCellData(int y, int x) {
  if (!IsOnMap(y, x)) return;
  RemoveCell(y, x);
  mapLinkUpdater_->RemoveCell(y, x);
  mapRankUpdater_->RemoveCell(y, x);
}

void FieldCellDataMap::RemoveBindData(const RankBindCellPtr& block) {
  if (!block || !mapLinkUpdater_) return;
  // The caller may pass an entry of the block map, which this removes.
  RankBindCellPtr keep = block;  // NOLINT(performance-unnecessary-copy-initialization): keeps the block alive
  for (const auto& cell : keep->BindCells()) {
    if (!cell) continue;
    const engine::Vec2i o = cell->Offset();
    // Only the block's own cell leaves: a cell that moved must not take another with it.
    if (GetCell(o.y, o.x) == cell) RemoveCell(o.y, o.x);
    mapLinkUpdater_->RemoveCell(o.y, o.x);
  }
  mapRankUpdater_->RemoveBindData(keep);
}

void FieldCellDataMap::RemoveLinkedCell(const LinkedFieldCellPtr& group) {
  if (!group || !mapLinkUpdater_) return;
  // The caller may pass an entry of the group map, which this removes.
  LinkedFieldCellPtr keep = group;  // NOLINT(performance-unnecessary-copy-initialization): keeps the group alive
  for (const auto& cell : keep->LinkedData) {
    const engine::Vec2i o = cell->Offset();
    if (GetCell(o.y, o.x) == cell) RemoveCell(o.y, o.x);
  }
  mapLinkUpdater_->RemoveLinkedCell(keep);
  mapRankUpdater_->RemoveLinkedCell(*keep);
}

bool FieldCellDataMap::IsLocatable(engine::Vec2i offset) const {
  return layoutMap_.IsLocatableInMap(offset.y, offset.x);
}

bool FieldCellDataMap::IsLocatableEmptyCell(engine::Vec2i offset) const {
  return IsOnMap(offset.y, offset.x) && !Item(offset) && IsLocatable(offset);
}

std::optional<engine::Vec2i> FieldCellDataMap::GetRandomLocatableEmptyCellOffset() {
  for (const auto& l : layoutMap_.GetShuffledLocatableList()) {
    const engine::Vec2i g = layoutMap_.LayoutToMapOffset(l.y, l.x);
    // A layout cell past the grid's edge is no place to put anything.
    if (IsOnMap(g.y, g.x) && !Item(g)) return g;
  }
  return std::nullopt;
}

std::optional<engine::Vec2i> FieldCellDataMap::GetRandomLocatableCellOffset(bool isExceptDustbox) const {
  return layoutMap_.GetRandomLocatableCellOffset(isExceptDustbox);
}

std::optional<engine::Vec2i> FieldCellDataMap::GetRandomLocatableCellOffset(const BlockPatternData& patternData) {
  return layoutMap_.GetRandomLocatableCellOffset(patternData);
}

void FieldCellDataMap::ClearPlayerPickUpMap() {
  playerPickUpMap_.Clear();
}

void FieldCellDataMap::SetPlayerPickUpMap(engine::Vec2i offset) {
  if (IsOnMap(offset.y, offset.x)) playerPickUpMap_.Check(offset);
}

bool FieldCellDataMap::IsOnPlayerPickUpMap(engine::Vec2i offset_lb, const BlockPatternData& patternData) const {
  return playerPickUpMap_.IsChecked(patternData.Offsets, offset_lb);
}

int FieldCellDataMap::DebugGetCount() const {
  int count = 0;
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x)
      count += Item(y, x) ? 1 : 0;
  }
  return count;
}

void FieldCellDataMap::DebugDataMap(std::string_view header) const {
  if (!IsFieldDebugLogEnabled()) return;
  FieldDebugLog(header);
  FieldDebugLog(fmt::format("Count: {}", DebugGetCount()));
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      const FieldCellPtr& cell = Item(y, x);
      if (!cell) continue;
      FieldDebugLog(fmt::format("MapOffset: {}, CellOffset: {}, Item: {}, Rank: {}", OffsetText({x, y}),
                                OffsetText(cell->Offset()), ItemName(cell->ItemData()), cell->Rank()));
    }
  }
}

void FieldCellDataMap::DebugLinkMap(std::string_view header) const {
  if (!IsFieldDebugLogEnabled()) return;
  FieldDebugLog(header);
  FieldDebugLog(fmt::format("LinkDataCount: {}", LinkList().size()));
  for (const auto& group : LinkList()) {
    FieldDebugLog("Item: " + ItemName(group->Item()) + "--------------------");
    for (const auto& cell : group->LinkedData)
      FieldDebugLog(fmt::format("Offset: {}", OffsetText(cell->Offset())));
  }
}

void FieldCellDataMap::DebugRankMapData(std::string_view header) const {
  if (mapRankUpdater_) mapRankUpdater_->DebugDataMap(header);
}

}  // namespace CorvatApp::Harvest
