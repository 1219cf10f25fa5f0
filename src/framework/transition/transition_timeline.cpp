#include "framework/transition/transition_timeline.h"

namespace CorvatApp {

void TransitionTimeline::Prepare() {
  if (prepared) return;
  prepared = true;
  if (auto* root = TransitionRoot()) canvasGroup = root->GetComponent<engine::ui::CanvasGroup>();
}

void TransitionTimeline::OnStart() {
  Prepare();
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
  moved = true;
  finished = false;
  mode = m;
  if (auto* root = TransitionRoot()) root->SetActive(true);
  if (auto* g = canvasGroup.Get()) g->alpha = 1;
  auto finish = [this, m, done = std::move(done)] {
    finished = true;
    if (done) done();
    if (m == Mode::In) {
      if (auto* root = TransitionRoot()) root->SetActive(false);
      if (auto* g = canvasGroup.Get()) g->alpha = 0;
    }
  };
  stopped.Clear();
  engine::anim::TimelinePlayer* player = (m == Mode::In ? inTimeline : outTimeline).Get();
  if (!player) {
    // Without its timeline a move could never end; it ends at once instead.
    finish();
    return;
  }
  player->Play();
  player->Stopped().First().Subscribe(stopped, [finish = std::move(finish)]() mutable { finish(); });
}

void TransitionTimeline::Describe(engine::Describer<TransitionTimeline>& d) {
  TransitionBase::Describe(d);
  d.Field("inTimeline", &TransitionTimeline::inTimeline);
  d.Field("outTimeline", &TransitionTimeline::outTimeline);
}

}  // namespace CorvatApp
