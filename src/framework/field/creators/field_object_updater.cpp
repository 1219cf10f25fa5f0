/*
 * Decides whether a set of blocks needs new objects and, if so, replaces them over time, ring by
 * ring. Both UpdateField overloads end in Update, which wraps the creatable blocks in distance
 * records and either refreshes the panel edges or starts Ripple as a routine. Ripple calls
 * RebuildRing once per distance, and Collect widens each rebuild to the blocks that share an old
 * object. Running ripples share one work list, which RebuildRing fills and empties without
 * suspending in between. SetUp has to come first, since the maps are reached through the stage
 * info it stores.
 */
#include "framework/field/creators/field_object_updater.h"

#include <algorithm>

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/creators/field_creator_base.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/field/objects/field_game_object_map.h"

namespace CorvatApp::Harvest {

FieldObjectUpdater::FieldObjectUpdater(FieldCreatorBase& fieldCreator)
    : fieldCreator_(&fieldCreator), disposables_(&fieldCreator) {
  for (int i = 0; i < PreCreateDataCount; ++i)
    distanceDataQueue_.push_back(std::make_unique<DistanceData>());
}

FieldObjectUpdater::~FieldObjectUpdater() = default;

// Dereferences mapInfo_ unchecked, as ObjMap does; the UpdateField overloads return early while it
// is null.
FieldCellDataMap& FieldObjectUpdater::DataMap() const {
  return mapInfo_->FieldDataMap();
}

FieldGameObjectMap& FieldObjectUpdater::ObjMap() const {
  return mapInfo_->FieldObjMap();
}

void FieldObjectUpdater::SetUp(GameData& gameData, StageMapInfo& mapInfo) {
  // Ripples end before the map is swapped, because a running one reads mapInfo_ afresh for each
  // ring.
  disposables_.Clear();
  gameData_ = &gameData;
  mapInfo_ = &mapInfo;
}

void FieldObjectUpdater::Dispose() {
  disposables_.Clear();
}

void FieldObjectUpdater::UpdateField(engine::Vec2i center) {
  if (!mapInfo_) return;
  // Held here: the ripple's first ring may relink nothing, but a creator's hook could.
  LinkedFieldCellPtr group = DataMap().GetLinkData(center);
  if (!group) return;
  // A copy, so the span handed to Update stays valid even if the group's own list changes.
  std::vector<RankBindCellPtr> blocks = group->RankBindData;
  Update(blocks, center, EdgeRefresh::Group, group.get());
}

void FieldObjectUpdater::UpdateField(std::span<const RankBindCellPtr> blocks, engine::Vec2i center) {
  if (!mapInfo_) return;
  Update(blocks, center, EdgeRefresh::Blocks, nullptr);
}

std::unique_ptr<FieldObjectUpdater::DistanceData> FieldObjectUpdater::TakeRecord() {
  // The queue is no upper limit: extra records are made here and join it in GiveBack.
  if (distanceDataQueue_.empty()) return std::make_unique<DistanceData>();
  std::unique_ptr<DistanceData> r = std::move(distanceDataQueue_.front());
  distanceDataQueue_.pop_front();
  return r;
}

void FieldObjectUpdater::GiveBack(DistanceList& list) {
  for (auto& r : list) {
    // Lets go of the block so that an idle record does not hold on to it. The old distance and
    // flag may stay, as SetData overwrites both.
    r->data.reset();
    distanceDataQueue_.push_back(std::move(r));
  }
  // The moves above leave null pointers behind, which must not stay in the list.
  list.clear();
}

void FieldObjectUpdater::Update(std::span<const RankBindCellPtr> blocks, engine::Vec2i center, EdgeRefresh refresh,
                                const LinkedFieldCellData* group) {
  // Shared because both the routine and its completion callback need the records.
  auto list = std::make_shared<DistanceList>();
  for (const RankBindCellPtr& block : blocks) {
    // A block skipped here gets no record, yet its panel edge is still refreshed below when
    // nothing is dirty.
    if (!block || !fieldCreator_->IsCreatable(block->Item())) continue;
    std::unique_ptr<DistanceData> r = TakeRecord();
    r->SetData(block->CalcDistance(center), block);
    list->push_back(std::move(r));
  }
  // One dirty block starts the ripple for the whole list, and RebuildRing does not ask again. An
  // empty list counts as not dirty.
  const bool dirty =
      std::any_of(list->begin(), list->end(), [this](const auto& r) { return fieldCreator_->IsObjDirty(*r->data); });
  if (!dirty) {
    if (refresh == EdgeRefresh::Group && group) {
      mapInfo_->UpdatePanelEdge(*group);
    } else {
      for (const RankBindCellPtr& block : blocks) {
        if (block) mapInfo_->UpdatePanelEdge(*block);
      }
    }
    GiveBack(*list);
    return;
  }
  // A ripple ended early (set-up, destruction) keeps its records: new ones are made on demand.
  engine::rx::FromRoutine([this, list] { return Ripple(list); }).Subscribe(disposables_, [this, list] {
    GiveBack(*list);
  });
}

// Rings without blocks still take their interval: with blocks at distances 0 and 3, the second one
// is rebuilt about 0.12 s after the first.
engine::rx::Routine FieldObjectUpdater::Ripple(std::shared_ptr<DistanceList> list) {
  int distanceMax = 0;
  for (const auto& r : *list)
    distanceMax = std::max(distanceMax, r->distance);
  auto mark = [&list](bool busy) {
    for (const auto& r : *list) {
      for (const FieldCellPtr& cell : r->data->BindCells()) {
        if (cell) cell->SetIsOnProcess(busy);
      }
    }
  };
  // Outer rings are marked too, before the first wait, so they stay busy until their turn has
  // passed.
  mark(true);
  // Each ring is due a whole number of intervals after the start, so that
  // waking a frame late does not push the later rings back.
  const double start = engine::rx::Now(engine::rx::TimeKind::Scaled);
  for (int d = 0; d <= distanceMax; ++d) {
    RebuildRing(*list, d);
    // If the wait after ring 0 ends at 0.05 s instead of 0.04, ring 1 is still due at 0.08 and
    // waits only 0.03. The last ring waits as well, so the cells stay busy one interval beyond it.
    const double due = start + (d + 1) * static_cast<double>(UpdateInterval);
    co_await engine::rx::WaitSeconds(static_cast<float>(due - engine::rx::Now(engine::rx::TimeKind::Scaled)));
  }
  mark(false);
}

bool FieldObjectUpdater::InWorkSet(const RankBindCellData& block) const {
  return std::any_of(updateRankDataList_.begin(), updateRankDataList_.end(),
                     [&block](const RankBindCellPtr& b) { return RankBindCellDataComparer::IsEqual(b.get(), &block); });
}

// Walks depth first through old objects. If an old object lies under this block and also under a
// neighbour, removing it strips the neighbour, which must then be rebuilt along with whatever its
// own old objects touch. Adding the block before looking further is what ends the recursion when
// two blocks lead to each other.
void FieldObjectUpdater::Collect(const RankBindCellPtr& block) {
  updateRankDataList_.push_back(block);
  for (const FieldCellPtr& cell : block->BindCells()) {
    if (!cell) continue;
    // GetCell takes the row (y) first, then the column (x).
    const FieldGameObjectDataPtr data = ObjMap().GetCell(cell->Offset().y, cell->Offset().x);
    if (!data) continue;
    for (const engine::Vec2i o : data->Offsets()) {
      const RankBindCellPtr& other = DataMap().GetRankData(o);
      // An old object over a cell that no block holds any more has nothing to rebuild there.
      if (!other || InWorkSet(*other)) continue;
      Collect(other);
    }
  }
}

void FieldObjectUpdater::RebuildRing(DistanceList& list, int ring) {
  for (const auto& record : list) {
    // A record may be checked before its ring comes, when an earlier block's work set already
    // included it.
    if (record->isChecked || record->distance != ring) continue;
    record->isChecked = true;
    // A block lifted or reranked since the ripple began is left to whoever changed it.
    const RankBindCellPtr current = DataMap().GetRankData(record->data->Offset());
    if (!current || !RankBindCellDataComparer::IsEqual(current.get(), record->data.get())) continue;
    updateRankDataList_.clear();
    Collect(current);
    // All old objects of the set go before the first new one is made, so no new object is placed
    // beside one about to be removed.
    for (const RankBindCellPtr& block : updateRankDataList_)
      ObjMap().DestroyObj(*block);
    for (const RankBindCellPtr& block : updateRankDataList_) {
      // Every collected block lost its object above, whatever its kind, so every one is rebuilt.
      fieldCreator_->CreateObject(block->Item(), *block, true);
      // Searches the whole list, not just this ring: a block of ring 3 pulled in during ring 1 is
      // rebuilt now and skipped later.
      for (const auto& other : list) {
        if (RankBindCellDataComparer::IsEqual(other->data.get(), block.get())) other->isChecked = true;
      }
    }
    updateRankDataList_.clear();
  }
}

}  // namespace CorvatApp::Harvest
