#pragma once
// The record of one placed object: the scene object, the item it shows, its
// block's rank and the grid cells it covers. The object grid stores the same
// record at exactly those cells while the object stands on the field.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "framework/field/cells/field_cell_data.h"

namespace CorvatApp::Harvest {

class FieldGameObject;
class FieldItemData;

class FieldGameObjectData {
 public:
  FieldGameObjectData(FieldGameObject* fieldObj, const FieldItemData* item, int rank);

  FieldGameObject* FieldObject() const;
  const FieldItemData* ItemData() const { return itemData_; }
  int Rank() const { return rank_; }
  const std::vector<engine::Vec2i>& Offsets() const { return offsets_; }
  std::vector<engine::Vec2i>& Offsets() { return offsets_; }

  // The scene object is set, still exists and is not on its way out.
  bool IsObjExsists() const;

  void SetItem(const FieldItemData* item) { itemData_ = item; }
  // The reset: no object, no item, the smallest rank, no offsets.
  void Initialize();
  // Destroys the object and resets; a record whose object went elsewhere keeps its values.
  void DestroyGameObj();
  // An object that breaks up its own panels does so; any other is destroyed.
  void DestroyPanel();
  void FrostObj(FreezeCondition::State state);

 private:
  engine::Ref<FieldGameObject> fieldObject_;
  const FieldItemData* itemData_;
  int rank_;
  std::vector<engine::Vec2i> offsets_;
};

using FieldGameObjectDataPtr = std::shared_ptr<FieldGameObjectData>;

}  // namespace CorvatApp::Harvest
