#pragma once
// Keeps every occupied cell of the cell grid in one link group and maps each
// cell to its group. Groups are recomputed, never edited: a full relink, a
// relink of the one group through a cell, a relink that gives frozen cells
// groups of their own, and removal. Records are pooled and reused.

#include <array>
#include <vector>

#include "framework/field/grid/array2d.h"
#include "framework/field/grid/check_map.h"
#include "framework/field/grid/ordered_set.h"
#include "framework/field/links/linked_field_cell_data.h"

namespace CorvatApp::Harvest {

class FieldCellDataMap;

class MapLinkUpdater : public Array2DMap<LinkedFieldCellData> {
 public:
  static constexpr int ExtraLinkDataCount = 16;
  // Up, down, right, left: the order in which the flood looks at neighbours.
  static constexpr std::array<engine::Vec2i, 4> CheckOffsetArray{
      {engine::Vec2i(0, 1), engine::Vec2i(0, -1), engine::Vec2i(1, 0), engine::Vec2i(-1, 0)}};

  explicit MapLinkUpdater(const FieldCellDataMap& dataMap);

  void UpdateLink();
  // `maskMap` may be null; with one, only marked cells may join.
  void UpdateLink(engine::Vec2i offset, const BitCheckMap* maskMap);
  void UpdateFrozenLink(engine::Vec2i offset);
  void RemoveLinkedCell(const LinkedFieldCellPtr& group);

  const OrderedSet<LinkedFieldCellData>& LinkList() const { return linkList_; }
  // Free records, and records ever made: every record is live or free, never both.
  std::size_t PoolCount() const { return queueCount_; }
  std::size_t RecordCount() const { return recordCount_; }

 private:
  class DummyMap : public Array2DMap<LinkedFieldCellData> {};

  LinkedFieldCellPtr Rent();
  // The pool is first in, first out, kept in a ring so that it never allocates while it lasts.
  void PushFree(LinkedFieldCellPtr group);
  // Returns a live group to the pool. Entries of the map that still name it
  // are cleared, so that no cell points at a record that is reused elsewhere.
  void Release(const LinkedFieldCellPtr& group);
  void Link(Array2DMap<LinkedFieldCellData>& map, const LinkedFieldCellPtr& group, const FieldCellPtr& cell,
            const BitCheckMap* maskMap);

  const FieldCellDataMap& dataMap_;
  std::vector<LinkedFieldCellPtr> linkedDataQueue_;
  std::size_t queueHead_ = 0;
  std::size_t queueCount_ = 0;
  DummyMap dummyMap_;
  OrderedSet<LinkedFieldCellData> linkList_;
  std::size_t recordCount_ = 0;
};

}  // namespace CorvatApp::Harvest
