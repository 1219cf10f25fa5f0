/*
 * Marks the cells of fish groups as free, held or caught, and tallies the tanks that are to come
 * back. The bulk setters write straight into the cells they are given, and the reserve list counts
 * base items, not the items the cells currently show.
 */
#include "framework/layers/fish/fish_cell_data.h"

#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {

// BaseItem is set here and stays null if the item isn't a fish item; Add skips a null one.
FishCellData::FishCellData(const FieldItemData* item, int rank, int x, int y)
    : FieldCellData(item, rank, x, y), BaseItem(dynamic_cast<const FieldItemFish*>(item)) {}

void FishReserveData::Add(const FieldItemFish* item, int count) {
  if (!item) return;
  for (ReserveData& entry : reserveList) {
    // Compared by type data, not by item pointer: adding 1 and then 2 of two items that share it
    // gives one entry of 3 that keeps the first item.
    if (entry.item && entry.item->TypeData() == item->TypeData()) {
      entry.count += count;
      return;
    }
  }
  reserveList.push_back({item, count});
}

void FishReserveData::AddRespawnable(FieldCellSpan cells) {
  for (const FieldCellPtr& cell : cells) {
    const FishCellData* fish = AsFishCell(cell);
    if (fish && fish->IsRespawnable()) Add(fish->BaseItem, 1);
  }
}

void FishCellUtility::SetFishData(FieldCellSpan cells, FishCellData::State state) {
  for (const FieldCellPtr& cell : cells) {
    if (FishCellData* fish = AsFishCell(cell)) fish->FishState = state;
  }
}

void FishCellUtility::SetFishData(FieldCellSpan cells, FishCellData::State state, float elapsedTime) {
  for (const FieldCellPtr& cell : cells) {
    if (FishCellData* fish = AsFishCell(cell)) {
      fish->FishState = state;
      fish->ElapsedTime = elapsedTime;
    }
  }
}

void FishCellUtility::SetFishData(FieldCellSpan cells, const FieldItemData* item, FishCellData::State state,
                                  float elapsedTime) {
  for (const FieldCellPtr& cell : cells) {
    if (FishCellData* fish = AsFishCell(cell)) {
      fish->SetItemData(item);
      fish->FishState = state;
      fish->ElapsedTime = elapsedTime;
    }
  }
}

void FishCellUtility::SetPlayerID(FieldCellSpan cells, int playerID) {
  for (const FieldCellPtr& cell : cells) {
    if (FishCellData* fish = AsFishCell(cell)) fish->playerID = playerID;
  }
}

}  // namespace CorvatApp::Harvest
