/*
 * Enters the debug tools' classes in the engine's type registry, each under a string equal to its
 * class name. Scene components go through AddComponent and the two map condition data types
 * through AddAsset.
 */
#include "framework/debug/register_debug_types.h"

#include "engine/content/types.h"
#include "framework/debug/debug_log_canvas.h"
#include "framework/debug/debug_overlay.h"
#include "framework/debug/debug_time_scale_controller.h"
#include "framework/debug/debug_windows.h"
#include "framework/debug/game_debug_canvas.h"
#include "framework/debug/imgui_window_owner.h"
#include "framework/debug/motion_test.h"
#include "framework/debug/sound_test.h"
#include "framework/debug/stage_select_view.h"
#include "framework/debug/test_scenes.h"

namespace CorvatApp {

// A new debug component or data asset needs its header included above and a line of its own here.
void RegisterDebugTypes() {
  using engine::Types;
  // The string is separate from the template argument, so renaming a class in C++ does not change
  // its registered name; anything that refers to the type by name depends on the string.
  Types::AddComponent<CalculateFPS>("CalculateFPS");
  Types::AddComponent<BuildInformationDrawer>("BuildInformationDrawer");
  Types::AddComponent<DebugLogCanvas>("DebugLogCanvas");
  Types::AddComponent<DebugTimeScaleController>("DebugTimeScaleController");
  Types::AddComponent<GameDebugCanvasLabel>("GameDebugCanvasLabel");
  Types::AddComponent<GameDebugCanvasButton>("GameDebugCanvasButton");
  Types::AddComponent<GameDebugCanvas>("GameDebugCanvas");
  Types::AddComponent<IMGUIWindowOwner>("IMGUIWindowOwner");
  Types::AddComponent<GameDebugWindow>("GameDebugWindow");
  Types::AddComponent<DebugMapConditionWindow>("DebugMapConditionWindow");
  Types::AddComponent<GameTimeScaleMonitor>("GameTimeScaleMonitor");
  Types::AddAsset<DebugMapConditionData>("DebugMapConditionData");
  Types::AddAsset<DebugMapConditionDataList>("DebugMapConditionDataList");
  Types::AddComponent<StageSelectView>("StageSelectView");
  Types::AddComponent<SoundTestList>("SoundTestList");
  Types::AddComponent<SoundTestListSearchPath>("SoundTestListSearchPath");
  Types::AddComponent<SoundTestView>("SoundTestView");
  Types::AddComponent<MotionTestView>("MotionTestView");
  // The nested AnimatorData has its own Describe but no line here, as it is a plain record inside
  // the helper's list, neither a component nor an asset.
  Types::AddComponent<MotionTestHelper>("MotionTestHelper");
  Types::AddComponent<SaveTest>("SaveTest");
  Types::AddComponent<StartRankEffectTest>("StartRankEffectTest");
  Types::AddComponent<TestAd>("TestAd");
  Types::AddComponent<TestRecording>("TestRecording");
  Types::AddComponent<TestDobrelScene>("TestDobrelScene");
}

}  // namespace CorvatApp
