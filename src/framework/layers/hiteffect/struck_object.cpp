/*
 * Holds the strike and ice behaviour that several item objects share, as static functions without
 * state. The caller passes in its own spawner, template and existing panel, and keeps the panel
 * that comes back.
 */
#include "framework/layers/hiteffect/struck_object.h"

#include "engine/scene/scene_object.h"
#include "framework/layers/crop/crop_object_hooks.h"
#include "framework/layers/pickup/pick_up_stage.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

void StruckObject::ShowHit(engine::Component* hitEffectSpawner, GameDataGimmickDataBase::GimmickType type,
                           engine::Vec3 pos, engine::Vec3 affecterPos, int rank, const char* lavaSE) {
  // The cast gives null both for a missing spawner and for a component that is no IHitEffects, so
  // each case checks it.
  auto* effects = dynamic_cast<IHitEffects*>(hitEffectSpawner);
  using T = GameDataGimmickDataBase::GimmickType;
  switch (type) {
    case T::Boar:
      if (effects) effects->SpawnHitEffectWithRotate(pos, affecterPos, rank);
      break;
    case T::Coconut:
      if (effects) effects->SpawnHitEffect(pos, rank);
      break;
    case T::Lava:
      if (effects) effects->SpawnLavaHitEffect(pos, rank);
      // Outside the check on effects: the lava sound plays even when no smoke can be shown.
      StageRecorder::Current().PlayOneShotSE(lavaSE);
      break;
    default: break;
  }
}

IFrozenPanel* StruckObject::MakeFrozenPanel(engine::SceneObject& owner, const Prefab& prefab, IFrozenPanel* made) {
  if (made || !ISkyFreezeRules::Current() || !prefab) return made;
  engine::SceneObject& panelObject = prefab.Instantiate(&owner);
  IFrozenPanel* panel = nullptr;
  // The first component that implements IFrozenPanel is taken, whatever its concrete class.
  for (const auto& c : panelObject.Components()) {
    if ((panel = dynamic_cast<IFrozenPanel*>(c.get()))) break;
  }
  if (panel) panel->Initialize();
  return panel;
}

}  // namespace CorvatApp::Harvest
