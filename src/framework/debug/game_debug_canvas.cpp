/*
 * Fills a scroll view with label and button rows made from prefabs and connects the buttons to the
 * debug actions. The rows are created once in OnStart, in the order in which they are requested,
 * and click handlers that change a displayed value rewrite the row concerned through a stored
 * reference. Separately, UpdateText refreshes the information text each frame while its view is
 * enabled. The subscriptions are bound to the component's Lifetime(), so handlers may capture
 * this.
 */
#include "framework/debug/game_debug_canvas.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/debug_game_data.h"
#include "framework/save/game_data_repository.h"
#include "framework/scene_list.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"
#include "framework/text/locale_list_data.h"

namespace CorvatApp {
namespace {
std::string TrueFalse(bool on) {
  return on ? "True" : "False";
}
// Falls back to 0 without a repository, so rows can be built before or without one.
int EnergyCount() {
  auto* repo = GameDataRepository::Instance();
  return repo ? repo->SproutlingEnergyCount() : 0;
}
int EnergyPoint() {
  auto* repo = GameDataRepository::Instance();
  return repo ? repo->SproutlingEnergyPoint() : 0;
}
bool IgnoreTimer() {
  auto* debug = DebugGameData::Instance();
  return debug && debug->IsIgnoreTimer();
}
}  // namespace

void GameDebugCanvasLabel::SetLabel(const std::string& label) {
  if (auto* t = textLabel.Get()) t->text = label;
}
std::string GameDebugCanvasLabel::Label() const {
  auto* t = textLabel.Get();
  return t ? t->text : std::string();
}
void GameDebugCanvasLabel::Describe(engine::Describer<GameDebugCanvasLabel>& d) {
  d.Field("textLabel", &GameDebugCanvasLabel::textLabel).Required();
}

// Without a button the result is a stream that never fires, so callers can subscribe without a
// check of their own.
engine::rx::Observable<engine::rx::Unit> GameDebugCanvasButton::OnClick() const {
  auto* b = button.Get();
  return b ? b->OnClickAsObservable() : engine::rx::Observable<engine::rx::Unit>::Never();
}
void GameDebugCanvasButton::SetLabel(const std::string& label) {
  if (auto* t = textLabel.Get()) t->text = label;
}
std::string GameDebugCanvasButton::Label() const {
  auto* t = textLabel.Get();
  return t ? t->text : std::string();
}
void GameDebugCanvasButton::Describe(engine::Describer<GameDebugCanvasButton>& d) {
  d.Field("button", &GameDebugCanvasButton::button).Required();
  d.Field("textLabel", &GameDebugCanvasButton::textLabel).Required();
}

// Returns null when no prefab is set; callers that keep the row test the reference before each
// use.
GameDebugCanvasLabel* GameDebugCanvas::CreateLabel(const std::string& label) {
  if (!labelPrefab) return nullptr;
  auto& row = labelPrefab->InstantiateAs<GameDebugCanvasLabel>(debugScrollView.Get());
  // The object is named after the part before the colon: "EnergyCount: 12" gives "EnergyCount". A
  // label without a colon is used whole, and the name stays the same when SetLabel changes the
  // value later.
  row.Object().SetName(label.substr(0, label.find(':')));
  row.SetLabel(label);
  return &row;
}

// The callback moves into the subscription and lives as long as that does. With no prefab there is
// no row, and the callback is dropped.
void GameDebugCanvas::CreateButton(const std::string& label, std::function<void()> callback) {
  if (auto* row = CreateButton(label))
    row->OnClick().Subscribe(Lifetime(), [callback = std::move(callback)] { callback(); });
}

GameDebugCanvasButton* GameDebugCanvas::CreateButton(const std::string& label) {
  if (!buttonPredab) return nullptr;
  auto& row = buttonPredab->InstantiateAs<GameDebugCanvasButton>(debugScrollView.Get());
  // Rows are found by what they do.
  std::string name = label.substr(0, label.find(" :"));
  // "[Helper] TimerPlus : Off" has already been cut at " :" to "[Helper] TimerPlus"; removing the
  // 9 characters of the prefix leaves "TimerPlus". The state is thus never part of the name, so a
  // lookup works whatever it was at creation.
  if (name.rfind("[Helper] ", 0) == 0) name = name.substr(9);
  row.Object().SetName(name);
  row.SetLabel(label);
  return &row;
}

void GameDebugCanvas::OnCreate() {
  if (!engine::Engine::Get().IsDevelopment()) engine::World::Get().Destroy(Object());
}

void GameDebugCanvas::OnStart() {
  using Flag = HelperSproutlingEffectFlag;
  actions.WatchLanguage(Lifetime());
  buildInformation = BuildInformation::Load();
  // Unlike the overlay's single line, the date gets a line of its own here.
  buildInfoText = buildInformation ? fmt::format("{}\n{} {}", buildInformation->date, buildInformation->branchName,
                                                 buildInformation->revision)
                                   : std::string("BuildInformation not find");
  // If this object has no counter, FormatDebugInfo receives null and leaves out the frame rate.
  calculateFPS = GetComponent<CalculateFPS>();
  engine::rx::EveryUpdate().Subscribe(Lifetime(), [this] { UpdateText(); });

  ignoreTimeLabel = CreateLabel(fmt::format("IsIgnoreTime: {}", TrueFalse(IgnoreTimer())));
  energyCountLabel = CreateLabel(fmt::format("EnergyCount: {}", EnergyCount()));
  CreateLabel(fmt::format("EnergyPoint: {}", EnergyPoint()));
  CreateButton("IgnoreTime", [this] {
    // Uses the value returned by the switch, so the label shows the state after the press.
    bool on = actions.IgnoreTime();
    if (auto* row = ignoreTimeLabel.Get()) row->SetLabel(fmt::format("IsIgnoreTime: {}", TrueFalse(on)));
  });
  CreateButton("HightSpeedMode", [this] { actions.HightSpeedMode(); });
  CreateButton("AllStageClear", [this] { DebugActions::AllStageClear(mapSceneList); });
  CreateButton("SelectStageClear", [this] { DebugActions::SelectStageClear(mapSceneList); });
  CreateButton("ForceFever", [] { DebugActions::ForceFever(); });
  CreateButton("ForceGetStar", [] { DebugActions::ForceGetStar(); });
  CreateButton("ForceTimeUp", [] { DebugActions::ForceTimeUp(); });
  // Created without a callback because the handler needs the row itself, to put the new language
  // name on the button that was pressed.
  languageButton = CreateButton(fmt::format("DebugLanguage : {}", actions.LanguageName(localeListData)));
  if (auto* row = languageButton.Get()) {
    row->OnClick().Subscribe(Lifetime(), [this] {
      actions.NextLanguage();
      if (auto* b = languageButton.Get())
        b->SetLabel(fmt::format("DebugLanguage : {}", actions.LanguageName(localeListData)));
    });
  }
  CreateButton("UnlockAllHelper", [] { DebugActions::UnlockAllHelper(); });
  CreateButton("EnergyCountMax", [this] {
    // The action has to run before EnergyCount() is read again, or the row would show the old
    // count.
    DebugActions::EnergyCountMax();
    if (auto* row = energyCountLabel.Get()) row->SetLabel(fmt::format("EnergyCount: {}", EnergyCount()));
  });
  // The state in the label is the one at creation; the flag to change is fixed in each handler.
  CreateButton("[Helper] TimerPlus : " + GetHelperStateLabel(Flag::TimerPlus),
               [this] { SetHelperFlag(Flag::TimerPlus); });
  CreateButton("[Helper] PowerPlus : " + GetHelperStateLabel(Flag::PowerPlus),
               [this] { SetHelperFlag(Flag::PowerPlus); });
  CreateButton("[Helper] GoddessBless : " + GetHelperStateLabel(Flag::GoddessBless),
               [this] { SetHelperFlag(Flag::GoddessBless); });
}

void GameDebugCanvas::UpdateText() {
  auto* t = debugInfoView.Get();
  // A hidden or absent view costs nothing beyond this test.
  if (!t || !t->Enabled()) return;
  FormatDebugInfo(stringBuilder, showMemory, engine::ReadMemoryCounters(), showFPS ? calculateFPS.Get() : nullptr,
                  buildInfoText);
  t->text = stringBuilder;
}

void GameDebugCanvas::Describe(engine::Describer<GameDebugCanvas>& d) {
  d.Field("debugScrollView", &GameDebugCanvas::debugScrollView).Required();
  d.Field("buttonPredab", &GameDebugCanvas::buttonPredab).Required();
  d.Field("labelPrefab", &GameDebugCanvas::labelPrefab).Required();
  d.Field("mapSceneList", &GameDebugCanvas::mapSceneList).Required();
  d.Field("localeListData", &GameDebugCanvas::localeListData).Required();
  d.Field("helperData", &GameDebugCanvas::helperData).Required();
  // Not required, unlike the references above: UpdateText returns early without it and the rows
  // work on their own.
  d.Field("debugInfoView", &GameDebugCanvas::debugInfoView);
  d.Field("showMemory", &GameDebugCanvas::showMemory);
  d.Field("showFPS", &GameDebugCanvas::showFPS);
}

}  // namespace CorvatApp
