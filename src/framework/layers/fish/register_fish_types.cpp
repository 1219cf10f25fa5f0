/*
 * Registers the component classes of the fish layer with the engine's types, each under its own
 * class name.
 */
#include "framework/layers/fish/register_fish_types.h"

#include "engine/content/types.h"
#include "framework/layers/fish/field_fish_layer.h"
#include "framework/layers/fish/field_fish_object.h"
#include "framework/layers/fish/field_fishing_proc.h"

namespace CorvatApp::Harvest {

void RegisterFishTypes() {
  using engine::Types;
  Types::AddComponent<FieldFishParticleEffect>("FieldFishParticleEffect");
  Types::AddComponent<FieldFishPanelHolder>("FieldFishPanelHolder");
  Types::AddComponent<FieldFishObjectHarvestable>("FieldFishObjectHarvestable");
  Types::AddComponent<FieldFishObjectFactory>("FieldFishObjectFactory");
  Types::AddComponent<FishFieldCreator>("FishFieldCreator");
  Types::AddComponent<FishSpawnEffectApplyer>("FishSpawnEffectApplyer");
  Types::AddComponent<FieldFishObjectReserver>("FieldFishObjectReserver");
  Types::AddComponent<FieldFishLayerUpdater>("FieldFishLayerUpdater");
  // The counter, checker and catch order behind a procedure are plain objects made with
  // make_unique, so they have no entry; the updater that ticks the procedures is a component and
  // needs one.
  Types::AddComponent<FieldFishingProcUpdater>("FieldFishingProcUpdater");
  Types::AddComponent<FieldFishLayer>("FieldFishLayer");
}

}  // namespace CorvatApp::Harvest
