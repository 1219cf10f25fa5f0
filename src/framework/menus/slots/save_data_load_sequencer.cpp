/*
 * Works as a chain of callbacks: a slot event from the view starts an operation on the save
 * manager, the manager's result comes back through a subject, and its handler either turns input
 * on again or closes the view and loads scenes. An operation the manager refuses to start is
 * turned into a failed result and given to the same handler, so both kinds of failure take one
 * path. The slot in use is the manager's save file number, which has to be set before a load, save
 * or deletion.
 */
#include "framework/menus/slots/save_data_load_sequencer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/menu/message_dialog.h"
#include "framework/save/system_data_repository.h"

namespace CorvatApp {

void SaveDataLoadSequencer::OnStart() {
  GlobalGameData* global = GlobalGameData::Instance();
  saveLoadManager = global ? global->SaveLoadManager() : nullptr;
  SetInput(false);
  // These are the starting values of the search for the newest save; if no slot qualifies, slot 0
  // gets selected.
  date = 0;
  firstSelectFileNo = 0;
  SaveLoadManager* manager = saveLoadManager.Get();
  if (!manager) {
    engine::Log::Error("SaveDataLoadSequencer: there is no save manager");
    return;
  }
  // Both subscriptions come before LoadSummaries, so results published during that call are not
  // missed.
  manager->SummaryLoadSubject().Subscribe(disposables, [this](const SaveDataFileInfo& info) { OnSummary(info); });
  manager->SummaryLoadFinishedSubject().Subscribe(disposables, [this](std::int32_t) { OnSummaryFinished(); });
  // A scan that cannot start shows what the manager already knows rather than
  // leaving the screen closed for good.
  if (!manager->LoadSummaries()) {
    for (const SaveDataFileInfo& info : manager->FileInfos())
      OnSummary(info);
    OnSummaryFinished();
  }
  if (SaveDataSelectView* view = saveDataSelectView.Get()) {
    view->OnSaveFileSelectSubject().Subscribe(disposables, [this](int n) { OnSelect(n); });
    view->OnSaveFileDeleteSubject().Subscribe(disposables, [this](int n) { OnDeleteRequest(n); });
  }
  manager->GameLoadSubject().Subscribe(disposables, [this](const GameLoadResult& r) { OnLoaded(r); });
  manager->GameSaveSubject().Subscribe(disposables, [this](const GameSaveResult& r) { OnSaved(r); });
  manager->GameDeleteSubject().Subscribe(disposables, [this](const GameDeleteResult& r) { OnDeleted(r); });
}

void SaveDataLoadSequencer::SetInput(bool on) {
  SaveDataSelectView* view = saveDataSelectView.Get();
  if (!view) return;
  view->SetIsEnableInput(on);
  // Selection is restored only on the way back on, so callers that reopen the screen need no
  // second call.
  if (on) view->RestoreSelection();
}

void SaveDataLoadSequencer::ApplySetting() {
  if (SystemDataRepository* settings = SystemDataRepository::Instance()) settings->ApplySetting();
}

void SaveDataLoadSequencer::OnSummary(const SaveDataFileInfo& info) {
  if (SaveDataSelectView* view = saveDataSelectView.Get()) view->SetFileInfo(info);
  // Slots come in order, so of two equal dates the later slot wins.
  if (info.Exists && !info.Broken && info.Summary.dateTime >= date) {
    // With dates 50, 80 and 80 in slots 0 to 2, slot 1 replaces slot 0 and slot 2 then replaces
    // slot 1, because 80 >= 80.
    date = info.Summary.dateTime;
    firstSelectFileNo = info.FileNo;
  }
}

void SaveDataLoadSequencer::OnSummaryFinished() {
  SaveDataSelectView* view = saveDataSelectView.Get();
  if (!view) return;
  view->SetSlotsReady();
  view->Select(firstSelectFileNo);
}

void SaveDataLoadSequencer::OnSelect(int fileNo) {
  SaveLoadManager* manager = saveLoadManager.Get();
  if (!manager || fileNo < 0 || fileNo >= SaveLoadManager::SaveFileCount) return;
  SetInput(false);
  // Load and Save take no slot argument, so the number must be set first. A damaged file that
  // exists also goes to Load; its failure is what leads to the offer to delete it.
  manager->SetSaveFileNumber(fileNo);
  if (manager->FileInfos()[static_cast<std::size_t>(fileNo)].Exists) {
    if (!manager->Load()) {
      GameLoadResult refused;
      refused.success = false;
      // Other keeps OnLoaded from offering a deletion, which it does for FileBroken alone.
      refused.loadError = GameLoadResult::LoadError::Other;
      refused.errorMessage = "the save manager refused the load";
      OnLoaded(refused);
    }
  } else {
    StartSave();
  }
}

void SaveDataLoadSequencer::StartSave() {
  SaveLoadManager* manager = saveLoadManager.Get();
  if (!manager) return;
  // The new game has to be in memory before Save is asked to write it.
  manager->NewGame();
  if (!manager->Save(false)) {
    GameSaveResult refused;
    refused.success = false;
    refused.fileNo = manager->SaveFileNumber();
    refused.errorMessage = "the save manager refused the save";
    OnSaved(refused);
  }
}

void SaveDataLoadSequencer::OnDeleteRequest(int fileNo) {
  SaveLoadManager* manager = saveLoadManager.Get();
  if (!manager || fileNo < 0 || fileNo >= SaveLoadManager::SaveFileCount) return;
  // An empty slot is left alone before input is turned off, so the screen stays usable.
  if (!manager->FileInfos()[static_cast<std::size_t>(fileNo)].Exists) return;
  SetInput(false);
  ShowDialog(true, TextID_MessageYesNoDialog_DataDelete, [this, fileNo](bool yes) {
    if (!yes) {
      SetInput(true);
      return;
    }
    // The number changes only after a yes, and StartDelete relies on it, since it receives no slot
    // itself.
    if (SaveLoadManager* m = saveLoadManager.Get()) m->SetSaveFileNumber(fileNo);
    StartDelete();
  });
}

void SaveDataLoadSequencer::StartDelete() {
  SaveLoadManager* manager = saveLoadManager.Get();
  if (!manager) return;
  if (!manager->Delete()) {
    GameDeleteResult refused;
    refused.success = false;
    refused.fileNo = manager->SaveFileNumber();
    refused.errorMessage = "the save manager refused the deletion";
    OnDeleted(refused);
  }
}

// Deletes the slot whose number OnSelect set for the failed load, so it has to follow that load
// with no other selection in between.
void SaveDataLoadSequencer::DeleteBrokenFile() {
  ShowDialog(true, TextID_MessageYesNoDialog_BrokenDataDelete, [this](bool yes) {
    if (yes) {
      StartDelete();
    } else {
      SetInput(true);
    }
  });
}

void SaveDataLoadSequencer::OnLoaded(const GameLoadResult& result) {
  if (result.success) {
    CloseAndLoad(mapSceneLoader.Get(), true);
    return;
  }
  if (engine::Engine::Get().IsDevelopment()) engine::Log::Warning("ロードに失敗 {}", result.errorMessage);
  // The result is a reference the later dialog answer cannot count on, so the one fact needed is
  // copied into a flag.
  const bool broken = result.loadError == GameLoadResult::LoadError::FileBroken;
  ShowDialog(false, TextID_MessageDialog_LoadError, [this, broken](bool) {
    if (broken) {
      DeleteBrokenFile();
    } else {
      SetInput(true);
    }
  });
}

void SaveDataLoadSequencer::OnSaved(const GameSaveResult& result) {
  if (result.success) {
    // Settings are applied here, before the close, and false keeps CloseAndLoad from applying them
    // again. The load path passes true and leaves it until after the close.
    ApplySetting();
    CloseAndLoad(openingSceneLoader.Get(), false);
    return;
  }
  // The new game goes on from memory; a later save tries the slot again.
  ShowDialog(false, TextId_MessageDialog_SaveError, [this](bool) {
    ApplySetting();
    CloseAndLoad(openingSceneLoader.Get(), false);
  });
}

void SaveDataLoadSequencer::OnDeleted(const GameDeleteResult& result) {
  if (result.success) {
    SetInput(true);
    SaveLoadManager* manager = saveLoadManager.Get();
    SaveDataSelectView* view = saveDataSelectView.Get();
    // The slot number indexes FileInfos, so a result outside 0 to SaveFileCount - 1 redraws
    // nothing.
    if (manager && view && result.fileNo >= 0 && result.fileNo < SaveLoadManager::SaveFileCount) {
      view->SetFileInfo(manager->FileInfos()[static_cast<std::size_t>(result.fileNo)]);
    }
    return;
  }
  ShowDialog(false, TextID_MessageDialog_DeleteError, [this](bool) { SetInput(true); });
}

void SaveDataLoadSequencer::CloseAndLoad(SimpleSceneLoader* loader, bool applyAfterClose) {
  SaveDataSelectView* view = saveDataSelectView.Get();
  // The callback may run after this call has returned, so it holds a Ref and checks it again
  // instead of keeping the raw pointer.
  engine::Ref<SimpleSceneLoader> target = loader;
  auto go = [target, applyAfterClose] {
    if (applyAfterClose) ApplySetting();
    if (SimpleSceneLoader* l = target.Get()) l->LoadSceneList();
  };
  if (!view) {
    go();
    return;
  }
  // Subscribing before Close catches a view that reports closed at once, and First lets the scene
  // change run a single time.
  view->OnClosedAsObservable().First().Subscribe(disposables, [go](int) { go(); });
  view->Close();
}

void SaveDataLoadSequencer::ShowDialog(bool isYesNo, const char* textId, std::function<void(bool)> then) {
  MessageDialogManager* dialogs = MessageDialogManager::Instance();
  MessageDialogView* dialog = nullptr;
  if (dialogs) dialog = isYesNo ? dialogs->CreateMessageYesNoDialog() : dialogs->CreateMessageDialog();
  if (!dialog) {
    // Nobody can answer: a notice goes on as read, a question as declined.
    if (!dialogs) engine::Log::Error("SaveDataLoadSequencer: there is no dialog manager for '{}'", textId);
    // The answer is given before ShowDialog returns. For a damaged file with no dialogs, the load
    // notice answers true, DeleteBrokenFile then asks and gets false, and input comes back with
    // nothing deleted.
    then(!isYesNo);
    return;
  }
  dialog->ReplaceTextId(textId);
  // First passes on one answer per dialog.
  dialog->OnClosedAsObservable().First().Subscribe(disposables, std::move(then));
}

void SaveDataLoadSequencer::Describe(engine::Describer<SaveDataLoadSequencer>& d) {
  d.Field("openingSceneLoader", &SaveDataLoadSequencer::openingSceneLoader).Required();
  d.Field("mapSceneLoader", &SaveDataLoadSequencer::mapSceneLoader).Required();
  d.Field("saveDataSelectView", &SaveDataLoadSequencer::saveDataSelectView).Required();
}

}  // namespace CorvatApp
