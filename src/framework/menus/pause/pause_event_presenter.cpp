/*
 * Polls the stage's state on each update and writes the answer of IsAcceptPause to the pause
 * button's interactable flag, from Initialize until the component is destroyed.
 */
#include "framework/menus/pause/pause_event_presenter.h"

#include "engine/rx/frame.h"
#include "framework/menu/message_dialog.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/game_data.h"

namespace CorvatApp {

bool PauseEventPresenter::IsAcceptPause(const engine::SceneObject& self, const Harvest::GameData& gameData) {
  if (!SceneSequencer::IsBelongActiveScene(self)) return false;
  if (MessageDialogManager* dialogs = MessageDialogManager::Instance(); dialogs && dialogs->IsExistDialog()) {
    return false;
  }
  if (gameData.Mode().Value() != Harvest::GameMode::Playing) return false;
  // Strictly more than the threshold: with exactly that much time left the button is already off.
  return gameData.GameLeftTime().Value() > PauseAcceptThreshold;
}

void PauseEventPresenter::Initialize(const Harvest::GameData& gameData) {
  // Drops an earlier subscription, so that a second call does not leave two of them writing the
  // button.
  disposables.Clear();
  // The lambda keeps this address and reads the mode and the time afresh on each update.
  const Harvest::GameData* data = &gameData;
  engine::rx::EveryUpdate().Subscribe(disposables, [this, data] {
    if (MenuItemSingleButton* button = pauseButton.Get()) button->interactable = IsAcceptPause(Object(), *data);
  });
}

void PauseEventPresenter::Describe(engine::Describer<PauseEventPresenter>& d) {
  d.Field("pauseButton", &PauseEventPresenter::pauseButton);
}

}  // namespace CorvatApp
