#pragma once
// A link group: 4-connected cells whose items link, in the order the flood
// reached them, with the rank blocks inside it. The unit a player lifts,
// carries, turns, puts down and harvests. Records are pooled by the link updater.

#include <memory>
#include <vector>

#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class RankBindCellData;
using RankBindCellPtr = std::shared_ptr<RankBindCellData>;

class LinkedFieldCellData {
 public:
  static constexpr int DefaultCapacity = 16;

  LinkedFieldCellData();
  // A new record holding the same cells and blocks.
  LinkedFieldCellData(const LinkedFieldCellData& other);
  LinkedFieldCellData& operator=(const LinkedFieldCellData&) = delete;

  std::vector<FieldCellPtr> LinkedData;
  std::vector<RankBindCellPtr> RankBindData;

  // The first cell's item; null for an empty record.
  const FieldItemData* Item() const { return LinkedData.empty() ? nullptr : LinkedData.front()->ItemData(); }

  // Replaces both lists by the other's; with null, only empties them.
  void Copy(const LinkedFieldCellData* other);
  void Clear() {
    LinkedData.clear();
    RankBindData.clear();
  }
  void ClearLinkData() { LinkedData.clear(); }
  void ClearRankBindData() { RankBindData.clear(); }
  void Add(FieldCellPtr cell) { LinkedData.push_back(std::move(cell)); }
  void Add(RankBindCellPtr block) { RankBindData.push_back(std::move(block)); }

  auto begin() const { return LinkedData.begin(); }
  auto end() const { return LinkedData.end(); }
  std::size_t size() const { return LinkedData.size(); }
  FieldCellSpan Cells() const { return LinkedData; }
};

using LinkedFieldCellPtr = std::shared_ptr<LinkedFieldCellData>;

}  // namespace CorvatApp::Harvest
