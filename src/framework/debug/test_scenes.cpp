/*
 * Implements test components that share no state with one another. The save test sends requests to
 * the save manager and learns their outcome through the result subjects it subscribes to in
 * OnStart, writing each one to a slot's summary or to the shared load text. The star effect test
 * draws its own buttons every frame and acts on the effect it refers to. The recording and sample
 * scenes forward their operations to singletons and skip the call when there is no instance.
 */
#include "framework/debug/test_scenes.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/debuggui/debug_gui.h"
#include "engine/scene/scene_object.h"
#include "framework/importable_object.h"
#include "framework/platform_hooks.h"
#include "framework/save/save_load_manager.h"
#include "framework/save/savedata_utility.h"
#include "framework/sound/bgm_player.h"
#include "framework/stage/display/score/game_score_rank_view.h"
#include "framework/time_scale_manager.h"

namespace CorvatApp {
namespace {
template <class T>
std::string PrettyJson(const T& record) {
  // The record is serialized, parsed and dumped again only to gain two-space indentation for
  // display. The parse throws on malformed text, so ToJson has to return valid JSON.
  return nlohmann::json::parse(SavedataUtility::ToJson(record)).dump(2);
}
// A failure always says something: its message, else what kind it was.
std::string LoadErrorText(const GameLoadResult& r) {
  if (!r.errorMessage.empty()) return r.errorMessage;
  switch (r.loadError) {
    case GameLoadResult::LoadError::FileNotFind: return "FileNotFind";
    case GameLoadResult::LoadError::FileBroken: return "FileBroken";
    // Any other error value lands here, so a failed load with no message still puts readable text
    // on screen.
    default: return "Error Load";
  }
}
}  // namespace

// ---- the save test ----

namespace {
constexpr const char* kNoSaveFolder = "No save folder";
}  // namespace

void SaveTest::SetSummary(int slot, const std::string& value) {
  // Slot numbers come from the manager's results, so one outside 0 to 2 is dropped instead of
  // indexing past the three texts.
  if (slot < 0 || slot >= static_cast<int>(summaryTexts.size())) return;
  if (auto* t = summaryTexts[static_cast<std::size_t>(slot)].Get()) t->text = value;
}

void SaveTest::SetLoadText(const std::string& value) {
  if (auto* t = loadText.Get()) t->text = value;
}

void SaveTest::StartSave() {
  // Success or failure isn't known here; the GameSaveSubject handler set up in OnStart reports it.
  // The other three requests work the same way with their own subjects.
  if (ReadyToOperate()) saveLoadManager->Save(false);
}

void SaveTest::StartLoad() {
  if (ReadyToOperate()) saveLoadManager->Load();
}

void SaveTest::LoadSummaries() {
  if (ReadyToOperate()) saveLoadManager->LoadSummaries();
}

void SaveTest::StartDelete() {
  if (ReadyToOperate()) saveLoadManager->Delete();
}

// Each request passes through here first. The manager is resolved anew on every press, and without
// one the press does nothing and shows no text.
bool SaveTest::ReadyToOperate() {
  auto* m = saveLoadManager.Get();
  if (!m) return false;
  // A request refused because another runs is ignored; one that can never run is said.
  if (!m->HasFolder()) SetLoadText(kNoSaveFolder);
  return m->HasFolder();
}

void SaveTest::OnStart() {
  // The save service is set up once a run, with the run's save folder, as the
  // save manager is made; the test takes that manager and says at once when
  // it was made without a folder, since then every button would be refused.
  if (auto* global = GlobalGameData::Instance()) saveLoadManager = global->SaveLoadManager();
  if (auto* m = saveLoadManager.Get(); m && !m->HasFolder()) SetLoadText(kNoSaveFolder);
  auto* group = toggleGroup.Get();
  // The toggles are built even when no manager was found; the selection handler then only logs.
  // The result subscriptions further down are skipped in that case.
  if (togglePrefab && group) {
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& item = togglePrefab->Instantiate(&group->Object());
      item.SetName(fmt::format("Save{:02}", i));
      if (auto* label = item.GetComponentInChildren<engine::ui::Text>(true)) label->text = fmt::format("Save{:02}", i);
      auto* toggle = item.GetComponentInChildren<engine::ui::Toggle>(true);
      item.SetActive(true);
      if (!toggle) continue;
      toggle->group = engine::Ref<engine::ui::ToggleGroup>(group);
      // Exactly one toggle starts on, the one for slot 0. The state is set silently before the
      // handler is attached, and the direct onValue call below then delivers it once.
      toggle->SetIsOnWithoutNotify(i == 0);
      auto onValue = [this, i](bool on) {
        // Switching slots can report an off as well as an on. Only the toggle turning on may
        // choose the file number, or the one being left could overwrite the new choice.
        if (!on) return;
        if (auto* m = saveLoadManager.Get()) m->SetSaveFileNumber(i);
        engine::Log::Info("Select {:02}", i);
      };
      toggle->OnValueChangedAsObservable().Subscribe(Lifetime(), onValue);
      // The value as it stands is told once too, so slot 0 is the target from the start.
      onValue(toggle->IsOn());
    }
  }
  auto* m = saveLoadManager.Get();
  if (!m) return;
  m->GameSaveSubject().Subscribe(Lifetime(), [this](const GameSaveResult& r) {
    if (!r.success) {
      // A failed save leaves the slot's summary as it was and replaces only the load text.
      SetLoadText(r.errorMessage);
      return;
    }
    SetLoadText("SaveSuccess");
    // The range is checked here because FileInfos is indexed while the argument is being built,
    // before SetSummary can apply its own check.
    if (auto* mm = saveLoadManager.Get(); mm && r.fileNo >= 0 && r.fileNo < SaveLoadManager::SaveFileCount)
      SetSummary(r.fileNo, PrettyJson(mm->FileInfos()[static_cast<std::size_t>(r.fileNo)].Summary));
  });
  m->GameLoadSubject().Subscribe(Lifetime(), [this](const GameLoadResult& r) {
    // A result marked successful but carrying no system data takes the failure branch, which also
    // keeps the dereference below from touching a null pointer.
    if (r.success && r.systemSaveData) {
      SetLoadText(PrettyJson(*r.systemSaveData));
    } else {
      SetLoadText(LoadErrorText(r));
    }
  });
  m->SummaryLoadSubject().Subscribe(Lifetime(), [this](const SaveDataFileInfo& info) {
    // The order of the tests matters: a missing file reads "Not Find" whatever its Broken flag
    // says, and the summary is printed only for a file that exists and is not broken.
    SetSummary(info.FileNo, !info.Exists ? "Not Find" : info.Broken ? "Broken" : PrettyJson(info.Summary));
  });
  m->GameDeleteSubject().Subscribe(Lifetime(), [this](const GameDeleteResult& r) {
    if (r.success) {
      // A successful delete replaces the summary of the slot named in the result, which need not
      // be the slot selected by now. A failure goes to the shared load text instead.
      SetSummary(r.fileNo, "Delete");
    } else {
      SetLoadText("Error Delete");
    }
  });
}

void SaveTest::Describe(engine::Describer<SaveTest>& d) {
  d.Field("toggleGroup", &SaveTest::toggleGroup).Required();
  d.Field("togglePrefab", &SaveTest::togglePrefab).Required();
  d.Field("summaryTexts", &SaveTest::summaryTexts);
  d.Field("loadText", &SaveTest::loadText).Required();
  d.Operation("StartSave", &SaveTest::StartSave);
  d.Operation("StartLoad", &SaveTest::StartLoad);
  d.Operation("LoadSummaries", &SaveTest::LoadSummaries);
  d.Operation("StartDelete", &SaveTest::StartDelete);
  d.Operation("PS4SaveTest", &SaveTest::PS4SaveTest);
  d.Operation("ProgressDialogTest", &SaveTest::ProgressDialogTest);
}

// ---- the star effect ----

void StartRankEffectTest::OnStart() {
  if (auto* effect = rankStartEffect.Get()) {
    effect->Initailize();
    effect->SetUp();
  }
}

// The buttons are immediate mode: each call draws the button and returns whether it was pressed,
// so all of them must be issued every frame.
void StartRankEffectTest::OnUpdate() {
  namespace gui = engine::debuggui;
  auto* effect = rankStartEffect.Get();
  if (!effect) return;
  // The default style, whatever the window host set earlier in the frame.
  gui::SetScale({1, 1});
  gui::SetSkin(gui::Skin{});
  // Sized to the default style's small text.
  if (gui::Button(gui::GuiRect{10, 10, 200, 32}, "ランク０にリセット")) effect->ResetEffect();
  if (gui::Button(gui::GuiRect{10, 48, 200, 32}, "ランク１取得")) effect->StartEffect(1);
  if (gui::Button(gui::GuiRect{10, 86, 200, 32}, "ランク２取得")) effect->StartEffect(2);
  if (gui::Button(gui::GuiRect{10, 124, 200, 32}, "ランク３取得")) effect->StartEffect(3);
  // Ends the scale set above, so that it doesn't carry over to whatever is drawn next. An early
  // return added between the two calls would skip this.
  gui::ResetScale();
}

void StartRankEffectTest::Describe(engine::Describer<StartRankEffectTest>& d) {
  d.Field("rankStartEffect", &StartRankEffectTest::rankStartEffect).Required();
}

// ---- the recording hooks ----

void TestRecording::PlayBGM(const std::string& fileName) {
  if (auto* bgm = BGMPlayer::Instance()) bgm->Play(fileName, 0, 0.5f, 0, true);
}

void TestRecording::StopBGM() {
  if (auto* bgm = BGMPlayer::Instance()) bgm->Stop(1.0f);
}

void TestRecording::Record() {
  if (auto* r = RecordingController::Instance()) r->Record();
}

void TestRecording::StopRecord() {
  if (auto* r = RecordingController::Instance()) r->StopRecord();
}

void TestRecording::ShowSharingModal() {
  if (auto* r = RecordingController::Instance()) r->ShowSharingModal();
}

void TestRecording::Describe(engine::Describer<TestRecording>& d) {
  d.Operation("PlayBGM", &TestRecording::PlayBGM);
  d.Operation("StopBGM", &TestRecording::StopBGM);
  d.Operation("Record", &TestRecording::Record);
  d.Operation("StopRecord", &TestRecording::StopRecord);
  d.Operation("ShowSharingModal", &TestRecording::ShowSharingModal);
}

// ---- the sample scene ----

void TestDobrelScene::Pause() {
  if (auto* p = PauseManager::Instance()) p->Pause();
}

void TestDobrelScene::UnPause() {
  if (auto* p = PauseManager::Instance()) p->UnPause(false);
}

// One operation switches both ways: the first press adds the 1.5 scale and the second removes it.
// Add and remove must be given the same constant, as the value is all that identifies the request
// here.
void TestDobrelScene::HightSpeed() {
  if (auto* t = TimeScaleManager::Instance())
    isHightSpeed ? t->RemoveTimeScale(HighSpeedScale) : t->AddTimeScale(HighSpeedScale);
  isHightSpeed = !isHightSpeed;
}

// The low speed has its own flag, so it can be requested while the high speed is still on;
// TimeScaleManager then holds both requests.
void TestDobrelScene::LowSpeed() {
  if (auto* t = TimeScaleManager::Instance())
    isLowSpeed ? t->RemoveTimeScale(LowSpeedScale) : t->AddTimeScale(LowSpeedScale);
  isLowSpeed = !isLowSpeed;
}

void TestDobrelScene::OnStart() {
  auto* t = text.Get();
  if (!t || !sampleExcelDataList) return;
  for (const SampleExcelData* row : sampleExcelDataList->list) {
    if (!row) continue;
    // Rows are appended to whatever the text already holds, each ending in a newline: rows "a" and
    // "b" add two lines. Null rows leave no blank line.
    t->text += row->stringValue;
    t->text += "\n";
  }
}

void TestDobrelScene::Describe(engine::Describer<TestDobrelScene>& d) {
  d.Field("sampleExcelDataList", &TestDobrelScene::sampleExcelDataList);
  d.Field("text", &TestDobrelScene::text);
  d.Field("elapsedTimeText", &TestDobrelScene::elapsedTimeText);
  d.Field("image", &TestDobrelScene::image);
  d.Field("isHightSpeed", &TestDobrelScene::isHightSpeed);
  d.Field("isLowSpeed", &TestDobrelScene::isLowSpeed);
  d.Operation("Pause", &TestDobrelScene::Pause);
  d.Operation("UnPause", &TestDobrelScene::UnPause);
  d.Operation("HightSpeed", &TestDobrelScene::HightSpeed);
  d.Operation("LowSpeed", &TestDobrelScene::LowSpeed);
  d.Operation("PlaySE", &TestDobrelScene::PlaySE);
  d.Operation("PlayLoopSE", &TestDobrelScene::PlayLoopSE);
  d.Operation("StopLoopSE", &TestDobrelScene::StopLoopSE);
  d.Operation("PlayBGM", &TestDobrelScene::PlayBGM);
  d.Operation("PlayBGMCross", &TestDobrelScene::PlayBGMCross);
  d.Operation("StopBGM", &TestDobrelScene::StopBGM);
}

}  // namespace CorvatApp
