#pragma once
// The save manager of the persistent scene: the slot logic of
// SaveLoadManagerModel, run on the engine's worker, with the elapsed-time
// manager as its play-time clock and the device access view as its
// indicator. GlobalGameData, on the same object, is how the rest of the game
// reaches it.

#include <memory>

#include "engine/content/describe.h"
#include "framework/save/cryptography.h"
#include "framework/save/save_load_manager_model.h"
#include "framework/save/save_settings.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class SaveLoadManager : public SingletonComponent<SaveLoadManager> {
 public:
  static constexpr int SaveFileCount = SaveLoadManagerModel::SaveFileCount;

  const SaveSettings* saveSettings = nullptr;

  SaveLoadManager();
  ~SaveLoadManager() override;

  static std::string GetSaveFileName(int fileNumber) { return SaveLoadManagerModel::GetSaveFileName(fileNumber); }
  std::string SaveFileName() const { return GetSaveFileName(SaveFileNumber()); }

  std::int32_t SaveFileNumber() const { return model_ ? model_->SaveFileNumber() : 0; }
  void SetSaveFileNumber(std::int32_t n);
  bool IsSaveFileNumberSet() const { return model_ && model_->IsSaveFileNumberSet(); }

  bool Loading() const { return model_ && model_->Loading(); }
  bool Saving() const { return model_ && model_->Saving(); }
  bool LoadingSummaries() const { return model_ && model_->LoadingSummaries(); }
  bool Deleting() const { return model_ && model_->Deleting(); }
  bool Busying() const { return model_ && model_->Busying(); }
  bool IsDirtySystemSaveData() const { return model_ && model_->IsDirtySystemSaveData(); }
  void SetIsDirtySystemSaveData(bool dirty);

  // Without a save folder there is nothing to operate on: every operation
  // refuses and the records stay the defaults.
  bool LoadSummaries() { return HasFolder() && model_->LoadSummaries(); }
  bool Load() { return HasFolder() && model_->Load(); }
  bool Save(bool isCheckDirtySystemSaveData) { return HasFolder() && model_->Save(isCheckDirtySystemSaveData); }
  bool Delete() { return HasFolder() && model_->Delete(); }
  bool HasFolder() const { return model_ && hasFolder_; }
  void NewGame();
  void ApplyData();

  SystemSaveData& LiveSystemSaveData() { return Model().LiveSystemSaveData(); }
  GameSaveData& LiveGameSaveData() { return Model().LiveGameSaveData(); }
  std::array<SaveDataFileInfo, SaveFileCount>& FileInfos() { return Model().FileInfos(); }

  engine::rx::Observable<SaveDataFileInfo> SummaryLoadSubject() const { return Model().SummaryLoadSubject(); }
  engine::rx::Observable<std::int32_t> SummaryLoadFinishedSubject() const {
    return Model().SummaryLoadFinishedSubject();
  }
  engine::rx::Observable<GameLoadResult> GameLoadSubject() const { return Model().GameLoadSubject(); }
  engine::rx::Observable<GameSaveResult> GameSaveSubject() const { return Model().GameSaveSubject(); }
  engine::rx::Observable<GameDeleteResult> GameDeleteSubject() const { return Model().GameDeleteSubject(); }

  // The text encryption with the authored key.
  const Cryptography& Crypto();

  void OnCreate() override;
  void OnDestroy() override;
  static void Describe(engine::Describer<SaveLoadManager>& d);

 private:
  class Services;
  SaveLoadManagerModel& Model() const;
  std::unique_ptr<Services> services_;
  std::unique_ptr<SaveLoadManagerModel> model_;
  bool hasFolder_ = false;
  std::unique_ptr<Cryptography> crypto_;
};

// The way in to the save manager from anywhere in the game.
class GlobalGameData : public SingletonComponent<GlobalGameData> {
 public:
  // The save manager on the same object, or the registered one; null when
  // there is none.
  ::CorvatApp::SaveLoadManager* SaveLoadManager();

  static void Describe(engine::Describer<GlobalGameData>&) {}

 private:
  engine::Ref<::CorvatApp::SaveLoadManager> manager_;
};

}  // namespace CorvatApp
