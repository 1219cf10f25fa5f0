/*
 * Makes the engine's and the game's types known by running one registration function for each
 * area, behind a flag that lets the list run once in a process. The Game constructor calls it
 * before it creates the engine or loads the boot scene, because authored content refers to types
 * by name: the check of an animated property, for one, looks its component up among the registered
 * types. A new area needs both its header and its call here, or its names stay unknown to the
 * content that uses them.
 */
#include "app/register_types.h"

#include "engine/anim/register_anim_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/content/types.h"
#include "engine/input/input_config.h"
#include "engine/physics/physics.h"
#include "engine/render/register_render_types.h"
#include "engine/text/text_types.h"
#include "engine/ui/register_ui_types.h"
#include "framework/authoring/stage_grid_drawer.h"
#include "framework/debug/register_debug_types.h"
#include "framework/field/area/register_area_types.h"
#include "framework/field/register_field_types.h"
#include "framework/gimmicks/animal/register_animal_types.h"
#include "framework/gimmicks/frost/register_frost_types.h"
#include "framework/gimmicks/register_gimmick_types.h"
#include "framework/layers/hiteffect/register_hazard_layer_types.h"
#include "framework/layers/register_layer_types.h"
#include "framework/menu/navi/register_navi_types.h"
#include "framework/menus/character/register_character_menu_types.h"
#include "framework/menus/credits/register_credits_types.h"
#include "framework/menus/help/register_help_types.h"
#include "framework/menus/option/register_option_types.h"
#include "framework/menus/pause/register_pause_types.h"
#include "framework/menus/result/register_result_types.h"
#include "framework/menus/slots/register_slots_types.h"
#include "framework/menus/tips/register_tips_types.h"
#include "framework/menus/title/register_title_types.h"
#include "framework/players/assign/register_assign_types.h"
#include "framework/players/register_player_types.h"
#include "framework/presentation/register_presentation_types.h"
#include "framework/register_framework_types.h"
#include "framework/save/register_save_types.h"
#include "framework/sound/register_sound_types.h"
#include "framework/stage/register_stage_types.h"
#include "framework/text/register_locale_types.h"
#include "framework/worldmap/register_worldmap_types.h"

namespace app {

// Every Game constructed calls this, so a second one in the same process returns at the flag and
// registers nothing twice. The flag is a plain bool without a lock, which presumes that the first
// call is not made from two threads at once.
void RegisterTypes() {
  static bool done = false;
  if (done) return;
  // Set before the calls, not after them: a nested call would return at once, and a list cut short
  // by an exception is not started again by a later call.
  done = true;
  engine::RegisterUiTypes();
  engine::RegisterTextTypes();
  engine::RegisterInputTypes();
  engine::RegisterPhysicsTypes();
  CorvatApp::Harvest::RegisterFieldTypes();
  CorvatApp::Harvest::RegisterAreaTypes();
  CorvatApp::Harvest::RegisterAuthoringTypes();
  CorvatApp::Harvest::RegisterGimmickTypes();
  CorvatApp::Harvest::RegisterHazardLayerTypes();
  CorvatApp::Harvest::RegisterFrostTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAudioTypes();
  engine::RegisterAnimTypes();
  CorvatApp::RegisterFrameworkTypes();
  CorvatApp::RegisterDebugTypes();
  CorvatApp::RegisterLocaleTypes();
  CorvatApp::Harvest::RegisterStageTypes();
  CorvatApp::Harvest::RegisterPlayerTypes();
  CorvatApp::RegisterSoundTypes();
  CorvatApp::RegisterPresentationTypes();
  CorvatApp::RegisterSaveTypes();
  CorvatApp::RegisterNaviTypes();
  CorvatApp::Harvest::RegisterPlayerAssignTypes();
  CorvatApp::RegisterTitleTypes();
  CorvatApp::RegisterCharacterMenuTypes();
  CorvatApp::RegisterResultTypes();
  CorvatApp::RegisterSaveSlotTypes();
  CorvatApp::Harvest::RegisterLayerTypes();
  CorvatApp::Harvest::RegisterAnimalTypes();
  CorvatApp::RegisterPauseTypes();
  CorvatApp::RegisterOptionTypes();
  CorvatApp::RegisterTipsTypes();
  CorvatApp::RegisterHelpTypes();
  CorvatApp::RegisterCreditsTypes();
  CorvatApp::Harvest::RegisterWorldMapTypes();
}

}  // namespace app
