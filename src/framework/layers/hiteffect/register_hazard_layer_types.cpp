/*
 * Enters the components of the hit effects, the obstacle layer and the dust box layer in the
 * engine's type registry, each under a text name.
 */
#include "framework/layers/hiteffect/register_hazard_layer_types.h"

#include "engine/content/types.h"
#include "framework/layers/dustbox/field_dust_box_layer.h"
#include "framework/layers/hiteffect/hit_effect_particle.h"
#include "framework/layers/obstacle/field_obstacle_layer.h"

namespace CorvatApp::Harvest {

void RegisterHazardLayerTypes() {
  using engine::Types;
  // The names are separate strings, so renaming a class does not change the name it is registered
  // under; a new component of these layers needs its own line here.
  Types::AddComponent<HitEffectParticle>("HitEffectParticle");
  Types::AddComponent<HitEffectParticlePoolHolder>("HitEffectParticlePoolHolder");
  Types::AddComponent<HitEffectSpawner>("HitEffectSpawner");
  Types::AddComponent<ObstacleFieldCreator>("ObstacleFieldCreator");
  Types::AddComponent<FieldObstacleObject>("FieldObstacleObject");
  Types::AddComponent<FieldObstacleLayer>("FieldObstacleLayer");
  Types::AddComponent<DustBoxFieldCreator>("DustBoxFieldCreator");
  Types::AddComponent<FieldDustBoxObject>("FieldDustBoxObject");
  Types::AddComponent<FieldDustBoxLayer>("FieldDustBoxLayer");
}

}  // namespace CorvatApp::Harvest
