/*
 * Registers one asset type and fifteen component types with the engine's type registry, each under
 * a string equal to its class name.
 */
#include "framework/gimmicks/animal/register_animal_types.h"

#include "engine/content/types.h"
#include "framework/gimmicks/animal/animal_base_param_data.h"
#include "framework/gimmicks/animal/animal_eat_condition_updater.h"
#include "framework/gimmicks/animal/animal_emotion_icon_view.h"
#include "framework/gimmicks/animal/field_animal.h"
#include "framework/gimmicks/animal/field_animal_layer.h"
#include "framework/gimmicks/animal/fodder_roll_finder.h"
#include "framework/layers/fodderroll/field_fodder_roll_layer.h"
#include "framework/layers/fodderroll/field_fodder_roll_object.h"

namespace CorvatApp::Harvest {

// Nothing here runs by static initialisation: the types become known to the registry only once
// this function is called, so the call has to come before any content that names one of them is
// loaded.
void RegisterAnimalTypes() {
  using engine::Types;
  // The name is a literal and is not derived from the type, so renaming a class leaves its
  // registered name unchanged until the string is edited too. This is the one entry added as an
  // asset instead of a component.
  Types::AddAsset<AnimalBaseParamData>("AnimalBaseParamData");
  Types::AddComponent<FodderRollFinder>("FodderRollFinder");
  Types::AddComponent<FieldAnimalMover>("FieldAnimalMover");
  Types::AddComponent<FieldAnimalCommon>("FieldAnimalCommon");
  Types::AddComponent<AnimalBaloonIcon>("AnimalBaloonIcon");
  Types::AddComponent<AnimalEmotionIconView>("AnimalEmotionIconView");
  Types::AddComponent<FieldAnimalItemSpawner>("FieldAnimalItemSpawner");
  Types::AddComponent<AnimalEatConditionUpdater>("AnimalEatConditionUpdater");
  Types::AddComponent<FieldAnimalPriorityManager>("FieldAnimalPriorityManager");
  Types::AddComponent<FieldAnimalLayer>("FieldAnimalLayer");
  Types::AddComponent<FieldFodderRollObject>("FieldFodderRollObject");
  Types::AddComponent<FieldFodderRollObjectFactory>("FieldFodderRollObjectFactory");
  Types::AddComponent<FodderRollReserver>("FodderRollReserver");
  Types::AddComponent<FodderRollFieldCreator>("FodderRollFieldCreator");
  Types::AddComponent<FodderRollSpawnEffectApplyer>("FodderRollSpawnEffectApplyer");
  Types::AddComponent<FieldFodderRollLayer>("FieldFodderRollLayer");
}

}  // namespace CorvatApp::Harvest
