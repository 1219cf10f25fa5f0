#pragma once
// One occupied cell of the field: its item, its rank, its own offset and its
// freeze state. Cells are shared records: the grid, link groups, rank blocks
// and a carried group hold the same cell.

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/math.h"

namespace CorvatApp::Harvest {

class FieldItemData;

class FreezeCondition {
 public:
  enum class State : std::int32_t { Default = 0, Frozen_Crack = 1, Frozen_Fully = 2 };

  explicit FreezeCondition(State state = State::Default) : state_(state) {}

  State FreezeState() const { return state_; }
  // Cracked and fully frozen both count.
  bool IsOnFreeze() const { return state_ != State::Default; }
  void SetConditon(State state) { state_ = state; }

 private:
  State state_;
};

class FieldCellData {
 public:
  static constexpr int RankMin = 1;
  static constexpr int RankMax = 10;

  FieldCellData(const FieldItemData* item, int rank, int x, int y) : item_(item), rank_(rank), offset_(x, y) {}
  virtual ~FieldCellData() = default;

  int Rank() const { return rank_; }
  void SetRank(int rank) { rank_ = rank; }
  // Equals the cell's place while it is in the grid; a carried group's cells
  // are rewritten as the group turns.
  engine::Vec2i Offset() const { return offset_; }
  void SetOffset(engine::Vec2i offset) { offset_ = offset; }
  const FieldItemData* ItemData() const { return item_; }
  void SetItemData(const FieldItemData* item) { item_ = item; }
  // The cell's objects are being re-created; it cannot be picked up.
  bool IsOnProcess() const { return isOnProcess_; }
  void SetIsOnProcess(bool v) { isOnProcess_ = v; }
  // Emptying the cell schedules a respawn.
  bool IsRespawnable() const { return isRespawnable_; }
  void SetIsRespawnable(bool v) { isRespawnable_ = v; }

  bool IsOnFreeze() const { return frozenCondition_.IsOnFreeze(); }
  FreezeCondition::State FreezeState() const { return frozenCondition_.FreezeState(); }
  // A frozen cell keeps rank 1 and joins no larger block.
  bool IsRankUpEnable() const { return !IsOnFreeze(); }

  // An empty item never freezes.
  virtual void SetFreezeCondition(FreezeCondition::State state);

 private:
  FreezeCondition frozenCondition_;
  const FieldItemData* item_;
  int rank_;
  engine::Vec2i offset_;
  bool isOnProcess_ = false;
  bool isRespawnable_ = true;
};

using FieldCellPtr = std::shared_ptr<FieldCellData>;
// A sequence of cells; one cell is passed as a span of one. Entries may be
// null (a block's missing cells) and are then skipped.
using FieldCellSpan = std::span<const FieldCellPtr>;

}  // namespace CorvatApp::Harvest
