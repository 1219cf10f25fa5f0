/*
 * Registers three immediate-mode windows with IMGUIWindowOwner and draws what they show. Each
 * component registers in OnStart, keeps the id it gets and gives it back in OnDestroy; in between,
 * its WindowCallback draws the contents, and a button that reports a press runs its action right
 * there. The action window hands its presses to DebugActions. The preset window rewrites the
 * progress in GameDataRepository in two passes, an earlier state and then a later one, before it
 * asks for the map scene again.
 */
#include "framework/debug/debug_windows.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/time.h"
#include "engine/debuggui/debug_gui.h"
#include "framework/debug/imgui_window_owner.h"
#include "framework/debug_game_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/save/save_records.h"
#include "framework/scene_list.h"
#include "framework/scene_sequencer.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/text/locale_list_data.h"
#include "framework/worldmap/map_production.h"

namespace CorvatApp {
namespace gui = engine::debuggui;

// The id returned has to be kept by the caller, as it is the only handle UnregisterDebugWindow
// accepts.
int RegisterDebugWindow(engine::Component& owner, const char* title, float x, float y, float width, float height,
                        std::function<void(int)> func) {
  auto* host = IMGUIWindowOwner::Instance();
  if (!host) return -1;
  IMGUIWindowOwner::Entry entry;
  entry.rect = {x, y, width, height};
  entry.name = title;
  entry.func = std::move(func);
  // The callbacks passed in this file capture a raw this, so the entry also carries a reference to
  // the component they belong to.
  entry.owner = engine::Ref<engine::Component>(&owner);
  return host->AddEntry(std::move(entry));
}

// A negative id means that no window was registered, either because there was no host or because
// OnStart never ran. The host is looked up again, since it may be gone by the time a component is
// destroyed.
void UnregisterDebugWindow(int windowID) {
  if (windowID < 0) return;
  if (auto* host = IMGUIWindowOwner::Instance()) host->RemoveEntry(windowID);
}

// ---- the debug actions ----

void GameDebugWindow::InitDebugWindow() {
  windowID = RegisterDebugWindow(*this, "GameDebugWindow", 20, 200, 840, 600, [this](int id) { WindowCallback(id); });
}

// Values are read afresh on every call, so no label has to be updated after a press. Without a
// repository the energy lines show 0, and without debug data the timer line shows False.
void GameDebugWindow::WindowCallback(int) {
  using Flag = HelperSproutlingEffectFlag;
  auto* debug = DebugGameData::Instance();
  auto* repo = GameDataRepository::Instance();
  const engine::Vec2 max{static_cast<float>(MaxSize.x), static_cast<float>(MaxSize.y)};
  gui::Label(fmt::format("制限時間無視: {}", debug && debug->IsIgnoreTimer() ? "True" : "False"));
  gui::Label(fmt::format("EnergyCount: {}", repo ? repo->SproutlingEnergyCount() : 0));
  gui::Label(fmt::format("EnergyPoint: {}", repo ? repo->SproutlingEnergyPoint() : 0));
  if (gui::Button("IgnoreTime", max)) actions.IgnoreTime();
  if (gui::Button("HightSpeedMode", max)) actions.HightSpeedMode();
  if (gui::Button("AllStageClear", max)) DebugActions::AllStageClear(mapSceneList);
  if (gui::Button("SelectStageClear", max)) DebugActions::SelectStageClear(mapSceneList);
  if (gui::Button("ForceFever", max)) DebugActions::ForceFever();
  if (gui::Button("ForceGetStar", max)) DebugActions::ForceGetStar();
  if (gui::Button("ForceTimeUp", max)) DebugActions::ForceTimeUp();
  // The language keeps one id while its name changes.
  std::string language = "DebugLanguage : " + actions.LanguageName(localeListData) + "##language";
  if (gui::Button(language.c_str(), max)) actions.NextLanguage();
  if (gui::Button("UnlockAllHelper", max)) DebugActions::UnlockAllHelper();
  if (gui::Button("EnergyCountMax", max)) DebugActions::EnergyCountMax();
  for (auto [flag, name] : {std::pair{Flag::TimerPlus, "TimerPlus"}, std::pair{Flag::PowerPlus, "PowerPlus"},
                            std::pair{Flag::GoddessBless, "GoddessBless"}}) {
    // For the timer helper in the state "Off" this gives "[Helper] TimerPlus : Off##TimerPlus".
    std::string label = fmt::format("[Helper] {} : {}##{}", name, DebugActions::GetHelperStateLabel(flag), name);
    if (gui::Button(label.c_str(), max)) DebugActions::SetHelperFlag(flag, helperData);
  }
}

void GameDebugWindow::OnStart() {
  actions.WatchLanguage(Lifetime());
  InitDebugWindow();
}

// The registered callback holds a raw this, so its entry must be removed before the component goes
// away.
void GameDebugWindow::OnDestroy() {
  UnregisterDebugWindow(windowID);
}

void GameDebugWindow::Describe(engine::Describer<GameDebugWindow>& d) {
  d.Field("mapSceneList", &GameDebugWindow::mapSceneList).Required();
  d.Field("localeListData", &GameDebugWindow::localeListData).Required();
  d.Field("helperData", &GameDebugWindow::helperData).Required();
}

// ---- the map-condition presets ----

void DebugMapConditionData::Describe(engine::Describer<DebugMapConditionData>& d) {
  d.Field("Name", &DebugMapConditionData::Name);
  d.Field("isSimpleStarSet", &DebugMapConditionData::isSimpleStarSet);
  d.Field("SelectMapIndex", &DebugMapConditionData::SelectMapIndex);
  d.Field("SelectMapStage", &DebugMapConditionData::SelectMapStage);
  d.Field("GameProgress", &DebugMapConditionData::GameProgress);
  d.Field("PrevGameProgress", &DebugMapConditionData::PrevGameProgress);
  d.Field("SimpleStarCount", &DebugMapConditionData::SimpleStarCount);
  d.Field("SimplePrevStarCount", &DebugMapConditionData::SimplePrevStarCount);
  d.Field("StarCount", &DebugMapConditionData::StarCount);
  d.Field("PrevStarCount", &DebugMapConditionData::PrevStarCount);
  d.Field("Seed", &DebugMapConditionData::Seed);
  d.Field("PrevSeed", &DebugMapConditionData::PrevSeed);
}

void DebugMapConditionDataList::Describe(engine::Describer<DebugMapConditionDataList>& d) {
  d.Field("conditionData", &DebugMapConditionDataList::conditionData);
}

// Stage numbers count from 1 and both area limits are inclusive, while the result is indexed from
// 0. An area of stages 1 to 4 with a total of 7 gives 3, 3, 1, 0; with a total of 20 it gives 3
// each and the remaining 8 are dropped. Stages in no area, or in an area without a total, stay at
// 0.
std::vector<int> DistributeAreaStars(const Harvest::MapAreaData& areas, const std::vector<int>& perArea,
                                     std::size_t stageCount) {
  std::vector<int> stars(stageCount, 0);
  for (std::size_t i = 0; i < areas.areaData.size() && i < perArea.size(); ++i) {
    const auto& area = areas.areaData[i];
    int rest = perArea[i];
    for (int stage = area.stageIndexLowerLimit; stage <= area.stageIndexUpperLimit; ++stage) {
      // A stage outside the list is passed over without using up stars, so the full rest goes to
      // the valid stages of the area.
      if (stage < 1 || static_cast<std::size_t>(stage) > stageCount) continue;
      // The lower bound turns a negative total into 0 stars; the upper one is the most a stage can
      // hold.
      int given = std::clamp(rest, 0, 3);
      stars[static_cast<std::size_t>(stage - 1)] = given;
      rest -= given;
    }
  }
  return stars;
}

void DebugMapConditionWindow::InitDebugWindow() {
  windowID = RegisterDebugWindow(*this, "DebugMapConditionWindow", 1220, 400, 640, 200,
                                 [this](int id) { WindowCallback(id); });
}

void DebugMapConditionWindow::WindowCallback(int) {
  // The list comes from content, so both a missing list and an empty slot in it are tolerated.
  if (!debugMapConditionDataList) return;
  const engine::Vec2 max{static_cast<float>(MaxSize.x), static_cast<float>(MaxSize.y)};
  for (std::size_t i = 0; i < debugMapConditionDataList->conditionData.size(); ++i) {
    const DebugMapConditionData* preset = debugMapConditionDataList->conditionData[i];
    if (!preset) continue;
    // The slot index goes into the label so that two presets with the same name still have
    // different labels; skipped slots count too.
    std::string label = preset->Name + "##preset" + std::to_string(i);
    if (gui::Button(label.c_str(), max)) Apply(*preset);
  }
}

// Each of the three lists is read into a local vector, overwritten as far as the preset reaches
// and handed back whole, which keeps its length unchanged.
void DebugMapConditionWindow::SetState(const std::vector<int>& progress, bool simpleStars,
                                       const std::vector<int>& simple, const std::vector<int>& stars,
                                       const std::vector<int>& seed) {
  auto* repo = GameDataRepository::Instance();
  if (!repo) return;
  // Arrays are as long as the lists (the content compiler sees to it); a
  // shorter one leaves the rest of the list as it was.
  std::vector<std::int32_t> p = repo->GameProgress();
  for (std::size_t i = 0; i < p.size() && i < progress.size(); ++i)
    p[i] = progress[i];
  repo->DebugSetGameProgress(std::move(p));

  std::vector<std::int32_t> s = repo->StarCount();
  if (simpleStars) {
    // Without area data a total per area cannot be spread, so the stars are written back as they
    // were.
    if (mapAreaData) {
      std::vector<int> given = DistributeAreaStars(*mapAreaData, simple, s.size());
      // Copies only the stages that belong to an area. Assigning the whole result would set every
      // other stage to 0, since DistributeAreaStars starts from zeros.
      for (const auto& area : mapAreaData->areaData) {
        for (int stage = area.stageIndexLowerLimit; stage <= area.stageIndexUpperLimit; ++stage) {
          // The same range check as in DistributeAreaStars, because the limits come from content
          // and may reach past the list.
          if (stage >= 1 && static_cast<std::size_t>(stage) <= s.size())
            s[static_cast<std::size_t>(stage - 1)] = given[static_cast<std::size_t>(stage - 1)];
        }
      }
    }
  } else {
    for (std::size_t i = 0; i < s.size() && i < stars.size(); ++i)
      s[i] = stars[i];
  }
  repo->DebugSetStarCount(std::move(s));

  std::vector<std::int32_t> k = repo->KeyItemFlag();
  // Reduces a seed count to an owned flag: 3 becomes 1, while 0 or a negative value becomes 0.
  // KeyItemMax bounds the loop as well, so entries beyond it keep their value.
  for (std::size_t i = 0; i < k.size() && i < static_cast<std::size_t>(GameSaveData::KeyItemMax) && i < seed.size();
       ++i)
    k[i] = seed[i] > 0 ? 1 : 0;
  repo->DebugSetKeyItemFlag(std::move(k));
}

// The order matters: earlier state, signal, later state, scene change. With PrevGameProgress {2}
// and GameProgress {3}, the repository holds 2 while the signal goes out and 3 when the map is
// requested. Without a repository nothing happens, not even the scene change.
void DebugMapConditionWindow::Apply(const DebugMapConditionData& preset) {
  auto* repo = GameDataRepository::Instance();
  if (!repo) return;
  repo->SetSelectStage(preset.SelectMapIndex, preset.SelectMapStage, 0);
  SetState(preset.PrevGameProgress, preset.isSimpleStarSet, preset.SimplePrevStarCount, preset.PrevStarCount,
           preset.PrevSeed);
  // The map marks the productions of the earlier state as played, so that
  // only those the step to the new state makes due remain.
  if (auto* debug = DebugGameData::Instance()) debug->onDebugFinishProduction.OnNext(0);
  // Written only after the signal; otherwise the productions belonging to this step would be
  // marked as played too.
  SetState(preset.GameProgress, preset.isSimpleStarSet, preset.SimpleStarCount, preset.StarCount, preset.Seed);
  // Comes last, so that the change of scene starts with the later state already in the repository.
  if (auto* sequencer = SceneSequencer::Instance()) sequencer->StartChangeScene(mapSceneList, true);
}

void DebugMapConditionWindow::OnStart() {
  InitDebugWindow();
}

void DebugMapConditionWindow::OnDestroy() {
  UnregisterDebugWindow(windowID);
}

void DebugMapConditionWindow::Describe(engine::Describer<DebugMapConditionWindow>& d) {
  d.Field("debugMapConditionDataList", &DebugMapConditionWindow::debugMapConditionDataList).Required();
  d.Field("mapAreaData", &DebugMapConditionWindow::mapAreaData).Required();
  d.Field("mapSceneList", &DebugMapConditionWindow::mapSceneList).Required();
}

// ---- the clock's speed ----

void GameTimeScaleMonitor::InitDebugWindow() {
  windowID = RegisterDebugWindow(*this, "GameTimeScale", 0, 120, 400, 200, [this](int id) { WindowCallback(id); });
}

void GameTimeScaleMonitor::WindowCallback(int) {
  // Reads the engine's resulting scale and not any single request, so a pause or another holder's
  // request shows here too. One decimal is printed, so 0.25 appears rounded.
  gui::Label(fmt::format("TimeScale: {:.1f}", engine::Time::Scale()));
}

void GameTimeScaleMonitor::OnStart() {
  InitDebugWindow();
}

void GameTimeScaleMonitor::OnDestroy() {
  UnregisterDebugWindow(windowID);
}

}  // namespace CorvatApp
