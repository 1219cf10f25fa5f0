#pragma once
// Owner of the three save slots and of the live settings and game records.
// One load, save, delete or summary scan runs at a time on the engine's
// worker; the busy flags are tested and set on the main thread, the worker
// touches only the file image and the JSON texts of its own operation, and
// its completion is posted back to the main thread, which changes the live
// records and publishes the result on the operation's stream.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/rx/subject.h"
#include "framework/save/save_records.h"
#include "framework/save/savefile_service.h"

namespace engine {
class ThreadPool;
}

namespace CorvatApp {

class PlayTimeClock;
class SaveFileSystem;

// What the manager knows of one slot.
struct SaveDataFileInfo {
  explicit SaveDataFileInfo(std::int32_t fileNo = 0) : FileNo(fileNo) {}

  std::int32_t FileNo;
  SummarySaveData Summary;
  bool Exists = false;
  bool Broken = false;

  bool Loadable() const { return Exists && !Broken; }
  void OnDeleted() {
    Exists = false;
    Broken = false;
    Summary.Reset();
  }
};

struct GameLoadResult {
  enum class LoadError : std::int32_t { NoneError = 0, FileNotFind = 1, FileBroken = 2, Other = 3 };

  bool success = true;
  std::string errorMessage;
  LoadError loadError = LoadError::NoneError;
  // The live records, set only after a successful load.
  const SystemSaveData* systemSaveData = nullptr;
  const GameSaveData* gameSaveData = nullptr;

  void Reset() {
    success = true;
    loadError = LoadError::NoneError;
    errorMessage.clear();
  }
};

struct GameSaveResult {
  bool success = true;
  std::int32_t fileNo = 0;
  std::string errorMessage;
};

struct GameDeleteResult {
  bool success = true;
  std::string errorMessage;
  std::int32_t fileNo = 0;
};

// The device access indicator's part in saving and loading.
class SaveAccessIndicator {
 public:
  virtual ~SaveAccessIndicator() = default;
  virtual void StartSaveDataLoadingAnimation() = 0;
  virtual void StopSaveDataLoadingAnimation() = 0;
  virtual void StartSaveDataSavingAnimation() = 0;
  virtual void StopSaveDataSavingAnimation() = 0;
};

struct SaveLoadManagerServices {
  engine::ThreadPool* worker = nullptr;    // required
  PlayTimeClock* playTimeClock = nullptr;  // required
  std::string saveFolder;                  // the slots' folder
  SaveFileSystem* fileSystem = nullptr;    // the real one when unset
  SaveAccessIndicator* accessIndicator = nullptr;
  // The current moment as a Windows file time; the system clock when unset.
  std::function<std::int64_t()> fileTimeNow;
};

class SaveLoadManagerModel {
 public:
  static constexpr int SaveFileCount = 3;
  static constexpr std::size_t SummaryReadSize = 1024;
  static constexpr std::size_t WorkBufferSize = 32768;

  explicit SaveLoadManagerModel(SaveLoadManagerServices services);
  // Waits for a running file operation, so that leaving never cuts a write.
  ~SaveLoadManagerModel();
  SaveLoadManagerModel(const SaveLoadManagerModel&) = delete;
  SaveLoadManagerModel& operator=(const SaveLoadManagerModel&) = delete;

  static std::string GetSaveFileName(int fileNumber);
  std::string SaveFileName() const { return GetSaveFileName(saveFileNumber_); }

  // The slot of the next load, save or delete. Saving is refused until a slot
  // has been chosen, so that no road can overwrite slot 0 by default.
  std::int32_t SaveFileNumber() const { return saveFileNumber_; }
  void SetSaveFileNumber(std::int32_t fileNumber);
  bool IsSaveFileNumberSet() const { return saveFileNumberSet_; }

  bool Loading() const { return loading_; }
  bool Saving() const { return saving_; }
  bool LoadingSummaries() const { return loadingSummaries_; }
  bool Deleting() const { return deleting_; }
  bool Busying() const { return loading_ || saving_ || loadingSummaries_ || deleting_; }

  // Setting it marks a change; a save clears it only when it succeeded and
  // nothing was marked while it ran.
  bool IsDirtySystemSaveData() const { return dirty_; }
  void SetIsDirtySystemSaveData(bool dirty);

  std::array<SaveDataFileInfo, SaveFileCount>& FileInfos() { return fileInfos_; }
  const std::array<SaveDataFileInfo, SaveFileCount>& FileInfos() const { return fileInfos_; }
  SystemSaveData& LiveSystemSaveData() { return systemSaveData_; }
  GameSaveData& LiveGameSaveData() { return gameSaveData_; }
  const SavefileService& FileService() const { return files_; }

  engine::rx::Observable<SaveDataFileInfo> SummaryLoadSubject() const { return summaryLoad_.AsObservable(); }
  engine::rx::Observable<std::int32_t> SummaryLoadFinishedSubject() const {
    return summaryLoadFinished_.AsObservable();
  }
  engine::rx::Observable<GameLoadResult> GameLoadSubject() const { return gameLoad_.AsObservable(); }
  engine::rx::Observable<GameSaveResult> GameSaveSubject() const { return gameSave_.AsObservable(); }
  engine::rx::Observable<GameDeleteResult> GameDeleteSubject() const { return gameDelete_.AsObservable(); }

  // Each returns whether it started; all refuse while busy.
  bool LoadSummaries();
  bool Load();
  bool Save(bool isCheckDirtySystemSaveData);
  bool Delete();
  // Fresh records, marked dirty, and a restarted play-time clock; no save.
  void NewGame();
  void ApplyData();
  // Background time is not play time.
  void OnApplicationPause(bool paused);

  // Blocks until the running operation's file work has ended (its result is
  // still delivered on the main thread as usual).
  void WaitForFileWork();

 private:
  struct Shared;
  void RunOnWorker(std::function<void(Shared&)> work, std::function<void(SaveLoadManagerModel&)> done);

  SaveLoadManagerServices services_;
  SavefileService files_;
  std::shared_ptr<Shared> shared_;
  std::array<SaveDataFileInfo, SaveFileCount> fileInfos_{SaveDataFileInfo(0), SaveDataFileInfo(1), SaveDataFileInfo(2)};
  std::int32_t saveFileNumber_ = 0;
  bool saveFileNumberSet_ = false;
  bool loading_ = false;
  bool saving_ = false;
  bool loadingSummaries_ = false;
  bool deleting_ = false;
  bool dirty_ = false;
  std::uint64_t dirtyGeneration_ = 0;
  SystemSaveData systemSaveData_;
  GameSaveData gameSaveData_;
  engine::rx::Subject<SaveDataFileInfo> summaryLoad_;
  engine::rx::Subject<std::int32_t> summaryLoadFinished_;
  engine::rx::Subject<GameLoadResult> gameLoad_;
  engine::rx::Subject<GameSaveResult> gameSave_;
  engine::rx::Subject<GameDeleteResult> gameDelete_;
};

}  // namespace CorvatApp
