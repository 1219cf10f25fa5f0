/*
 * A change of rank sets a goal, and the effect then flies one star at a time until it is reached.
 * Each flight has two signals: the timeline switching on the signal object marks the arrival,
 * which reveals the star and plays its sound, and the timeline stopping starts the next flight or
 * hides the effect. currentStarRank ties these together as the number of the star in flight,
 * counted from 1. Initialization has to come before any rank change, since it finds the timeline
 * and makes the subscriptions that keep the chain going.
 */
#include "framework/stage/display/score/game_score_rank_view.h"

#include <optional>

#include "engine/rx/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "framework/presentation/screen_point.h"
#include "framework/stage/game_data.h"
#include "framework/stage/stage_records.h"

namespace CorvatApp::Harvest {

namespace {

// The centre of an object on screen: its rect's when it is a user-interface
// object that has been laid out, none otherwise.
std::optional<engine::Vec2> ScreenCentre(const engine::SceneObject& o) {
  auto* rect = o.GetComponent<engine::ui::RectTransform>();
  // An empty rect is taken as not laid out yet; its centre would be meaningless, so the caller
  // uses the world position instead.
  if (!rect || rect->ScreenRect().width <= 0 || rect->ScreenRect().height <= 0) return std::nullopt;
  return rect->ScreenRect().Center();
}

// Moves `o` so that its pivot lands on `screen`, through its parent's rect,
// which is laid out even while `o` itself is hidden.
bool PlaceAtScreenPoint(engine::SceneObject& o, engine::Vec2 screen) {
  auto* rect = o.GetComponent<engine::ui::RectTransform>();
  engine::SceneObject* parent = o.Parent();
  auto* parentRect = parent ? parent->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rect || !parentRect) return false;
  std::optional<engine::Vec2> local = ScreenToLocalPoint(*parentRect, screen);
  if (!local) return false;
  const engine::ui::UiRect& r = parentRect->Rect();
  const engine::Vec2 anchor = (rect->anchorMin + rect->anchorMax) * 0.5f;
  // anchoredPosition counts from the anchor's point in the parent, while the local point is in the
  // parent's own coordinates, so the anchor's point is subtracted. For a parent with x -100 and
  // width 200, an anchor of 0 lies at -100, and a local x of 30 becomes 130. Stretched anchors are
  // treated as their midpoint.
  rect->anchoredPosition = *local - engine::Vec2(r.x + anchor.x * r.width, r.y + anchor.y * r.height);
  return true;
}

// Puts `o` where `onto` is: on screen for user-interface objects, in the world otherwise.
void PlaceOnto(engine::SceneObject& o, const engine::SceneObject& onto) {
  if (std::optional<engine::Vec2> centre = ScreenCentre(onto)) {
    if (PlaceAtScreenPoint(o, *centre)) return;
  }
  // Also reached when the screen placement fails, for example because `o` has no parent rect.
  o.SetPosition(onto.Position());
}

}  // namespace

void RankStarUI::Describe(engine::Describer<RankStarUI>& d) {
  d.Field("back", &RankStarUI::back);
  d.Field("star", &RankStarUI::star).Required();
  d.Field("scaleFrom", &RankStarUI::scaleFrom);
  d.Field("scaleTo", &RankStarUI::scaleTo);
  d.Field("scaleEaseType", &RankStarUI::scaleEaseType);
  d.Field("colorFrom", &RankStarUI::colorFrom);
  d.Field("colorTo", &RankStarUI::colorTo);
  d.Field("duration", &RankStarUI::duration);
}

void RankStarUI::SetUp() {
  if (engine::ui::Image* s = star.Get()) s->Object().SetActive(false);
}

void RankStarUI::Show() {
  engine::ui::Image* s = star.Get();
  if (s && !s->Object().ActiveSelf()) s->Object().SetActive(true);
}

void RankStarUI::Hide() {
  engine::ui::Image* s = star.Get();
  if (s && s->Object().ActiveSelf()) s->Object().SetActive(false);
}

bool RankStarUI::IsShown() const {
  engine::ui::Image* s = star.Get();
  return s && s->Object().ActiveSelf();
}

void RankStartEffect::Describe(engine::Describer<RankStartEffect>& d) {
  d.Field("rankStartEndPositionTarget", &RankStartEffect::rankStartEndPositionTarget).Required();
  d.Field("uiRankVisibleSignal", &RankStartEffect::uiRankVisibleSignal).Required();
  d.Field("getEffectParent", &RankStartEffect::getEffectParent).Required();
}

void RankStartEffect::Initailize() {
  // A second run would double the subscriptions, and each arrival would then be handled twice.
  if (initialized) return;
  initialized = true;
  playableDirector = GetComponent<engine::anim::TimelinePlayer>();
  if (engine::anim::TimelinePlayer* director = playableDirector.Get()) director->Prepare();
  Object().SetActive(false);
  GameScoreRankView* view = Object().GetComponentInParent<GameScoreRankView>();
  // An effect placed outside the view's hierarchy still finds its view by searching the world.
  if (!view) view = engine::World::Get().FindObjectOfType<GameScoreRankView>(true);
  gameScoreRankView = view;
  canvas = view ? view->Object().GetComponentInParent<engine::ui::Canvas>() : nullptr;

  engine::rx::ObserveEveryValueChanged([signal = uiRankVisibleSignal] {
    engine::SceneObject* s = signal.Get();
    return s && s->ActiveSelf();
  }).Where([this](bool active) {
      // Only a switch from off to on during a counted flight is an arrival. The timeline must
      // therefore switch the signal off again between flights, or the next star would go
      // unnoticed.
      return active && currentStarRank > 0;
    }).Subscribe(Lifetime(), [this](bool) { OnStarArrived(); });
  if (engine::anim::TimelinePlayer* director = playableDirector.Get())
    director->Stopped().Subscribe(Lifetime(), [this](const engine::rx::Unit&) { PlayNextStarEffect(); });
  // The target is moved on every update of a flight, so the star still lands on its slot if the
  // row moves meanwhile.
  engine::rx::EveryUpdate()
      .Where([this](const engine::rx::Unit&) {
        engine::anim::TimelinePlayer* director = playableDirector.Get();
        return currentStarRank > 0 && director && director->IsPlaying();
      })
      .Subscribe(Lifetime(), [this](const engine::rx::Unit&) { FollowSlot(); });
}

void RankStartEffect::OnStarArrived() {
  if (engine::SceneObject* effect = getEffectParent.Get()) {
    // Switched off, moved, then switched on, so the effect restarts at the new place and is never
    // seen jumping there.
    effect->SetActive(false);
    if (engine::SceneObject* target = rankStartEndPositionTarget.Get()) PlaceOnto(*effect, *target);
    effect->SetActive(true);
  }
  if (GameScoreRankView* view = gameScoreRankView.Get()) view->UpdateRank(currentStarRank);
  PlayGetStarAudio(currentStarRank);
}

void RankStartEffect::FollowSlot() {
  GameScoreRankView* view = gameScoreRankView.Get();
  engine::SceneObject* target = rankStartEndPositionTarget.Get();
  if (!view || !target) return;
  const auto& stars = view->StarList();
  // Star numbers start at 1 and slots at 0: the second star flies to stars[1]. A rank beyond the
  // row leaves the target where it was.
  const int index = currentStarRank - 1;
  if (index < 0 || index >= static_cast<int>(stars.size())) return;
  if (RankStarUI* slot = stars[static_cast<std::size_t>(index)].Get()) PlaceOnto(*target, slot->Object());
}

void RankStartEffect::SetUp() {
  // The counts go first: stopping tells the stop stream, which must find nothing left to fly.
  ResetEffect();
  // With both counts at zero the stop handler merely hides the object. Were starRank still 3 after
  // one flight, this stop would launch the second star.
  if (engine::anim::TimelinePlayer* director = playableDirector.Get()) director->Stop();
  Object().SetActive(false);
}

void RankStartEffect::ResetEffect() {
  if (GameScoreRankView* view = gameScoreRankView.Get()) view->UpdateRank(0);
  starRank = 0;
  currentStarRank = 0;
  if (engine::SceneObject* effect = getEffectParent.Get()) effect->SetActive(false);
}

void RankStartEffect::StartEffect(int rank) {
  // Only the goal moves. A rise during a flight is picked up when that flight stops: from 0 to 3
  // gives three flights in turn. A lower rank takes no delivered star away.
  starRank = rank;
  PlayNextStarEffect();
}

void RankStartEffect::PlayNextStarEffect() {
  engine::anim::TimelinePlayer* director = playableDirector.Get();
  if (director && director->IsPlaying()) return;
  if (currentStarRank >= starRank) {
    Object().SetActive(false);
    return;
  }
  // Counted before the flight starts, because both the slot to follow and the star to reveal are
  // read from this number while it is under way.
  ++currentStarRank;
  Object().SetActive(true);
  if (!director) return;
  director->SetTime(0);
  // Applies the pose at time zero at once, so the end of the previous flight does not linger.
  director->Evaluate();
  director->Play();
}

void RankStartEffect::PlayGetStarAudio(int rank) {
  // Every rank other than 1 and 2 gets the third sound.
  const std::string& clip = rank == 1 ? GetStar1SE : rank == 2 ? GetStar2SE : GetStar3SE;
  StageRecorder::Current().PlayOneShotSE(clip.c_str());
}

void GameScoreRankView::Describe(engine::Describer<GameScoreRankView>& d) {
  d.Field("starEffect", &GameScoreRankView::starEffect).Required();
  d.Field("starList", &GameScoreRankView::starList);
}

void GameScoreRankView::Initialize(GameData& gameData) {
  // The effect has to be ready before the subscription below can start it.
  if (RankStartEffect* effect = starEffect.Get()) effect->Initailize();
  gameData.Score().CurrentRank().Changes().Subscribe(Lifetime(), [this](const int& rank) {
    if (RankStartEffect* effect = starEffect.Get()) effect->StartEffect(rank);
  });
}

void GameScoreRankView::SetUp() {
  if (RankStartEffect* effect = starEffect.Get()) effect->SetUp();
  // The effect's reset already clears the row through UpdateRank(0), but only if it exists and has
  // found this view; this loop hides the stars either way.
  for (auto& s : starList) {
    if (RankStarUI* star = s.Get()) star->SetUp();
  }
}

void GameScoreRankView::UpdateRank(int rank) {
  for (std::size_t i = 0; i < starList.size(); ++i) {
    RankStarUI* star = starList[i].Get();
    // An unassigned slot is skipped but keeps its index, so the stars after it do not shift.
    if (!star) continue;
    if (static_cast<int>(i) < rank)
      star->Show();
    else
      star->Hide();
  }
}

}  // namespace CorvatApp::Harvest
