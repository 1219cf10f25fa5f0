#pragma once
// The static rules over item definitions: whether two items are of one kind,
// whether two neighbours link, and whether an item can be harvested now. A
// null definition counts as absent.

namespace CorvatApp::Harvest {

class FieldItemData;

class ItemDataUtility {
 public:
  // One kind for gathering neighbouring groups: crops by crop kind at any stage.
  static bool IsEqualType(const FieldItemData* a, const FieldItemData* b);
  // Whether two neighbours join one link group and leave the edge between them closed.
  static bool IsLinkable(const FieldItemData* a, const FieldItemData* b);
  static bool IsHarvestable(const FieldItemData* item);
};

}  // namespace CorvatApp::Harvest
