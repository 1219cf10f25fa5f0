/*
 * Decides how two item definitions relate and whether one is ripe, in the same pattern each time:
 * reject null, compare or switch on the item type, then read the finer state from the kind record.
 * Item types without a case of their own answer false.
 */
#include "framework/field/items/item_data_utility.h"

#include "framework/field/items/field_item_data.h"

namespace CorvatApp::Harvest {
namespace {

// Read from the kind records, so that the rule holds whichever definition class an item has.
FishTankType TankType(const FieldItemData& item) {
  const auto* kind = dynamic_cast<const FieldItemFishTankType*>(item.TypeData());
  return kind ? kind->fishTankType : FishTankType::None;
}

CoconutType NutType(const FieldItemData& item) {
  const auto* kind = dynamic_cast<const FieldItemCoconutType*>(item.TypeData());
  return kind ? kind->coconutType : CoconutType::None;
}

CropType KindOfCrop(const FieldItemData& item) {
  const auto* kind = dynamic_cast<const FieldItemCropType*>(item.TypeData());
  return kind ? kind->cropType : CropType::None;
}

}  // namespace

// Linking is stricter than IsEqualType: stages 1 and 2 of one crop are equal in type but do not
// link, because each stage is its own definition.
bool ItemDataUtility::IsLinkable(const FieldItemData* a, const FieldItemData* b) {
  if (!a || !b) return false;
  if (a->GetItemType() != b->GetItemType()) return false;
  switch (a->GetItemType()) {
    case ItemType::Crop: return a == b;
    case ItemType::FodderRoll: return true;
    // One asset has one tank or nut state; only two assets need their kinds read.
    case ItemType::FishTank: return a == b || TankType(*a) == TankType(*b);
    case ItemType::Coconut: return a == b || NutType(*a) == NutType(*b);
    // Obstacles, for example, do not link even when both neighbours share one definition.
    default: return false;
  }
}

bool ItemDataUtility::IsEqualType(const FieldItemData* a, const FieldItemData* b) {
  if (!a || !b) return false;
  if (a->GetItemType() != b->GetItemType()) return false;
  switch (a->GetItemType()) {
    // Two crops whose records are not crop kinds both read None, and so count as equal.
    case ItemType::Crop: return KindOfCrop(*a) == KindOfCrop(*b);
    case ItemType::FodderRoll:
    case ItemType::FishTank:
    case ItemType::Coconut: return true;
    default: return false;
  }
}

bool ItemDataUtility::IsHarvestable(const FieldItemData* item) {
  if (!item) return false;
  switch (item->GetItemType()) {
    case ItemType::Crop: {
      // The growth stage lives in the definition, not in the kind record, so here the definition
      // itself is cast.
      const auto* crop = dynamic_cast<const FieldItemCrop*>(item);
      return crop && crop->IsHarvestable();
    }
    case ItemType::AnimalSpawned: return true;
    case ItemType::FishTank: return TankType(*item) == FishTankType::Filled;
    case ItemType::Coconut: return NutType(*item) == CoconutType::Juice;
    default: return false;
  }
}

}  // namespace CorvatApp::Harvest
