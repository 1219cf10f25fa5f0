/*
 * Stores a block's cells in one flat vector of rank x rank slots, and derives frost, distance and
 * anchor from the cells bound there. Slots may be null, so each query skips or tests them.
 */
#include "framework/field/ranks/rank_bind_cell_data.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace CorvatApp::Harvest {

RankBindCellData::RankBindCellData(const FieldItemData* item, int rank, engine::Vec2i offset)
    : item_(item), rank_(std::max(rank, 0)), offset_(offset) {
  bindCells_.resize(static_cast<std::size_t>(rank_) * static_cast<std::size_t>(rank_));
}

// Drops every bound cell even when the rank is unchanged, so cells must be bound again afterwards.
// A negative rank counts as 0 and leaves no slots.
void RankBindCellData::SetRank(int rank) {
  rank_ = std::max(rank, 0);
  bindCells_.assign(static_cast<std::size_t>(rank_) * static_cast<std::size_t>(rank_), nullptr);
}

void RankBindCellData::Reuse(const FieldItemData* item, int rank, engine::Vec2i offset) {
  item_ = item;
  offset_ = offset;
  SetRank(rank);
}

bool RankBindCellData::IsOnFreeze() const {
  return !bindCells_.empty() && bindCells_.front() && bindCells_.front()->IsOnFreeze();
}

// For a rank 2 block at (3, 1) seen from (0, 0), the cells give 3, 4, 3 and 4, so the result is 3.
// From a bound cell's own offset it is 0.
int RankBindCellData::CalcDistance(engine::Vec2i offset) const {
  int best = -1;
  for (const auto& c : bindCells_) {
    if (!c) continue;
    const engine::Vec2i d = c->Offset() - offset;
    const int distance = std::max(std::abs(d.x), std::abs(d.y));
    if (best < 0 || distance < best) best = distance;
  }
  return best;
}

// A cell replaces the candidate only if neither coordinate is greater. In a full square the
// lower-left cell passes that test against every other, so the slot order does not matter. Without
// cells the anchor stays.
void RankBindCellData::RecalculateOffset() {
  const FieldCellData* candidate = nullptr;
  for (const auto& c : bindCells_) {
    if (!c) continue;
    if (!candidate || (c->Offset().x <= candidate->Offset().x && c->Offset().y <= candidate->Offset().y))
      candidate = c.get();
  }
  if (candidate) offset_ = candidate->Offset();
}

// Items are compared by address, and the bound cells are not compared at all.
bool RankBindCellDataComparer::IsEqual(const RankBindCellData* x, const RankBindCellData* y) {
  if (x == y) return true;
  if (!x || !y) return false;
  return x->Item() == y->Item() && x->Rank() == y->Rank() && x->Offset() == y->Offset();
}

// Built from the same three values as IsEqual, so equal blocks hash alike. Swapped coordinates
// such as (1, 2) and (2, 1) collide for the same item and rank, and IsEqual tells them apart.
std::size_t RankBindCellDataComparer::GetHashCode(const RankBindCellData& block) const {
  return std::hash<const void*>{}(block.Item()) ^ static_cast<std::size_t>(block.Rank()) ^
         static_cast<std::size_t>(block.Offset().x) ^ static_cast<std::size_t>(block.Offset().y);
}

}  // namespace CorvatApp::Harvest
