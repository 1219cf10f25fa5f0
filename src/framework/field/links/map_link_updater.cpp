#include "framework/field/links/map_link_updater.h"

#include "framework/field/cells/field_cell_data_map.h"
#include "framework/field/items/item_data_utility.h"

namespace CorvatApp::Harvest {

MapLinkUpdater::MapLinkUpdater(const FieldCellDataMap& dataMap) : dataMap_(dataMap) {
  CreateMap(dataMap.Row(), dataMap.Column());
  dummyMap_.CreateMap(dataMap.Row(), dataMap.Column());
  const int count = dataMap.Row() * dataMap.Column() + ExtraLinkDataCount;
  linkList_.Reserve(static_cast<std::size_t>(count));
  linkedDataQueue_.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    PushFree(std::make_shared<LinkedFieldCellData>());
  recordCount_ = queueCount_;
}

void MapLinkUpdater::PushFree(LinkedFieldCellPtr group) {
  if (queueCount_ == linkedDataQueue_.size()) {
    std::vector<LinkedFieldCellPtr> grown(std::max<std::size_t>(16, linkedDataQueue_.size() * 2));
    for (std::size_t i = 0; i < queueCount_; ++i)
      grown[i] = std::move(linkedDataQueue_[(queueHead_ + i) % linkedDataQueue_.size()]);
    linkedDataQueue_ = std::move(grown);
    queueHead_ = 0;
  }
  linkedDataQueue_[(queueHead_ + queueCount_) % linkedDataQueue_.size()] = std::move(group);
  ++queueCount_;
}

LinkedFieldCellPtr MapLinkUpdater::Rent() {
  if (queueCount_ == 0) {
    ++recordCount_;
    return std::make_shared<LinkedFieldCellData>();
  }
  LinkedFieldCellPtr group = std::move(linkedDataQueue_[queueHead_]);
  queueHead_ = (queueHead_ + 1) % linkedDataQueue_.size();
  --queueCount_;
  group->Clear();
  return group;
}

// A released group is pooled and handed out again as another group, so no
// cell of the map may keep pointing at it: those of its cells that the new
// group did not take read as in no group, not as in whatever the record holds
// next.
void MapLinkUpdater::Release(const LinkedFieldCellPtr& group) {
  LinkedFieldCellPtr keep = group;  // the caller's reference may be a map entry cleared below
  for (const auto& cell : keep->LinkedData) {
    const engine::Vec2i o = cell->Offset();
    if (GetCell(o.y, o.x) == keep) RemoveCell(o.y, o.x);
  }
  linkList_.Remove(keep.get());
  PushFree(std::move(keep));
}

void MapLinkUpdater::Link(Array2DMap<LinkedFieldCellData>& map, const LinkedFieldCellPtr& group,
                          const FieldCellPtr& cell, const BitCheckMap* maskMap) {
  group->Add(cell);
  const engine::Vec2i offset = cell->Offset();
  map.SetItem(offset, group);
  for (const auto& d : CheckOffsetArray) {
    const engine::Vec2i n = offset + d;
    if (map.GetCell(n.y, n.x)) continue;
    const FieldCellPtr& next = dataMap_.GetCell(n.y, n.x);
    if (!next) continue;
    // Only the joining cell's freeze state counts, never the seed's.
    if (next->IsOnFreeze()) continue;
    if (maskMap && !maskMap->IsChecked(n.x, n.y)) continue;
    if (!ItemDataUtility::IsLinkable(group->Item(), next->ItemData())) continue;
    Link(map, group, next, maskMap);
  }
}

void MapLinkUpdater::UpdateLink() {
  // Their blocks go at the next rerank anyway; dropping them now lets it remake them in place.
  for (const auto& group : linkList_) {
    group->ClearRankBindData();
    PushFree(group);
  }
  linkList_.Clear();
  Clear();
  for (int y = 0; y < Column(); ++y) {
    for (int x = 0; x < Row(); ++x) {
      const FieldCellPtr& cell = dataMap_.GetCell(y, x);
      if (!cell || Item(y, x)) continue;
      LinkedFieldCellPtr group = Rent();
      Link(*this, group, cell, nullptr);
      linkList_.Add(group);
    }
  }
}

void MapLinkUpdater::UpdateLink(engine::Vec2i offset, const BitCheckMap* maskMap) {
  const FieldCellPtr& cell = dataMap_.GetCell(offset.y, offset.x);
  if (!cell) {
    LinkedFieldCellPtr old = GetCell(offset.y, offset.x);
    if (old && linkList_.Contains(old.get())) Release(old);
    RemoveCell(offset.y, offset.x);
    return;
  }
  LinkedFieldCellPtr group = Rent();
  dummyMap_.Clear();
  Link(dummyMap_, group, cell, maskMap);
  for (const auto& c : group->LinkedData) {
    const engine::Vec2i o = c->Offset();
    LinkedFieldCellPtr old = Item(o);
    if (old && linkList_.Contains(old.get())) Release(old);
    SetItem(o, group);
  }
  linkList_.Add(group);
}

void MapLinkUpdater::UpdateFrozenLink(engine::Vec2i offset) {
  const FieldCellPtr& cell = dataMap_.GetCell(offset.y, offset.x);
  if (!cell) return;
  const engine::Vec2i o = cell->Offset();
  if (!IsOnMap(o.y, o.x)) return;
  LinkedFieldCellPtr old = Item(o);
  if (old && linkList_.Contains(old.get())) Release(old);
  LinkedFieldCellPtr group = Rent();
  group->Add(cell);
  SetItem(o, group);
  linkList_.Add(group);
}

void MapLinkUpdater::RemoveLinkedCell(const LinkedFieldCellPtr& group) {
  if (!group || !linkList_.Contains(group.get())) return;
  Release(group);
}

}  // namespace CorvatApp::Harvest
