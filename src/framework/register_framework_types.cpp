/*
 * Enters the framework's components, one timeline behaviour and its data assets into the engine's
 * type registries, each under a string name. The function keeps no state of its own; its whole
 * effect lies in those registries. Content that names one of these types depends on the entry, so
 * the call has to come before such content is loaded.
 */
#include "framework/register_framework_types.h"

#include "engine/content/types.h"
#include "framework/achievement/achievement_service.h"
#include "framework/asset_bundle_manager.h"
#include "framework/camera/camera_helpers.h"
#include "framework/debug_game_data.h"
#include "framework/device_access_view.h"
#include "framework/device_setup.h"
#include "framework/event_scene_controls.h"
#include "framework/game_starter.h"
#include "framework/importable_object.h"
#include "framework/platform_hooks.h"
#include "framework/scene_sequencer.h"
#include "framework/time_scale_manager.h"
#include "framework/transition_screen.h"

namespace CorvatApp {

// The strings are a contract with authored content and are spelled apart from the C++ names.
// Renaming a class therefore leaves content valid as long as its string stays.
void RegisterFrameworkTypes() {
  using engine::Types;
  Types::AddComponent<SetTargetFrameRate>("SetTargetFrameRate");
  Types::AddComponent<CameraRectSolver>("CameraRectSolver");
  Types::AddComponent<VirtualCameraFOVSolver>("VirtualCameraFOVSolver");
  Types::AddComponent<ColorGradingBoard>("ColorGradingBoard");
  Types::AddComponent<BillBoard>("BillBoard");
  Types::AddComponent<FollowCamera>("FollowCamera");
  Types::AddComponent<ClickDetector>("ClickDetector");
  Types::AddComponent<SceneSkipFader>("SceneSkipFader");
  Types::AddComponent<EventSceneButton>("EventSceneButton");
  Types::AddComponent<CoverCanvasView>("CoverCanvasView");
  Types::AddComponent<CanvasScalerController>("CanvasScalerController");
  Types::AddComponent<AppVersionSetter>("AppVersionSetter");
  Types::AddComponent<PlatformDependentArranger>("PlatformDependentArranger");
  Types::AddComponent<TimeScaleManager>("TimeScaleManager");
  // Timeline behaviours have a registry of their own, and here the name differs from the class:
  // content says TimelinePauserClip.
  engine::anim::TimelineBehaviours::Add<TimelinePauserBehaviour>("TimelinePauserClip");
  Types::AddComponent<PauseManager>("PauseManager");
  Types::AddComponent<AssetBundleManager>("AssetBundleManager");
  Types::AddComponent<SceneSequencer>("SceneSequencer");
  Types::AddComponent<SimpleSceneLoader>("SimpleSceneLoader");
  Types::AddComponent<OnActiveSceneLoader>("OnActiveSceneLoader");
  Types::AddComponent<TransitionScreen>("TransitionScreen");
  Types::AddComponent<AchievementService>("AchievementService");
  // The string follows the class's spelling as it stands; respelling it here alone would cut off
  // content that uses it.
  Types::AddComponent<AchievemnetUnlocker>("AchievemnetUnlocker");
  Types::AddComponent<AchievementTest>("AchievementTest");
  Types::AddComponent<DeviceAccessView>("DeviceAccessView");
  Types::AddComponent<ElapsedTimeManager>("ElapsedTimeManager");
  Types::AddComponent<RecordingController>("RecordingController");
  Types::AddComponent<NintendoControllerWatcher>("NintendoControllerWatcher");
  Types::AddComponent<FirebaseAnalyticsTracker>("FirebaseAnalyticsTracker");
  Types::AddComponent<GoogleAnalyticsTracker>("GoogleAnalyticsTracker");
  Types::AddComponent<OpenURL>("OpenURL");
  Types::AddComponent<DebugGameData>("DebugGameData");
  Types::AddComponent<GameStarter>("GameStarter");
  // From here on the types are assets and go through AddAsset; a new type has to join the group of
  // its kind.
  Types::AddAsset<SceneList>("SceneList");
  Types::AddAsset<SampleExcelData>("SampleExcelData");
  Types::AddAsset<SampleExcelDataList>("SampleExcelDataList");
  Types::AddAsset<ImportDataDictionary>("ImportDataDictionary");
}

}  // namespace CorvatApp
