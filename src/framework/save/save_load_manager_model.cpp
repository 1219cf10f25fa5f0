/*
 * Runs the load, save, delete and summary operations for the save slots, one at a time. Each one
 * sets its busy flag on the main thread, copies what the job needs, and hands file work to the
 * worker through RunOnWorker. A completion then updates the live records or slot infos, clears the
 * flag and notifies subscribers. The worker touches only its job object, a copy of the file
 * service and the shared buffer, never the model itself. A true return therefore means the request
 * was accepted; success or failure arrives through the subjects.
 */
#include "framework/save/save_load_manager_model.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "framework/save/play_time_clock.h"
#include "framework/save/save_file_system.h"
#include "framework/save/save_load_detail.h"
#include "framework/save/savedata_utility.h"

namespace CorvatApp {

using engine::Log;

// What the worker and the posted completions share. The completion finds the
// manager through `owner`, which the manager clears when it goes, so a result
// that arrives later is dropped instead of touching freed memory.
struct SaveLoadManagerModel::Shared {
  SaveLoadManagerModel* owner = nullptr;  // main thread only
  std::mutex mutex;
  std::condition_variable idle;
  bool working = false;
  // Filled by summary loads and saves without taking the mutex. That holds because an operation
  // refuses to start while another is busy, so two jobs never use it together.
  std::array<std::uint8_t, WorkBufferSize> buffer{};
};

namespace {
// File time counts steps of 100 nanoseconds, ten to a microsecond: 1.5 seconds after the Unix
// epoch is 1,500,000 microseconds, or 15,000,000 steps on top of the epoch's own file time.
std::int64_t SystemFileTimeNow() {
  using namespace std::chrono;
  const auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  return UnixSecondsToFileTime(0) + since * 10;
}
}  // namespace

SaveLoadManagerModel::SaveLoadManagerModel(SaveLoadManagerServices services)
    : services_(std::move(services)),
      files_(services_.fileSystem ? *services_.fileSystem : SaveFileSystem::Default()),
      shared_(std::make_shared<Shared>()) {
  if (!services_.worker || !services_.playTimeClock)
    throw std::invalid_argument("SaveLoadManagerModel needs a worker and a play-time clock");
  if (!services_.fileTimeNow) services_.fileTimeNow = SystemFileTimeNow;
  files_.Initialize(services_.saveFolder);
  shared_->owner = this;
}

SaveLoadManagerModel::~SaveLoadManagerModel() {
  // Cleared before waiting, so a completion that runs after this point finds no owner and does
  // nothing. The wait covers the worker's part only, which lets a started write finish.
  shared_->owner = nullptr;
  WaitForFileWork();
}

std::string SaveLoadManagerModel::GetSaveFileName(int fileNumber) {
  // Pads to two digits, so slot 3 is "save03.dat".
  return fmt::format("save{:02}.dat", fileNumber);
}

void SaveLoadManagerModel::SetSaveFileNumber(std::int32_t fileNumber) {
  // A number out of range changes nothing: the earlier slot, and whether one was chosen at all,
  // stay as they were.
  if (fileNumber < 0 || fileNumber >= SaveFileCount) {
    Log::Error("SaveFileNumber {} is not a slot", fileNumber);
    return;
  }
  saveFileNumber_ = fileNumber;
  saveFileNumberSet_ = true;
}

void SaveLoadManagerModel::SetIsDirtySystemSaveData(bool dirty) {
  dirty_ = dirty;
  // Counts marks rather than changes of state, so marking again while already dirty still shows a
  // running save that something is newer than its data.
  if (dirty) dirtyGeneration_++;
}

void SaveLoadManagerModel::WaitForFileWork() {
  std::unique_lock lock(shared_->mutex);
  shared_->idle.wait(lock, [&] { return !shared_->working; });
}

// Runs work on the worker and then done with the model, if that still exists. Both lambdas hold
// the shared block by shared_ptr, so it outlives the model when needed. An exception from work is
// logged and done still runs, so a job that must report failure has to record it itself.
void SaveLoadManagerModel::RunOnWorker(std::function<void(Shared&)> work,
                                       std::function<void(SaveLoadManagerModel&)> done) {
  {
    std::lock_guard lock(shared_->mutex);
    // Set before the job is queued; if the worker set it, a wait right after this call could
    // return before the job had begun.
    shared_->working = true;
  }
  auto shared = shared_;
  services_.worker->Run(
      [shared, work = std::move(work)] {
        try {
          work(*shared);
        } catch (const std::exception& e) {
          Log::Error("{}", e.what());
        }
        {
          std::lock_guard lock(shared->mutex);
          shared->working = false;
        }
        shared->idle.notify_all();
      },
      [shared, done = std::move(done)] {
        if (shared->owner) done(*shared->owner);
      });
}

// Examines every slot in one job, with a try block per slot so that one bad file does not hide the
// others. Parsing into the slot infos is left to the completion, because those belong to the main
// thread.
bool SaveLoadManagerModel::LoadSummaries() {
  if (Busying()) return false;
  loadingSummaries_ = true;
  Log::Info("LoadSummaries");

  struct Found {
    bool exists = false;
    std::string text;
  };
  auto found = std::make_shared<std::array<Found, SaveFileCount>>();
  const SavefileService files = files_;
  RunOnWorker(
      [found, files](Shared& shared) {
        for (int n = 0; n < SaveFileCount; ++n) {
          Found& f = (*found)[static_cast<std::size_t>(n)];
          const std::string name = GetSaveFileName(n);
          try {
            if (files.Exists(name)) {
              Log::Info("Find {}", name);
              // Set before reading, so a file that cannot be read is still reported as existing,
              // and broken.
              f.exists = true;
              // The front of the file is enough, as the summary chunk comes first.
              const std::size_t got = files.Read(shared.buffer, name, SummaryReadSize);
              f.text = SaveLoadDetail::BinaryToSummaryJson(std::span<const std::uint8_t>(shared.buffer).first(got));
            } else {
              Log::Info("Not Find {}", name);
            }
          } catch (const std::exception& e) {
            Log::Error("{}", e.what());
            f.text.clear();
          }
        }
      },
      [found](SaveLoadManagerModel& self) {
        for (int n = 0; n < SaveFileCount; ++n) {
          const Found& f = (*found)[static_cast<std::size_t>(n)];
          SaveDataFileInfo& info = self.fileInfos_[static_cast<std::size_t>(n)];
          info.Exists = f.exists;
          // An empty slot is marked broken as well, so Exists has to be checked first to tell it
          // from a damaged file. Its old Summary is left in place.
          if (f.text.empty() || !f.exists) {
            info.Broken = true;
          } else {
            try {
              SavedataUtility::FromJsonOverwrite(f.text, info.Summary);
              info.Broken = false;
            } catch (const std::exception& e) {
              info.Broken = true;
              Log::Error("{}", e.what());
            }
          }
          self.summaryLoad_.OnNext(info);
        }
        // Cleared only after the notifications for single slots, so an operation started from one
        // of those is refused, while one started from the finished event can run.
        self.loadingSummaries_ = false;
        self.summaryLoadFinished_.OnNext(0);
        Log::Info("Summary Finished");
      });
  return true;
}

// Reads and unpacks the whole file on the worker. A missing file and an unreadable one get
// different error codes, and both still reach the completion, which ends the animation and
// notifies subscribers.
bool SaveLoadManagerModel::Load() {
  if (Busying()) return false;
  loading_ = true;
  if (services_.accessIndicator) services_.accessIndicator->StartSaveDataLoadingAnimation();

  struct Job {
    GameLoadResult result;
    JsonSaveData texts;
  };
  auto job = std::make_shared<Job>();
  const SavefileService files = files_;
  const std::string name = SaveFileName();
  RunOnWorker(
      [job, files, name](Shared&) {
        Bytes image;
        try {
          image = files.Read(name);
        } catch (const SaveFileNotFoundError& e) {
          Log::Error("{}", e.what());
          job->result.loadError = GameLoadResult::LoadError::FileNotFind;
          job->result.success = false;
          return;
        } catch (const std::exception& e) {
          Log::Error("{}", e.what());
          job->result.loadError = GameLoadResult::LoadError::FileBroken;
          job->result.success = false;
          return;
        }
        job->texts = SaveLoadDetail::BinaryToLoadDataJson(image, job->result);
      },
      [job](SaveLoadManagerModel& self) {
        GameLoadResult& result = job->result;
        // Done here rather than on the worker, because it replaces the live records that the main
        // thread uses.
        SaveLoadDetail::LoadFromJson(result, job->texts, self.systemSaveData_, self.gameSaveData_);
        Log::Info("Load Finished");
        if (self.services_.accessIndicator) self.services_.accessIndicator->StopSaveDataLoadingAnimation();
        // Cleared before subscribers are told, so they can start the next operation from the
        // callback.
        self.loading_ = false;
        self.gameLoad_.OnNext(result);
        self.services_.playTimeClock->ResetStartTime();
      });
  return true;
}

// With the dirty check on and nothing marked, it returns true without writing or notifying, even
// if no slot has been chosen. Otherwise the records become text here, on the main thread, so play
// may go on changing them while the worker encrypts and writes.
bool SaveLoadManagerModel::Save(bool isCheckDirtySystemSaveData) {
  if (Busying()) return false;
  if (isCheckDirtySystemSaveData && !dirty_) return true;
  if (!saveFileNumberSet_) {
    Log::Warning("Save refused: no save slot has been chosen");
    return false;
  }
  saving_ = true;
  // Brings the records up to date first, since both the summary and the texts below are made from
  // them.
  ApplyData();
  if (services_.accessIndicator) services_.accessIndicator->StartSaveDataSavingAnimation();

  SummarySaveData summary;
  summary.ApplyData(gameSaveData_, systemSaveData_, services_.fileTimeNow());

  struct Job {
    JsonSaveData texts;
    SummarySaveData summary;
    GameSaveResult result;
    std::uint64_t dirtyGeneration = 0;
  };
  auto job = std::make_shared<Job>();
  job->texts.summaryJson = SavedataUtility::ToJson(summary);
  job->texts.systemJson = SavedataUtility::ToJson(systemSaveData_);
  job->texts.gameJson = SavedataUtility::ToJson(gameSaveData_);
  job->summary = summary;
  job->result.fileNo = saveFileNumber_;
  // Remembers which marks this save covers. Taken at 3, with a change marked during the write
  // making it 4, the numbers differ afterwards and the records stay dirty.
  job->dirtyGeneration = dirtyGeneration_;
  files_.NotificationWriteStart();
  Log::Info("StartSave {}", files_.GetFullPath(SaveFileName()));

  const SavefileService files = files_;
  const std::string name = SaveFileName();
  RunOnWorker(
      [job, files, name](Shared& shared) {
        try {
          const std::int64_t length = SaveLoadDetail::MakeSaveDataMemory(shared.buffer, job->texts);
          files.Write(name, std::span<const std::uint8_t>(shared.buffer).first(static_cast<std::size_t>(length)));
        } catch (const std::exception& e) {
          Log::Error("{}", e.what());
          job->result.success = false;
          job->result.errorMessage = e.what();
        }
      },
      [job](SaveLoadManagerModel& self) {
        self.files_.NotificationWriteEnd();
        Log::Info("End Save");
        if (self.services_.accessIndicator) self.services_.accessIndicator->StopSaveDataSavingAnimation();
        self.saving_ = false;
        if (job->result.success) {
          // Uses the slot number stored with the job, since another slot may have been chosen
          // while the file was written. The cached summary changes only on success, so it keeps
          // matching the last completed save.
          self.fileInfos_[static_cast<std::size_t>(job->result.fileNo)].Summary = job->summary;
          // A change marked while the file was written is not in it; a save
          // that failed leaves every change to the next, rather than losing it.
          if (self.dirtyGeneration_ == job->dirtyGeneration) self.dirty_ = false;
        }
        self.gameSave_.OnNext(job->result);
      });
  return true;
}

bool SaveLoadManagerModel::Delete() {
  if (Busying()) return false;
  // As with saving: slot 0 is only the default number, not a choice.
  if (!saveFileNumberSet_) {
    Log::Warning("Delete refused: no save slot has been chosen");
    return false;
  }
  deleting_ = true;
  auto result = std::make_shared<GameDeleteResult>();
  // Fixed at the start, so choosing another slot meanwhile cannot clear the wrong info.
  result->fileNo = saveFileNumber_;
  const SavefileService files = files_;
  const std::string name = SaveFileName();
  RunOnWorker(
      [result, files, name](Shared&) {
        try {
          files.Delete(name);
        } catch (const std::exception& e) {
          result->success = false;
          result->errorMessage = e.what();
          Log::Error("{}", e.what());
        }
      },
      [result](SaveLoadManagerModel& self) {
        self.deleting_ = false;
        // A file that is still there is not an empty slot.
        if (result->success) self.fileInfos_[static_cast<std::size_t>(result->fileNo)].OnDeleted();
        self.gameDelete_.OnNext(*result);
      });
  return true;
}

// Replaces both records with defaults in memory only; no file is touched. Marking them dirty makes
// the next save with a dirty check write them.
void SaveLoadManagerModel::NewGame() {
  systemSaveData_ = SystemSaveData{};
  gameSaveData_ = GameSaveData{};
  SetIsDirtySystemSaveData(true);
  services_.playTimeClock->ResetStartTime();
}

void SaveLoadManagerModel::ApplyData() {
  systemSaveData_.ApplyData(*services_.playTimeClock);
  gameSaveData_.ApplyData();
}

// Going into a pause brings the records up to date but does not save them. Coming back restarts
// the play clock, which begins a new measurement.
void SaveLoadManagerModel::OnApplicationPause(bool paused) {
  if (paused) {
    ApplyData();
  } else {
    services_.playTimeClock->ResetStartTime();
  }
}

}  // namespace CorvatApp
