/*
 * Registers the save records, the save and data components and the stage holder with the engine's
 * type table, assets first and then components. Each name is a string literal independent of the
 * class, so renaming a class leaves its registered name unchanged until the literal is edited too.
 */
#include "framework/save/register_save_types.h"

#include "engine/content/types.h"
#include "framework/save/event_stage_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/system_data_repository.h"
#include "framework/stage/game_stage_holder.h"
#include "framework/stage/helper_sproutling_unlock_data.h"

namespace CorvatApp {

void RegisterSaveTypes() {
  using engine::Types;
  Types::AddAsset<SaveSettings>("SaveSettings");
  Types::AddAsset<EventStageData>("EventStageData");
  Types::AddAsset<HelperSproutlingUnlockData>("HelperSproutlingUnlockData");
  Types::AddComponent<SaveLoadManager>("SaveLoadManager");
  Types::AddComponent<GlobalGameData>("GlobalGameData");
  Types::AddComponent<SystemDataRepository>("SystemDataRepository");
  Types::AddComponent<GameDataRepository>("GameDataRepository");
  Types::AddComponent<GameStageHolder>("GameStageHolder");
}

}  // namespace CorvatApp
