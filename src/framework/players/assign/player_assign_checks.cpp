#include "framework/players/assign/player_assign_checks.h"

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/menu/message_dialog.h"
#include "framework/players/assign/player_assigner.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"
#include "framework/stage/game_data_presenter.h"

namespace CorvatApp::Harvest {

void PlayerConsistencyCheck::OnStart() {
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] { Check(); });
  if (PlayerAssigner* assigner = PlayerAssigner::Instance()) {
    assigner->SetIsAutoReAssign(true);
    assigner->isPlayerConsistencyChecking = true;
  }
}

void PlayerConsistencyCheck::OnDestroy() {
  // Counting stops with the stage; the setter is not used, so the counts stay.
  if (PlayerAssigner* assigner = PlayerAssigner::IsNullInstance() ? nullptr : PlayerAssigner::Instance()) {
    assigner->isAutoReAssign = false;
    assigner->isPlayerConsistencyChecking = false;
  }
}

void PlayerConsistencyCheck::Check() {
  if (isShowing) return;
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  if (!assigner || !assigner->IsDisconnected()) {
    isDialogRefused = false;
    return;
  }
  if (isDialogRefused) return;
  GameDataPresenter* presenter = gameDataPresenter.Get();
  GameData* game = presenter ? presenter->GameData() : nullptr;
  if (!game || game->Mode().Value() >= GameMode::Finish) return;
  // The development stage list plays without the dialog.
  if (engine::Engine::Get().IsDevelopment()) {
    if (DebugGameData* debug = DebugGameData::Instance(); debug && debug->IsUseStageSelectView()) return;
  }
  MessageDialogManager* dialogs = MessageDialogManager::Instance();
  MessageDialogView* view = dialogs ? dialogs->CreateMessageDialog() : nullptr;
  if (!view) {
    // Logged by the manager; asked again only after the controller is back.
    isDialogRefused = true;
    return;
  }
  isShowing = true;
  view->ReplaceTextId(DisconnectDialogTextId);
  view->Pause();
  view->OnClosedAsObservable().Subscribe(dialog, [this](bool) {
    dialog.Clear();
    isShowing = false;
  });
}

void PlayerConsistencyCheck::Describe(engine::Describer<PlayerConsistencyCheck>& d) {
  d.Field("gameDataPresenter", &PlayerConsistencyCheck::gameDataPresenter).Required();
}

void AnyPlayerAssignChecker::OnUpdate() {
  PlayerAssigner* assigner = PlayerAssigner::Instance();
  if (!assigner || assigner->AssignedPlayerCount() == 0) return;
  // Asked again each frame until the scene is gone, but never while a load
  // runs: the sequencer would refuse and log the refusal.
  SceneSequencer* sequencer = SceneSequencer::Instance();
  if (!sequencer || sequencer->IsLoading()) return;
  if (engine::Scene* scene = Object().GetScene()) SceneSequencer::RemoveScene(scene->Name());
}

}  // namespace CorvatApp::Harvest
