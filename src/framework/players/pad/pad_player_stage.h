#pragma once
// The development scene that plays a real stage with pad and keyboard
// characters. Loaded before the stage's own scenes, it puts its stage into
// the stage holder and joins the connected players (every input player with
// a pad, then the two keyboard halves while there is room); once the stage
// has initialised it puts one character per joined player at the stage's
// start positions, fences the field in and sets the characters up again at
// every retry. It leaves the stage-select switch off, so a pad pulled out
// brings up the pausing dialog as in the game, and it saves nothing: no
// save slot is chosen when the game starts from the development menu.
// While the characters play, the input players' menu maps are off, so that a
// stick or the keys walking a character do not move the screen's focus onto
// the stage's buttons; the pause menu and the dialogs have them back.

#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/area/field_player_location.h"
#include "framework/presentation/prefab.h"

namespace CorvatApp::Harvest {

class GamePresenter;
class Player;
class StageData;
class StageMapInfo;

class PadPlayerStage : public engine::Component {
 public:
  const StageData* stage = nullptr;
  // The stage's number as the stage list counts it.
  int stageIndex = 1;
  std::string stageFieldTextId = "WorldMap_Stage";
  std::string stageIndexText = "1-1";
  Prefab playerPrefab;
  // One segment a cell, laid round the field.
  Prefab fencePrefab;
  // Where the on-screen joystick and buttons are placed; they feed the first
  // input player's custom controller.
  engine::Ref<engine::SceneObject> onScreenControls;

  // The input players that join: those with a pad, in order, then the two
  // keyboard halves while fewer than four have joined. With on-screen
  // controls and no pad, the first input player joins first, for them.
  static std::vector<int> JoiningPlayers(bool hasOnScreenControls);
  bool HasOnScreenControls() const;
  // The default start points of each player count, for a stage whose data
  // lists no start map.
  engine::Ref<FieldPlayerLocationHolder> locationHolder;

  // The world start of each of `count` players, in the middle of the cells
  // the stage's start map marks; at `defaults`' points when the stage lists
  // none.
  static std::vector<engine::Vec3> StartPositions(const StageData& stage, int count,
                                                  const FieldPlayerLocationHolder* defaults = nullptr);

  const std::vector<engine::Ref<Player>>& Players() const { return players; }
  bool IsSpawned() const { return spawned; }
  // The menu maps are held off: the count-down or play is on, the stage's
  // own scene is in front (no pause menu over it) and no dialog is open.
  bool IsMenuInputHeld() const { return menuHeld; }

  void OnStart() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<PadPlayerStage>& d);

 private:
  void Join();
  void TrySpawn();
  void Spawn(GamePresenter& presenter);
  void SetUpPlayers();
  void BuildFences(const StageMapInfo& map, engine::SceneObject& parent);
  void UpdateMenuInput();
  void ReleaseMenuInput();

  std::vector<engine::Ref<Player>> players;
  engine::Ref<GamePresenter> presenter;
  bool spawned = false;
  bool menuHeld = false;
  // The input players whose menu maps were switched off here.
  std::vector<int> menuHeldPlayers;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp::Harvest
