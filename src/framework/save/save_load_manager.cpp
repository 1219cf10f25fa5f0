/*
 * Connects the slot logic of the model to the engine: it supplies the worker, the save folder, the
 * play clock and the on-screen indicator, and forwards calls. OnCreate builds the model and hooks
 * up menu save requests and application pauses; OnDestroy undoes the menu hook and drops the
 * model. Between the two the model exists only on the registered instance. Elsewhere the state
 * queries answer false or 0, while calls that go through Model() throw.
 */
#include "framework/save/save_load_manager.h"

#include "framework/menu/menu_services.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/device_access_view.h"
#include "framework/save/play_time_clock.h"

namespace CorvatApp {

// The managers the model leans on, looked up at each use: either may be
// missing, or replaced, while the save manager lives on.
class SaveLoadManager::Services : public PlayTimeClock, public SaveAccessIndicator {
 public:
  double ElapsedSeconds() const override {
    // With no clock present the elapsed time is 0, so a save can still go ahead.
    const ElapsedTimeManager* clock = ElapsedTimeManager::Instance();
    return clock ? clock->GetTime() : 0.0;
  }
  void ResetStartTime() override {
    if (ElapsedTimeManager* clock = ElapsedTimeManager::Instance()) clock->ResetStartTime();
  }
  void StartSaveDataLoadingAnimation() override {
    // The view is fetched again for each call, so a start and its stop may reach different views,
    // or none.
    if (auto* view = DeviceAccessView::Instance()) view->StartSaveDataLoadingAnimation();
  }
  void StopSaveDataLoadingAnimation() override {
    if (auto* view = DeviceAccessView::Instance()) view->StopSaveDataLoadingAnimation();
  }
  void StartSaveDataSavingAnimation() override {
    if (auto* view = DeviceAccessView::Instance()) view->StartSaveDataSavingAnimation();
  }
  void StopSaveDataSavingAnimation() override {
    if (auto* view = DeviceAccessView::Instance()) view->StopSaveDataSavingAnimation();
  }
};

SaveLoadManager::SaveLoadManager() = default;
SaveLoadManager::~SaveLoadManager() = default;

void SaveLoadManager::Describe(engine::Describer<SaveLoadManager>& d) {
  d.Field("saveSettings", &SaveLoadManager::saveSettings).Required();
}

void SaveLoadManager::OnCreate() {
  SingletonComponent<SaveLoadManager>::OnCreate();
  // An instance that is not the registered one stops here without a model and leaves the menu hook
  // and pause event alone.
  if (!IsRegistered()) return;
  services_ = std::make_unique<Services>();
  SaveLoadManagerServices s;
  s.worker = &engine::Engine::Get().Worker();
  s.playTimeClock = services_.get();
  s.accessIndicator = services_.get();
  s.saveFolder = SaveFolder::Get();
  // Must be read before the services are moved into the model, which takes the folder string with
  // them.
  hasFolder_ = !s.saveFolder.empty();
  model_ = std::make_unique<SaveLoadManagerModel>(std::move(s));
  // The menus save the current slot through the manager.
  MenuServices::SaveRequest() = [this](bool dirtyCheck) { Save(dirtyCheck); };
  if (!hasFolder_) engine::Log::Error("SaveLoadManager: no save folder is set; nothing will be saved");
  engine::Engine::Get().ApplicationPause().Subscribe(Lifetime(), [this](bool paused) {
    // The model may already be gone while the subscription still stands, hence the test.
    if (model_) model_->OnApplicationPause(paused);
  });
}

void SaveLoadManager::OnDestroy() {
  // Only an instance that installed the hook clears it; otherwise removing an unregistered one
  // would cut the menus off from the manager in use.
  if (model_) MenuServices::SaveRequest() = nullptr;
  // The model waits for a running write, so that leaving never cuts one.
  model_.reset();
}

SaveLoadManagerModel& SaveLoadManager::Model() const {
  if (!model_) throw std::logic_error("SaveLoadManager was used before it was created");
  return *model_;
}

void SaveLoadManager::SetSaveFileNumber(std::int32_t n) {
  Model().SetSaveFileNumber(n);
}

void SaveLoadManager::SetIsDirtySystemSaveData(bool dirty) {
  Model().SetIsDirtySystemSaveData(dirty);
}

void SaveLoadManager::NewGame() {
  Model().NewGame();
}

void SaveLoadManager::ApplyData() {
  Model().ApplyData();
}

const Cryptography& SaveLoadManager::Crypto() {
  // Built on first use and kept, so a key changed in the settings afterwards has no effect on this
  // object.
  if (!crypto_)
    crypto_ = std::make_unique<Cryptography>(CryptographySettings{saveSettings ? saveSettings->encryptKey : ""});
  return *crypto_;
}

SaveLoadManager* GlobalGameData::SaveLoadManager() {
  // The remembered manager is used until it is gone or being destroyed; then the same object is
  // searched first, the registered instance second, and the outcome is remembered. The class name
  // needs full qualification here because this method hides it.
  if (auto* m = manager_.Get(); m && !m->Object().IsDestroying()) return m;
  ::CorvatApp::SaveLoadManager* found = Object().GetComponent<::CorvatApp::SaveLoadManager>();
  if (!found) found = ::CorvatApp::SaveLoadManager::Instance();
  manager_ = found;
  return found;
}

}  // namespace CorvatApp
