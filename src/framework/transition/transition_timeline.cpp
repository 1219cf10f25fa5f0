/*
 * Covers and uncovers the screen by playing one of two timelines and taking the player's stop as
 * the end of the move. Start shows the root at the moving sort order and subscribes to that stop.
 * A finished cover stays visible at its lower order, while a finished uncover is hidden.
 */
#include "framework/transition/transition_timeline.h"

#include "engine/ui/canvas.h"

namespace CorvatApp {

void TransitionTimeline::Prepare() {
  if (prepared) return;
  prepared = true;
  if (auto* root = TransitionRoot()) canvasGroup = root->GetComponent<engine::ui::CanvasGroup>();
}

void TransitionTimeline::OnStart() {
  Prepare();
  // A move begun before this start has already shown the root, and hiding it here would blank that
  // move.
  if (moved) return;
  finished = true;
  if (auto* root = TransitionRoot()) root->SetActive(false);
}

void TransitionTimeline::StartIn(float, std::function<void()> done) {
  Start(Mode::In, std::move(done));
}

void TransitionTimeline::StartOut(float, std::function<void()> done) {
  Start(Mode::Out, std::move(done));
}

void TransitionTimeline::Start(Mode m, std::function<void()> done) {
  Prepare();
  std::function<void()> cut = BeginMove(std::move(done));
  // Drops the subscription of an interrupted move; its late stop would otherwise run the old
  // finish and take the new move's callback.
  stopped.Clear();
  moved = true;
  finished = false;
  mode = m;
  if (auto* root = TransitionRoot()) root->SetActive(true);
  // A finished uncover leaves alpha at 0, so the next move has to raise it.
  if (auto* g = canvasGroup.Get()) g->alpha = 1;
  SetSortingOrder(movingSortingOrder);
  auto finish = [this, m] {
    finished = true;
    // Lowered before the callback, which therefore finds the cover already at its resting order.
    if (m == Mode::Out) SetSortingOrder(coveredSortingOrder);
    if (auto done = TakeDone()) done();
    if (m == Mode::In) {
      if (auto* root = TransitionRoot()) root->SetActive(false);
      if (auto* g = canvasGroup.Get()) g->alpha = 0;
    }
  };
  engine::anim::TimelinePlayer* player = (m == Mode::In ? inTimeline : outTimeline).Get();
  if (!player) {
    // Without its timeline a move could never end; it ends at once instead.
    finish();
    if (cut) cut();
    return;
  }
  player->Play();
  player->Stopped().First().Subscribe(stopped, [finish = std::move(finish)]() mutable { finish(); });
  if (cut) cut();
}

void TransitionTimeline::SetSortingOrder(int order) {
  if (auto* root = TransitionRoot()) {
    if (auto* canvas = root->GetComponent<engine::ui::Canvas>()) canvas->sortingOrder = order;
  }
}

void TransitionTimeline::Describe(engine::Describer<TransitionTimeline>& d) {
  TransitionBase::Describe(d);
  d.Field("inTimeline", &TransitionTimeline::inTimeline);
  d.Field("outTimeline", &TransitionTimeline::outTimeline);
  d.Field("movingSortingOrder", &TransitionTimeline::movingSortingOrder);
  d.Field("coveredSortingOrder", &TransitionTimeline::coveredSortingOrder);
}

}  // namespace CorvatApp
