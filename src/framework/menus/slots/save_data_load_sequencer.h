#pragma once
// The slot screen's controller: it scans the three slots, then turns the
// player's choices into the save manager's operations and their results into
// dialogs and scene changes. A file goes to the world map, an empty slot
// starts a new game that is saved at once and goes to the opening, and a
// damaged file may be deleted. The screen's input stays off from each request
// until its answer, so only one file operation is ever asked for at a time.

#include <cstdint>
#include <functional>

#include "engine/rx/disposable.h"
#include "framework/menus/slots/save_data_select_view.h"
#include "framework/save/save_load_manager.h"
#include "framework/scene_sequencer.h"

namespace CorvatApp {

class SaveDataLoadSequencer : public engine::Component {
 public:
  static constexpr const char* TextID_MessageYesNoDialog_BrokenDataDelete = "MessageYesNoDialog_BrokenDataDelete";
  static constexpr const char* TextID_MessageYesNoDialog_DataDelete = "MessageYesNoDialog_DataDelete";
  static constexpr const char* TextID_MessageDialog_LoadError = "MessageDialog_LoadError";
  static constexpr const char* TextId_MessageDialog_SaveError = "MessageDialog_SaveError";
  static constexpr const char* TextID_MessageDialog_DeleteError = "MessageDialog_DeleteError";

  engine::Ref<SimpleSceneLoader> openingSceneLoader;
  engine::Ref<SimpleSceneLoader> mapSceneLoader;
  engine::Ref<SaveDataSelectView> saveDataSelectView;

  // A new game in memory, saved at once to the chosen slot.
  void StartSave();
  // Asks whether to delete the slot that failed to load.
  void DeleteBrokenFile();
  // The slot that the scan found with the newest save.
  int FirstSelectFileNo() const { return firstSelectFileNo; }

  void OnStart() override;
  static void Describe(engine::Describer<SaveDataLoadSequencer>& d);

 private:
  void OnSummary(const SaveDataFileInfo& info);
  void OnSummaryFinished();
  void OnSelect(int fileNo);
  void OnDeleteRequest(int fileNo);
  void OnLoaded(const GameLoadResult& result);
  void OnSaved(const GameSaveResult& result);
  void OnDeleted(const GameDeleteResult& result);
  void StartDelete();
  // Closes the screen, then applies the settings and changes to that scene list.
  void CloseAndLoad(SimpleSceneLoader* loader, bool applyAfterClose);
  // Shows an OK notice or a yes/no question and passes on its answer.
  void ShowDialog(bool isYesNo, const char* textId, std::function<void(bool)> then);
  void SetInput(bool on);
  static void ApplySetting();

  engine::Ref<SaveLoadManager> saveLoadManager;
  std::int64_t date = 0;
  int firstSelectFileNo = 0;
  engine::rx::Disposables disposables{this};
};

}  // namespace CorvatApp
