/*
 * Enters the world map's data assets and components in the engine's type registry, pairing each
 * class with a name string. Assets go in through AddAsset and scene components through
 * AddComponent, and a single call to RegisterWorldMapTypes covers them all.
 */
#include "framework/worldmap/register_worldmap_types.h"

#include "engine/content/types.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/worldmap/map_cameras.h"
#include "framework/worldmap/map_counters.h"
#include "framework/worldmap/map_player.h"
#include "framework/worldmap/map_player_icons.h"
#include "framework/worldmap/map_production.h"
#include "framework/worldmap/map_seed_effect.h"
#include "framework/worldmap/map_stage_entry_point.h"
#include "framework/worldmap/map_stage_index_board_view.h"
#include "framework/worldmap/map_stage_info_view.h"
#include "framework/worldmap/map_touch_controller.h"
#include "framework/worldmap/world_map_view.h"

namespace CorvatApp::Harvest {

void RegisterWorldMapTypes() {
  using engine::Types;
  // Each string is a separate literal that happens to equal the class identifier. Renaming a class
  // leaves its string alone, and anything that looks the type up by name depends on the string, so
  // change the two independently and with care.
  Types::AddAsset<MapStageEntryPointImageData>("MapStageEntryPointImageData");
  Types::AddAsset<MapPlayerData>("MapPlayerData");
  Types::AddAsset<MapConditionData>("MapConditionData");
  Types::AddAsset<MapConditionListData>("MapConditionListData");
  Types::AddAsset<MapAreaData>("MapAreaData");
  Types::AddAsset<MapTweenAnimationData>("MapTweenAnimationData");
  Types::AddAsset<MapTweenAnimationListData>("MapTweenAnimationListData");
  // From here on the types are components. A new component class of the map needs its own line
  // here, since the list is written by hand and nothing is picked up from the headers.
  Types::AddComponent<MapStageEntryPoint>("MapStageEntryPoint");
  Types::AddComponent<MapStageEntryPointImageSetter>("MapStageEntryPointImageSetter");
  Types::AddComponent<MapStageEntryPointPresenter>("MapStageEntryPointPresenter");
  Types::AddComponent<MapPlayerController>("MapPlayerController");
  Types::AddComponent<MapPlayerAnimation>("MapPlayerAnimation");
  Types::AddComponent<MapPlayerFollowCameraController>("MapPlayerFollowCameraController");
  Types::AddComponent<MapFreeCameraController>("MapFreeCameraController");
  Types::AddComponent<MapPostProcessingSwitcher>("MapPostProcessingSwitcher");
  Types::AddComponent<MapStageIndexBoardView>("MapStageIndexBoardView");
  Types::AddComponent<MapTransitionPresenter>("MapTransitionPresenter");
  Types::AddComponent<WorldMapView>("WorldMapView");
  Types::AddComponent<MapTouchController>("MapTouchController");
  // The info panel's parts are registered one by one because MapStageInfoView holds them through
  // references as components of their own, not as plain members.
  Types::AddComponent<MapStageInfoView>("MapStageInfoView");
  Types::AddComponent<MapStageInfoBoardAreaView>("MapStageInfoBoardAreaView");
  Types::AddComponent<MapStageInfoBoardBorderScoreView>("MapStageInfoBoardBorderScoreView");
  Types::AddComponent<MapStageInfoBoardBoxView>("MapStageInfoBoardBoxView");
  Types::AddComponent<MapHelperSproutlingEffectView>("MapHelperSproutlingEffectView");
  Types::AddComponent<MapHelperSproutlingEffectInfoView>("MapHelperSproutlingEffectInfoView");
  Types::AddComponent<MapStarNumBoardView>("MapStarNumBoardView");
  Types::AddComponent<MapKeyItemNumBoardView>("MapKeyItemNumBoardView");
  Types::AddComponent<MapObstacleBoard>("MapObstacleBoard");
  Types::AddComponent<MapPlayerIcon>("MapPlayerIcon");
  // The spelling "Avater" is part of the registered name, so correcting it in the string would
  // change the name under which the type is found.
  Types::AddComponent<MapAvaterSettingButtonIcon>("MapAvaterSettingButtonIcon");
  Types::AddComponent<MapObjectCulling>("MapObjectCulling");
  Types::AddComponent<MapObjectCullingService>("MapObjectCullingService");
  Types::AddComponent<MapSeedGetEffectStarter>("MapSeedGetEffectStarter");
  Types::AddComponent<MapSeedGetEffect>("MapSeedGetEffect");
  Types::AddComponent<MapSeedGetEffectEndPoint>("MapSeedGetEffectEndPoint");
  Types::AddComponent<MapSeedCounterPoint>("MapSeedCounterPoint");
  Types::AddComponent<MapEffectCamera>("MapEffectCamera");
  Types::AddComponent<SeedPositionFollower>("SeedPositionFollower");
  Types::AddComponent<SeedRotator>("SeedRotator");
  Types::AddComponent<MapTimelineEventStarter>("MapTimelineEventStarter");
  // Repositories and the production are registered like the visible parts; WorldMapView, for
  // example, reaches MapModelProduction through a described field.
  Types::AddComponent<MapModelRepository>("MapModelRepository");
  Types::AddComponent<MapEffectRepository>("MapEffectRepository");
  Types::AddComponent<MapModelProduction>("MapModelProduction");
}

}  // namespace CorvatApp::Harvest
