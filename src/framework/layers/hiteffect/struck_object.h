#pragma once
// What the freezable item objects (crops, fish tanks, fodder rolls) share:
// the puff a hazard's strike leaves on them, and the ice made over them on a
// sky stage.

#include "engine/core/math.h"
#include "framework/presentation/prefab.h"
#include "framework/stage/tuning/game_data_gimmick_data.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace CorvatApp::Harvest {

class IFrozenPanel;

struct StruckObject {
  // The puff of a strike on an object of `rank` at `pos`, from the object's
  // hit-effect spawner (an IHitEffects; nothing without one): a boar's turned
  // toward where it came from, a coconut's plain, lava's smoke with `lavaSE`.
  static void ShowHit(engine::Component* hitEffectSpawner, GameDataGimmickDataBase::GimmickType type, engine::Vec3 pos,
                      engine::Vec3 affecterPos, int rank, const char* lavaSE);
  // The ice over the object: made once under `owner` from its template and
  // initialised, on sky stages only. Returns `made` when there is one already,
  // and null off sky stages or without a template.
  static IFrozenPanel* MakeFrozenPanel(engine::SceneObject& owner, const Prefab& prefab, IFrozenPanel* made);
};

}  // namespace CorvatApp::Harvest
