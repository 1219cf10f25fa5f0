/*
 * Two routes lead from the game data to the overlay. The presenter's Initialize subscribes once to
 * the fever mode, which starts and finishes the view; its SetUp subscribes anew for each play to
 * the harvests, which raise the stage and bounce the box. The view keeps no stage variable: the
 * active state of the feverSecond and feverThird objects is the stage, set by the Start methods,
 * read by GetFeverStage and cleared by SetUpOnPreStart. Waiters chain the end of one timeline to
 * the next step, and clearing the view's disposables cancels the steps still pending.
 */
#include "framework/stage/display/fever/fever_mode_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "engine/rx/frame.h"
#include "framework/stage/display/fever/fever_box.h"
#include "framework/stage/game_data.h"
#include "framework/stage/tuning/game_data_fever_data.h"

namespace CorvatApp::Harvest {

namespace anim = engine::anim;

namespace {
const GameDataFeverData defaultFever;

float Lerp(float a, float b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

void Restart(const engine::Ref<anim::TimelinePlayer>& director) {
  anim::TimelinePlayer* d = director.Get();
  if (!d) return;
  d->Stop();
  d->Play();
}

void ShowDirector(const engine::Ref<anim::TimelinePlayer>& director, bool shown) {
  if (anim::TimelinePlayer* d = director.Get()) d->Object().SetActive(shown);
}

// Reads the object's own flag, not its state in the hierarchy, so the answer does not depend on
// whether the overlay above it is shown.
bool IsShown(const engine::Ref<anim::TimelinePlayer>& director) {
  const anim::TimelinePlayer* d = director.Get();
  return d && d->Object().ActiveSelf();
}
}  // namespace

// ---------------------------------------------------------------------------

void FeverStarIcon::Describe(engine::Describer<FeverStarIcon>& d) {
  d.Field("startTime", &FeverStarIcon::startTime);
  d.Field("animDuration", &FeverStarIcon::animDuration);
  d.Field("star", &FeverStarIcon::star).Required();
  d.Field("starScaleFrom", &FeverStarIcon::starScaleFrom);
  d.Field("starScaleTo", &FeverStarIcon::starScaleTo);
  d.Field("glow", &FeverStarIcon::glow).Required();
  d.Field("glowScaleFrom", &FeverStarIcon::glowScaleFrom);
  d.Field("glowScaleTo", &FeverStarIcon::glowScaleTo);
  d.Field("glowColorFrom", &FeverStarIcon::glowColorFrom);
  d.Field("glowColorTo", &FeverStarIcon::glowColorTo);
}

float FeverStarIcon::Weight(float time, float period) {
  // A period of zero or less gives no pulse, and the star stays at its "from" look. Otherwise, at
  // time 2.5 with period 2 the phase is 0.5 and the weight sin(45 degrees), about 0.71. fmod keeps
  // the sign of the time, so a negative time gives a negative sine that the clamp turns into 0: a
  // startTime below zero holds the star still until the time passes zero.
  if (!(period > 0)) return 0;
  const float phase = std::fmod(time, period);
  return std::clamp(std::sin(phase / period * 3.14159265f), 0.0f, 1.0f);
}

void FeverStarIcon::UpdateAnimation(float time) {
  // One full sine arch per period: a shrinks and grows back within animDuration.
  const float a = Weight(time, animDuration);
  if (engine::ui::Image* s = star.Get()) {
    const float k = Lerp(starScaleFrom, starScaleTo, a);
    s->Object().SetLocalScale({k, k, 1});
  }
  if (engine::ui::Image* g = glow.Get()) {
    const float k = Lerp(glowScaleFrom, glowScaleTo, a);
    g->Object().SetLocalScale({k, k, 1});
    g->color = engine::Color::Lerp(glowColorFrom, glowColorTo, std::clamp(a, 0.0f, 1.0f));
  }
}

void FeverStarIcon::UpdateAnimation() {
  animationTime += engine::Time::Delta();
  UpdateAnimation(animationTime);
}

void FeverStarIconView::Describe(engine::Describer<FeverStarIconView>& d) {
  d.Field("starIconList", &FeverStarIconView::starIconList);
}

void FeverStarIconView::Initialize() {
  // A second subscription would advance each star twice per frame and double its speed.
  disposables.Clear();
  engine::rx::EveryUpdate().Subscribe(disposables, [this] {
    for (const auto& icon : starIconList)
      if (FeverStarIcon* i = icon.Get()) i->UpdateAnimation();
  });
}

void FeverStarIconView::ResetAnimation() {
  // Each star returns to its own startTime, so the offsets between the stars are the same in every
  // fever. The new time is drawn at the next update.
  for (const auto& icon : starIconList)
    if (FeverStarIcon* i = icon.Get()) i->ResetAnimation();
}

// ---------------------------------------------------------------------------

void FeverModeView::Describe(engine::Describer<FeverModeView>& d) {
  d.Field("feverCommonInDirector", &FeverModeView::feverCommonInDirector).Required();
  d.Field("feverFirstInDirector", &FeverModeView::feverFirstInDirector).Required();
  d.Field("feverSecondInDirector", &FeverModeView::feverSecondInDirector).Required();
  d.Field("feverThirdInDirector", &FeverModeView::feverThirdInDirector).Required();
  d.Field("feverCommonOutDirector", &FeverModeView::feverCommonOutDirector).Required();
  d.Field("feverFirstOutDirector", &FeverModeView::feverFirstOutDirector).Required();
  d.Field("feverSecondOutDirector", &FeverModeView::feverSecondOutDirector).Required();
  d.Field("feverThirdOutDirector", &FeverModeView::feverThirdOutDirector).Required();
  d.Field("feverSecond", &FeverModeView::feverSecond).Required();
  d.Field("feverThird", &FeverModeView::feverThird).Required();
  d.Field("feverBox", &FeverModeView::feverBox).Required();
  d.Field("feverLeaf", &FeverModeView::feverLeaf).Required();
  d.Field("finishDirector", &FeverModeView::finishDirector).Required();
  d.Field("starIconView", &FeverModeView::starIconView).Required();
  d.Field("feverLogo", &FeverModeView::feverLogo);
}

// Unset references are dropped, so callers need no null check. The box, the leaf and
// finishDirector are not listed, which means SetUpOnPreStart does not stop them through their own
// references.
std::vector<anim::TimelinePlayer*> FeverModeView::StageDirectors() const {
  std::vector<anim::TimelinePlayer*> list;
  for (const auto* r : {&feverCommonInDirector, &feverFirstInDirector, &feverSecondInDirector, &feverThirdInDirector,
                        &feverCommonOutDirector, &feverFirstOutDirector, &feverSecondOutDirector,
                        &feverThirdOutDirector, &feverSecond, &feverThird})
    if (anim::TimelinePlayer* p = r->Get()) list.push_back(p);
  return list;
}

void FeverModeView::Initialize() {
  if (FeverStarIconView* stars = starIconView.Get()) stars->Initialize();
  // Built with the scene: a timeline first played in the middle of fever would build then.
  for (anim::TimelinePlayer* p : StageDirectors())
    p->Prepare();
  for (const auto* r : {&feverBox, &feverLeaf})
    if (anim::TimelinePlayer* p = r->Get()) p->Prepare();
}

void FeverModeView::SetUp() {
  Object().SetActive(false);
  SetUpOnPreStart();
}

void FeverModeView::SetUpOnPreStart() {
  // Pending waits are dropped before the timelines are stopped, since a stop could count as the
  // end of a wait. A finish wait left from the previous fever would also hide the overlay that
  // StartFeverView has just shown.
  disposables.Clear();
  for (anim::TimelinePlayer* p : StageDirectors())
    p->Stop();
  // Hiding both objects is what puts the stage back to First.
  ShowDirector(feverSecond, false);
  ShowDirector(feverThird, false);
  if (engine::SceneObject* logo = feverLogo.Get()) logo->SetActive(true);
}

void FeverModeView::StartFeverView() {
  Object().SetActive(true);
  // The reset is repeated here, not left to SetUp alone, because fever can start more than once in
  // a play and the last one may have reached a higher stage.
  SetUpOnPreStart();
  StartFirstView();
}

void FeverModeView::StartFirstView() {
  Restart(feverCommonInDirector);
  Restart(feverFirstInDirector);
  if (FeverStarIconView* stars = starIconView.Get()) stars->ResetAnimation();
  // The logo shows only during the common entrance; SetUpOnPreStart brings it back for the next
  // fever. With no such timeline it stays on.
  if (anim::TimelinePlayer* commonIn = feverCommonInDirector.Get()) {
    firstWaiter.WaitAnimation(*commonIn).First().Subscribe(disposables, [this] {
      if (engine::SceneObject* logo = feverLogo.Get()) logo->SetActive(false);
    });
  }
}

void FeverModeView::StartSecondView() {
  // Showing the object raises the stage at once, while the entrance is still playing, so the next
  // harvest is already measured against the border of the third stage. The stage's own timeline
  // starts only when the entrance has ended.
  ShowDirector(feverSecond, true);
  Restart(feverSecondInDirector);
  if (anim::TimelinePlayer* in = feverSecondInDirector.Get())
    secondWaiter.WaitAnimation(*in).First().Subscribe(disposables, [this] { Restart(feverSecond); });
}

void FeverModeView::StartThirdView() {
  // The second stage's object stays shown beneath the third, and FinishFeverView relies on that to
  // play both exits.
  ShowDirector(feverThird, true);
  Restart(feverThirdInDirector);
  if (anim::TimelinePlayer* in = feverThirdInDirector.Get())
    thirdWaiter.WaitAnimation(*in).First().Subscribe(disposables, [this] { Restart(feverThird); });
}

void FeverModeView::FinishFeverView() {
  Restart(feverCommonOutDirector);
  Restart(feverFirstOutDirector);
  // Only stages that were reached play their exit: a fever that got to Second runs the common,
  // first and second ones.
  if (IsShown(feverSecond)) Restart(feverSecondOutDirector);
  if (IsShown(feverThird)) Restart(feverThirdOutDirector);
  anim::TimelinePlayer* finish = finishDirector.Get();
  if (!finish) {
    Object().SetActive(false);
    return;
  }
  // The wait begins after the restarts, because the Stop inside Restart could otherwise end it
  // early if finishDirector is among the timelines restarted.
  finishWaiter.WaitAnimation(*finish).First().Subscribe(disposables, [this] { Object().SetActive(false); });
}

void FeverModeView::OnHarvest() {
  if (anim::TimelinePlayer* box = feverBox.Get()) {
    // The box rewinds at every throw, even in the middle of a bounce, so each delivery is seen to
    // land.
    box->SetTime(0);
    box->Evaluate();
    box->Play();
  }
  if (anim::TimelinePlayer* leaf = feverLeaf.Get()) {
    // The time is checked as well as the state, so a leaf that still reports Playing at its end
    // counts as finished. A 2 second flutter at 1.2 is left alone; at 2.0 it starts again.
    const bool fluttering = leaf->State() == anim::PlayState::Playing && leaf->Time() < leaf->Duration();
    if (!fluttering) {
      leaf->Stop();
      leaf->SetTime(0);
      leaf->Evaluate();
      leaf->Play();
    }
  }
}

FeverModeView::FeverStage FeverModeView::GetFeverStage() const {
  // Third is tested first, as the second stage's object is still shown then.
  if (IsShown(feverThird)) return FeverStage::Third;
  if (IsShown(feverSecond)) return FeverStage::Second;
  return FeverStage::First;
}

// ---------------------------------------------------------------------------

void FeverModeViewPresenter::Describe(engine::Describer<FeverModeViewPresenter>& d) {
  d.Field("colorGradingBoard", &FeverModeViewPresenter::colorGradingBoard);
  d.Field("feverModeView", &FeverModeViewPresenter::feverModeView).Required();
  d.Field("feverData", &FeverModeViewPresenter::feverData).Required();
  d.Field("feverBoxPresenter", &FeverModeViewPresenter::feverBoxPresenter).Required();
}

void FeverModeViewPresenter::Initialize(GameData& gameData, PlayerController* playerController) {
  if (FeverModeView* view = feverModeView.Get()) view->Initialize();
  if (FeverBoxPresenter* box = feverBoxPresenter.Get()) box->Initialize(gameData, playerController);
  // This subscription lasts across plays, so it has its own container; SetUp clears the other one
  // at each play.
  lifeDisposables.Clear();
  using Mode = FeverModeData::Mode;
  FeverChangesWhilePlaying(gameData).Subscribe(lifeDisposables, [this](Mode mode) {
    ColorGradingBoard* board = colorGradingBoard.Get();
    FeverModeView* view = feverModeView.Get();
    if (mode == Mode::Fever) {
      // The stages are counted per fever, so harvests from an earlier fever must not carry over.
      harvestCount = 0;
      if (board) board->ExecuteColorGrading(1, GradingDuration);
      if (view) view->StartFeverView();
    } else {
      if (board) board->ExecuteColorGrading(0, GradingDuration);
      if (view) view->FinishFeverView();
    }
  });
}

void FeverModeViewPresenter::SetUp(GameData& gameData) {
  // Without this a replay would leave the old subscriptions in place and count each harvest twice.
  disposables.Clear();
  if (FeverModeView* view = feverModeView.Get()) view->SetUp();
  if (FeverBoxPresenter* box = feverBoxPresenter.Get()) box->SetUp();
  GameData* data = &gameData;
  // Mode and fever are read when a harvest arrives, not when the play is set up, so one
  // subscription covers all the fevers of the play.
  auto inFever = [data](const HarvestItemPtr&) {
    return data->Mode().Value() == GameMode::Playing && data->FeverData().IsOnFeverMode();
  };
  data->Order().OnHarvest().Where(inFever).Subscribe(disposables, [this](const HarvestItemPtr& item) {
    FeverModeView* view = feverModeView.Get();
    if (!view) return;
    const FeverStage stage = view->GetFeverStage();
    if (stage == FeverStage::Third) return;
    harvestCount += item->resultData ? item->resultData->harvestCount : 0;
    // The count is not reset between stages, so both borders are measured from the start of the
    // fever: with borders 10 and 25, the third stage comes at 25 in all, not 35. One harvest
    // raises at most one stage; a jump from 8 to 30 shows the second, and the next harvest event
    // brings the third.
    if (harvestCount >= GetBorder(stage)) StartNextFeverView(stage);
  });
  // Kept apart from the counting, which returns early at the third stage, while the box has to go
  // on bouncing there.
  data->Order().OnHarvest().Where(inFever).Subscribe(disposables, [this](const HarvestItemPtr& item) {
    if (!item->isThrowed) return;
    if (FeverModeView* view = feverModeView.Get()) view->OnHarvest();
  });
}

int FeverModeViewPresenter::GetBorder(FeverStage stage) const {
  const GameDataFeverData& tuning = feverData ? *feverData : defaultFever;
  switch (stage) {
    case FeverStage::First: return tuning.FeverSecondHarvestCount();
    case FeverStage::Second: return tuning.FeverThirdHarvestCount();
    // No border lies above the third stage, so the largest int stands for one that is out of
    // reach.
    default: return std::numeric_limits<int>::max();
  }
}

void FeverModeViewPresenter::StartNextFeverView(FeverStage stage) {
  FeverModeView* view = feverModeView.Get();
  if (!view) return;
  // Both tests look at the stage passed in, not at the view's current one, so a call with First
  // does not run on into the third stage. Third does nothing.
  if (stage == FeverStage::First) view->StartSecondView();
  if (stage == FeverStage::Second) view->StartThirdView();
}

void FeverModeViewPresenter::OnDestroy() {
  disposables.Clear();
  lifeDisposables.Clear();
}

}  // namespace CorvatApp::Harvest
