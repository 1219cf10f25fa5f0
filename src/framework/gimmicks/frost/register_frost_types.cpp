/*
 * Registers the frost and spawn-effect components with the engine under strings equal to their
 * class names; the strings are separate from the identifiers, so renaming a class leaves its
 * registered name unchanged.
 */
#include "framework/gimmicks/frost/register_frost_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/frost/field_frozen_panel.h"
#include "framework/gimmicks/spawn_effect/field_spawn_effect_applyer.h"

namespace CorvatApp::Harvest {

void RegisterFrostTypes() {
  using engine::Types;
  Types::AddComponent<FieldFrozenPanel>("FieldFrozenPanel");
  Types::AddComponent<FieldFrozenPanelPoolHolder>("FieldFrozenPanelPoolHolder");
  Types::AddComponent<FieldSpawnEffectMapUpdater>("FieldSpawnEffectMapUpdater");
  Types::AddComponent<FieldSpawnEffectApplyer>("FieldSpawnEffectApplyer");
}

}  // namespace CorvatApp::Harvest
