/*
 * Ties a scene object to its item, rank and cells, and carries out its removal. A successful
 * removal ends in the reset state, which anyone sharing the record then sees.
 */
#include "framework/field/objects/field_game_object_data.h"

#include "engine/scene/scene_object.h"
#include "framework/field/objects/field_game_object.h"

namespace CorvatApp::Harvest {

FieldGameObjectData::FieldGameObjectData(FieldGameObject* fieldObj, const FieldItemData* item, int rank)
    : fieldObject_(fieldObj), itemData_(item), rank_(rank) {}

FieldGameObject* FieldGameObjectData::FieldObject() const {
  return fieldObject_.Get();
}

bool FieldGameObjectData::IsObjExsists() const {
  FieldGameObject* o = fieldObject_.Get();
  // Destruction waits for the frame's end; an object already asked to go counts as gone.
  return o && !o->Object().IsDestroying();
}

void FieldGameObjectData::Initialize() {
  fieldObject_ = nullptr;
  itemData_ = nullptr;
  rank_ = FieldCellData::RankMin;
  offsets_.clear();
}

void FieldGameObjectData::DestroyGameObj() {
  // The cells of a block share one record, so this can be called once per cell; after the first
  // call has reset it, later ones return here.
  if (!IsObjExsists()) return;
  fieldObject_->DestroySelf();
  Initialize();
}

void FieldGameObjectData::DestroyPanel() {
  // Casting a null reference gives null, so an empty record falls through to DestroyGameObj, which
  // does nothing.
  if (auto* panel = dynamic_cast<IDestroyPanel*>(fieldObject_.Get())) {
    panel->DestroyPanel();
    Initialize();
    return;
  }
  DestroyGameObj();
}

void FieldGameObjectData::FrostObj(FreezeCondition::State state) {
  if (auto* freezable = dynamic_cast<IFreezableObj*>(fieldObject_.Get())) freezable->Frost(state);
}

}  // namespace CorvatApp::Harvest
