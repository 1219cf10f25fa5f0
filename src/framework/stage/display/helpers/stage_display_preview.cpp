/*
 * Drives a stage display through its modes without the real game flow: Wait, HelperIntro, Ready,
 * Playing and Finish. Play resets the data and views and starts the intro, whose completion calls
 * StartReady; the end of the ready timeline then switches to Playing, and from there OnUpdate
 * counts the time down. The GameData is created once and shared by repeated plays, while the
 * subscriptions linking the phases are dropped at the start of each play.
 */
#include "framework/stage/display/helpers/stage_display_preview.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/scene/world.h"
#include "framework/stage/display/helpers/field_bless_effect_view.h"
#include "framework/stage/display/helpers/helper_sproutling_effect_view.h"
#include "framework/stage/display/timer/count_down_view.h"
#include "framework/stage/display/timer/stage_timer_ui.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_sproutling_effect_data.h"

namespace CorvatApp::Harvest {

namespace {
// The development scene has no gimmick bridge; its blessing view stands in the scene itself.
FieldBlessEffectView* FindPreviewBlessView() {
  return engine::World::Get().FindObjectOfType<FieldBlessEffectView>(true);
}

void ShowDirector(const engine::Ref<engine::anim::TimelinePlayer>& director, bool shown) {
  if (engine::anim::TimelinePlayer* d = director.Get()) d->Object().SetActive(shown);
}
}  // namespace

// Defined here, where GameData is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
StageDisplayPreview::~StageDisplayPreview() = default;

void StageDisplayPreview::Describe(engine::Describer<StageDisplayPreview>& d) {
  d.Field("flags", &StageDisplayPreview::flags);
  d.Field("stageTime", &StageDisplayPreview::stageTime);
  d.Field("timerPlusSeconds", &StageDisplayPreview::timerPlusSeconds);
  d.Field("timer", &StageDisplayPreview::timer).Required();
  d.Field("helperIntro", &StageDisplayPreview::helperIntro).Required();
  d.Field("announceViews", &StageDisplayPreview::announceViews);
  d.Field("readyDirector", &StageDisplayPreview::readyDirector);
  d.Field("goDirector", &StageDisplayPreview::goDirector);
  d.Field("playOnStart", &StageDisplayPreview::playOnStart);
  d.Operation("Play", &StageDisplayPreview::Play);
}

void StageDisplayPreview::OnStart() {
  if (playOnStart) Play();
}

void StageDisplayPreview::Play() {
  if (!gameData) gameData = std::make_unique<GameData>();
  GameData& data = *gameData;
  // Has to precede intro->SetUp, which looks the blessing view up through this function.
  SetBlessEffectViewLookup(&FindPreviewBlessView);
  // The views are initialised once, against the GameData that later plays reuse.
  if (!initialized) {
    initialized = true;
    if (StageTimerUI* t = timer.Get()) t->Initialize(data);
    for (const auto& view : announceViews)
      if (CountDownAnnounceView* v = view.Get()) v->Initialize(data);
  }
  // Cuts the chain of an unfinished play, so its intro or timelines cannot move the new play on to
  // a later mode.
  disposables.Clear();
  data.SetGameMode(GameMode::Wait);
  data.FeverData().ReturnNormalMode();
  data.SetSproutlingEffectFlags(flags);
  const bool timerPlus = (flags & HelperSproutlingEffectFlag::TimerPlus) != HelperSproutlingEffectFlag::None;
  // With stageTime 60, timerPlusSeconds 30 and TimerPlus set, the limit is 90 while the time left
  // starts at 60. Without the flag both are 60.
  data.SetStageLimitTime(stageTime + (timerPlus ? timerPlusSeconds : 0));
  data.SetLeftTime(stageTime);
  for (const auto& view : announceViews)
    if (CountDownAnnounceView* v = view.Get()) v->SetUp(data);
  ShowDirector(readyDirector, false);
  ShowDirector(goDirector, false);

  HelperSproutlingEffectView* intro = helperIntro.Get();
  if (!intro) return;
  intro->SetUp(flags);
  data.SetGameMode(GameMode::HelperIntro);
  // The emitted value is ignored and only the completion moves on, which also comes when no effect
  // is reserved.
  intro->PlayHelperIntro(data).Subscribe(
      disposables, [] {}, [this] { StartReady(); });
}

void StageDisplayPreview::StartReady() {
  GameData& data = *gameData;
  data.SetGameMode(GameMode::Ready);
  engine::anim::TimelinePlayer* ready = readyDirector.Get();
  auto go = [this] {
    ShowDirector(readyDirector, false);
    gameData->SetGameMode(GameMode::Playing);
    if (engine::anim::TimelinePlayer* g = goDirector.Get()) {
      g->Object().SetActive(true);
      g->Stop();
      g->Play();
      g->Stopped().First().Subscribe(disposables, [this] { ShowDirector(goDirector, false); });
    }
  };
  // With no ready timeline, play begins at once.
  if (!ready) {
    go();
    return;
  }
  ready->Object().SetActive(true);
  ready->Stop();
  ready->Play();
  // Subscribed after the Stop() above, so that call is not taken for the end of the count-down.
  ready->Stopped().First().Subscribe(disposables, go);
}

void StageDisplayPreview::OnUpdate() {
  if (!gameData) return;
  GameData& data = *gameData;
  // The clock stands still outside Playing and during fever.
  if (data.Mode().Value() != GameMode::Playing || data.FeverData().IsOnFeverMode()) return;
  // Clamped so that a long frame ends on exactly 0: 0.01 left with a delta of 0.02 gives 0, and
  // the mode becomes Finish.
  const float left = std::max(0.0f, data.GameLeftTime().Value() - engine::Time::Delta());
  data.SetLeftTime(left);
  if (left <= 0) data.SetGameMode(GameMode::Finish);
}

void StageDisplayPreview::OnDestroy() {
  disposables.Clear();
  // The lookup is shared by the whole program, so it is removed along with this component.
  SetBlessEffectViewLookup(nullptr);
}

}  // namespace CorvatApp::Harvest
