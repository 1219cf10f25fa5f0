#pragma once
// The base of every item layer of the field (crops, obstacles, animals,
// fodder rolls, fish, coconuts, the dust box, snowflakes). The layer holder
// and the respawn updater drive the layers only through these operations.

#include <span>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "framework/field/items/item_enums.h"
#include "framework/field/ranks/rank_bind_cell_data.h"

namespace CorvatApp::Harvest {

class FieldCreatorBase;
class PickUpCellData;

class FieldLayerBase : public engine::Component {
 public:
  // Puts a carried group down with its picked cell at `putDownOffset`:
  // places the cells, relinks, reranks, grows or merges, re-creates objects.
  virtual void UpdateLayer(const PickUpCellData& pickUpData, engine::Vec2i putDownOffset) = 0;
  // The layer's own consent to lifting the group of `cell`.
  virtual bool CanPickUp(const FieldCellData& cell) = 0;
  // Fills the layer's cells of the cell grid from the stage data.
  virtual void CreateLayerData() = 0;
  virtual void CreateField(bool isAnimation) = 0;
  virtual bool IsTypeEqual(ItemType itemType) const = 0;
  // Once per stage scene.
  virtual void Initialize() {}
  // None for a layer whose objects fever does not re-create.
  virtual FieldCreatorBase* GetCreator() { return nullptr; }
  virtual void OnFever() {}

  // Whether a put-down produced a merged block: some block above the smallest rank.
  static bool CheckIsLarge(std::span<const RankBindCellPtr> bindDataList);
};

}  // namespace CorvatApp::Harvest
