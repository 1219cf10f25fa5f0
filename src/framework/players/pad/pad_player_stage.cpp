/*
 * Hands the authored stage to the stage holder, assigns the input players that can play, and
 * creates their characters once the stage is ready. OnStart joins the players and then polls
 * through TrySpawn; Spawn runs once and replaces that polling with the per-frame menu hold. During
 * play the hold switches off the input players' Menu maps and notes which ones it changed, so that
 * only those are switched back on. A retry puts the existing characters back at their starts and
 * creates none.
 */
#include "framework/players/pad/pad_player_stage.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_mapping.h"
#include "engine/input/input_system.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/field/area/field_player_location.h"
#include "framework/field/data/stage_data.h"
#include "framework/field/data/stage_map_info.h"
#include "framework/menu/message_dialog.h"
#include "framework/menus/pause/pause_event_holder.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/players/character/player_model_view.h"
#include "framework/players/pad/player.h"
#include "framework/players/player_controller.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/field/stage.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_data_presenter.h"
#include "framework/stage/game_mode.h"
#include "framework/stage/game_presenter.h"
#include "framework/stage/game_stage_holder.h"

namespace CorvatApp::Harvest {

namespace {
// Looked up by name and joined without a pad, after the players above them in the list have taken
// their places.
constexpr const char* KeyboardPlayers[] = {"Player4", "Player5"};
constexpr const char* MenuMapCategory = "Menu";
}  // namespace

void PadPlayerStage::Describe(engine::Describer<PadPlayerStage>& d) {
  d.Field("stage", &PadPlayerStage::stage).Required();
  d.Field("stageIndex", &PadPlayerStage::stageIndex);
  d.Field("stageFieldTextId", &PadPlayerStage::stageFieldTextId);
  d.Field("stageIndexText", &PadPlayerStage::stageIndexText);
  d.Field("playerPrefab", &PadPlayerStage::playerPrefab).Required();
  d.Field("fencePrefab", &PadPlayerStage::fencePrefab);
  d.Field("onScreenControls", &PadPlayerStage::onScreenControls);
  d.Field("locationHolder", &PadPlayerStage::locationHolder);
}

bool PadPlayerStage::HasOnScreenControls() const {
  const engine::SceneObject* controls = onScreenControls.Get();
  // An object without children offers nothing to press, so it counts as having no controls.
  return controls && controls->ChildCount() > 0;
}

// The order of the ids is the order of joining: players with pads by rising id, then the keyboard
// players while there is room. With pads on 0 and 2, keyboard ids 4 and 5 and a limit of at least
// four, the result is 0, 2, 4, 5. The list is empty while the mapping is not ready.
std::vector<int> PadPlayerStage::JoiningPlayers(bool hasOnScreenControls) {
  std::vector<int> ids;
  if (!engine::Engine::Exists()) return ids;
  const engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  if (!mapping.IsReady()) return ids;
  for (int id = 0; id < mapping.PlayerCount() && static_cast<int>(ids.size()) < PlayerAssigner::MaxPlayer; ++id) {
    if (!mapping.GetPlayer(id)->PadIds().empty()) ids.push_back(id);
  }
  // Input player 0 joins without a pad only when no player has one. It is also the player that
  // TouchCustomController feeds by default.
  if (ids.empty() && hasOnScreenControls && mapping.PlayerCount() > 0) ids.push_back(0);
  for (const char* name : KeyboardPlayers) {
    if (static_cast<int>(ids.size()) >= PlayerAssigner::MaxPlayer) break;
    if (const engine::input::InputPlayer* p = mapping.GetPlayer(name)) ids.push_back(p->Id());
  }
  return ids;
}

std::vector<engine::Vec3> PadPlayerStage::StartPositions(const StageData& stageData, int count,
                                                         const FieldPlayerLocationHolder* defaults) {
  // The listed starts are used only if they cover the whole count; a shorter list is passed over
  // entirely and not topped up from the default points.
  if (const std::vector<engine::Vec3>* listed = FieldPlayerLocationHolder::GetPlayerPositions(stageData, count);
      listed && static_cast<int>(listed->size()) >= count) {
    // A start map gives the corner of the marked cell; the character stands
    // in its middle, clear of the fence along the field's edge.
    const engine::Vec3 half{StageData::CellSize.x / 2, 0, StageData::CellSize.y / 2};
    std::vector<engine::Vec3> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
      out.push_back((*listed)[static_cast<std::size_t>(i)] + half);
    return out;
  }
  // A stage without start maps: the scene's default points.
  if (!defaults) engine::Log::Error("pad stage: the stage lists no starts and the scene places no default points");
  std::vector<engine::Vec3> out;
  // A negative count turned into an unsigned size would ask for a huge block, so it is held at
  // zero.
  out.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i)
    out.push_back(defaults ? defaults->GetPlayerSpawnPos(count, i) : engine::Vec3(0));
  return out;
}

void PadPlayerStage::OnStart() {
  // The development stage list's switch hides the unplugged-pad dialog.
  if (DebugGameData* debug = DebugGameData::Instance()) debug->SetIsUseStageSelectView(false);
  if (GameStageHolder* holder = GameStageHolder::Instance())
    holder->SetStage(stage, stageIndex, stageFieldTextId, stageIndexText);
  Join();
  // The presenter, its game data and the stage need not be ready yet, so spawning is tried every
  // frame until they are.
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { TrySpawn(); });
}

void PadPlayerStage::Join() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  if (!assigner) {
    engine::Log::Error("pad stage: there is no player assigner");
    return;
  }
  // Clears earlier assignments, so the player count read in Spawn comes from this join alone.
  assigner->UnAssignAllPlayers();
  for (int id : JoiningPlayers(HasOnScreenControls()))
    assigner->ForceAssign(id);
}

void PadPlayerStage::TrySpawn() {
  if (spawned) return;
  GamePresenter* found = engine::World::Get().FindObjectOfType<GamePresenter>();
  const Stage* st = found ? found->stage.Get() : nullptr;
  // All of these are needed by Spawn, which uses the stage and the data without checking them
  // again.
  if (!found || !found->GameData() || !st || !st->IsInitialized()) return;
  Spawn(*found);
}

void PadPlayerStage::Spawn(GamePresenter& found) {
  spawned = true;
  // Ends the TrySpawn polling. The retry and menu subscriptions below go into the same holder, so
  // this has to come before them.
  disposables.Clear();
  presenter = &found;
  Stage& st = *found.stage;
  GameData& data = *found.GameData();
  // Under the stage's own player controller, so the characters belong to the
  // stage scene and go with it.
  engine::SceneObject& parent = found.playerController ? found.playerController->Object() : Object();
  const PlayerAssigner* assigner = PlayerAssigner::Instance();
  const int count = assigner ? assigner->AssignedPlayerCount() : 0;
  // These ids count the assigned players from zero and are not input player ids: three assigned
  // players give PadPlayer0 to PadPlayer2, whichever inputs they use.
  for (int id = 0; id < count; ++id) {
    engine::SceneObject& made = playerPrefab.Instantiate(&parent);
    made.SetName("PadPlayer" + std::to_string(id));
    made.SetPosition(engine::Vec3(0));
    auto* p = made.GetComponent<Player>();
    if (!p) {
      engine::Log::Error("pad stage: the player template has no Player");
      return;
    }
    p->Initialize(id, st, data);
    players.emplace_back(p);
  }
  if (fencePrefab) BuildFences(st.MapInfo(), parent);
  // Comes after the loop because the start positions depend on how many characters there are.
  SetUpPlayers();
  if (const PauseEventHolder* pause = PauseEventHolder::Instance())
    pause->RetryAsObservable().Subscribe(disposables, [this](int) { SetUpPlayers(); });
  engine::rx::EveryUpdate().Subscribe(disposables, [this] { UpdateMenuInput(); });
}

void PadPlayerStage::OnDestroy() {
  // The maps belong to the input system and not to this scene, so they would stay off after it.
  ReleaseMenuInput();
}

void PadPlayerStage::UpdateMenuInput() {
  GamePresenter* found = presenter.Get();
  const GameData* data = found ? found->GameData() : nullptr;
  // Without a presenter or data the mode counts as Wait, which lets the menu input go.
  const GameMode mode = data ? data->Mode().Value() : GameMode::Wait;
  const MessageDialogManager* dialogs = MessageDialogManager::Instance();
  // Outside Ready and Playing, under a dialog or when another scene is active, the players get
  // their Menu maps back.
  menuHeld = (mode == GameMode::Ready || mode == GameMode::Playing) && found &&
             SceneSequencer::IsBelongActiveScene(found->Object()) && !(dialogs && dialogs->IsExistDialog());
  if (!menuHeld) {
    ReleaseMenuInput();
    return;
  }
  if (!engine::Engine::Exists()) return;
  engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
  if (!mapping.IsReady()) return;
  // Every frame: a map switched on again meanwhile is held off too.
  for (int id = 0; id < mapping.PlayerCount(); ++id) {
    engine::input::InputPlayer* player = mapping.GetPlayer(id);
    // A map that is already off is not noted, so the release does not switch on what something
    // else had switched off.
    if (!player || !player->IsCategoryEnabled(MenuMapCategory)) continue;
    player->SetCategoryEnabled(MenuMapCategory, false);
    // A map switched on again during the hold comes through here a second time, and its id is
    // noted only once.
    if (std::find(menuHeldPlayers.begin(), menuHeldPlayers.end(), id) == menuHeldPlayers.end())
      menuHeldPlayers.push_back(id);
  }
}

void PadPlayerStage::ReleaseMenuInput() {
  menuHeld = false;
  if (menuHeldPlayers.empty()) return;
  // If the engine is already gone there are no maps to restore, and the list is simply cleared.
  if (engine::Engine::Exists()) {
    engine::input::InputMapping& mapping = engine::input::InputSystem::Current().Mapping();
    for (int id : menuHeldPlayers) {
      if (engine::input::InputPlayer* player = mapping.GetPlayer(id)) player->SetCategoryEnabled(MenuMapCategory, true);
    }
  }
  menuHeldPlayers.clear();
}

void PadPlayerStage::SetUpPlayers() {
  const int count = static_cast<int>(players.size());
  const std::vector<engine::Vec3> starts =
      stage ? StartPositions(*stage, count, locationHolder.Get()) : std::vector<engine::Vec3>{};
  // Stops at the shorter list, so without a stage no character is moved.
  for (int i = 0; i < count && i < static_cast<int>(starts.size()); ++i) {
    Player* p = players[static_cast<std::size_t>(i)].Get();
    PlayerModelView* view = p ? p->PlayerView() : nullptr;
    if (!view) continue;
    // The starts are world positions, while SetUp is given the point in the local space of the
    // character's view.
    p->SetUp(view->Object().InverseTransformPoint(starts[static_cast<std::size_t>(i)]));
  }
}

void PadPlayerStage::BuildFences(const StageMapInfo& map, engine::SceneObject& parent) {
  // Rows run along x and columns along z, as the two loops below use them.
  const int row = map.FieldDataMap().Row();
  const int column = map.FieldDataMap().Column();
  if (row <= 0 || column <= 0) return;
  engine::SceneObject& fences = engine::World::Get().CreateObject("PadFences", &parent);
  const engine::Vec3 half{StageData::CellSize.x / 2, 0, StageData::CellSize.y / 2};
  auto segment = [&](engine::Vec3 at, float yaw) {
    engine::SceneObject& f = fencePrefab.Instantiate(&fences);
    // Only x and z are taken from the map; the fence stands at height zero.
    f.SetPosition({at.x, 0, at.z});
    f.SetLocalEuler({0, yaw, 0});
  };
  // The edges at the lowest and highest z, one segment per cell, each half a cell out from the
  // cell's position. A map of 3 rows and 2 columns gets 6 segments here and 4 from the next loop.
  for (int x = 0; x < row; ++x) {
    segment(map.OffsetToPos({x, 0}, 1) - engine::Vec3(0, 0, half.z), 0);
    segment(map.OffsetToPos({x, column - 1}, 1) + engine::Vec3(0, 0, half.z), 0);
  }
  // The two remaining edges, with the segments turned a quarter so that they run along z.
  for (int y = 0; y < column; ++y) {
    segment(map.OffsetToPos({0, y}, 1) - engine::Vec3(half.x, 0, 0), 90);
    segment(map.OffsetToPos({row - 1, y}, 1) + engine::Vec3(half.x, 0, 0), 90);
  }
}

}  // namespace CorvatApp::Harvest
