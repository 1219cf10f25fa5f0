#pragma once
// The cell of one fish tank, what comes back after tanks went away, and the
// helpers that set the fishing state of whole groups. A tank cell remembers
// the item it was made with: a tank that fish spread into comes back empty.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class FieldItemFish;
class FieldItemTypeData;

class FishCellData : public FieldCellData {
 public:
  enum class State : std::int32_t { Harvestable = 0, OnHarvest = 1 };
  static constexpr int NobodyID = -1;

  // Seconds the fish in this cell has waited; the escape timer.
  float ElapsedTime = 0;
  // OnHarvest while a fishing procedure holds the cell's group.
  State FishState = State::Harvestable;
  // What is reserved when the cell goes.
  const FieldItemFish* BaseItem = nullptr;
  // The game player who caught the fish in this cell, or NobodyID.
  int playerID = NobodyID;

  FishCellData(const FieldItemData* item, int rank, int x, int y);

  bool IsCatched() const { return playerID != NobodyID; }
};

using FishCellPtr = std::shared_ptr<FishCellData>;

// Null for a cell of another kind.
inline FishCellData* AsFishCell(const FieldCellPtr& cell) {
  return dynamic_cast<FishCellData*>(cell.get());
}

// What to bring back after tanks went away: a count per item, in order of first appearance.
class FishReserveData {
 public:
  struct ReserveData {
    const FieldItemFish* item = nullptr;
    int count = 0;
  };

  // Adds to the entry of the same kind, else appends one.
  void Add(const FieldItemFish* item, int count);
  // One per present, respawnable tank cell, by its base item.
  void AddRespawnable(FieldCellSpan cells);
  const std::vector<ReserveData>& ReserveList() const { return reserveList; }

 private:
  std::vector<ReserveData> reserveList;
};

class FishCellUtility {
 public:
  // Cells of other kinds are passed over.
  static void SetFishData(FieldCellSpan cells, FishCellData::State state);
  static void SetFishData(FieldCellSpan cells, FishCellData::State state, float elapsedTime);
  static void SetFishData(FieldCellSpan cells, const FieldItemData* item, FishCellData::State state, float elapsedTime);
  static void SetPlayerID(FieldCellSpan cells, int playerID);
};

}  // namespace CorvatApp::Harvest
