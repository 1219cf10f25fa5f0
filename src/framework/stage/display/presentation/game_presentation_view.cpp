/*
 * Plays the stage's timelines and signals when the caller may go on. The count-down leads into the
 * go timeline, while the finish waits for both the time-up timeline and a jingle. PlayFromStart is
 * the shared way to run a timeline, and the end handlers live in one set of disposables. SetUp
 * clears that set, so a presentation cut short does not signal its end into the next play.
 */
#include "framework/stage/display/presentation/game_presentation_view.h"

#include "framework/stage/display/timer/count_down_view.h"
#include "framework/stage/game_data.h"

namespace CorvatApp::Harvest {
namespace rx = engine::rx;
using engine::anim::TimelinePlayer;

void GamePresentationView::Describe(engine::Describer<GamePresentationView>& d) {
  d.Field("challengeStageDirector", &GamePresentationView::challengeStageDirector);
  d.Field("startCountDownDirector", &GamePresentationView::startCountDownDirector).Required();
  d.Field("gameGoDirector", &GamePresentationView::gameGoDirector);
  d.Field("timeUpDirector", &GamePresentationView::timeUpDirector).Required();
  d.Field("announceViewList", &GamePresentationView::announceViewList);
}

// Copies share one state, so finishing the copy held by a handler reaches the observable already
// handed out. The done flag is set before the signal, so anyone who subscribes during it is
// answered at once.
void GamePresentationView::Completion::Finish() {
  if (state->done) return;
  state->done = true;
  state->finished.OnNext();
}

rx::Observable<rx::Unit> GamePresentationView::Completion::AsObservable() const {
  std::shared_ptr<State> s = state;
  return rx::Observable<rx::Unit>([s](const rx::ObserverPtr<rx::Unit>& down) -> rx::DisposablePtr {
    // Serves a subscriber who comes after the end, as when no count-down is set and Finish runs
    // before the observable is even returned. Otherwise that caller would wait forever.
    if (s->done) {
      rx::Deliver(down, rx::Unit{});
      rx::DeliverCompleted(down);
      return nullptr;
    }
    auto inner = std::make_shared<rx::ObserverState<rx::Unit>>();
    inner->owner = down->owner;
    // Completes right after the one value, so early and late subscribers see the same sequence.
    inner->next = [down](const rx::Unit& u) {
      rx::Deliver(down, u);
      rx::DeliverCompleted(down);
    };
    return s->finished.AsObservable().First().SubscribeObserver(inner);
  });
}

std::vector<TimelinePlayer*> GamePresentationView::Directors() const {
  std::vector<TimelinePlayer*> out;
  for (const auto* r : {&challengeStageDirector, &startCountDownDirector, &gameGoDirector, &timeUpDirector}) {
    if (TimelinePlayer* d = r->Get()) out.push_back(d);
  }
  return out;
}

void GamePresentationView::PrepareDirectors() {
  // Builds each timeline's tracks now rather than on its first frame.
  for (TimelinePlayer* d : Directors())
    d->Evaluate();
}

void GamePresentationView::Initialize(GameData& gameData) {
  PrepareDirectors();
  for (const auto& view : announceViewList) {
    if (CountDownAnnounceView* v = view.Get()) v->Initialize(gameData);
  }
}

void GamePresentationView::SetUp(GameData& gameData) {
  // Comes before the directors are stopped: a handler still subscribed could take the stop for an
  // end, and the count-down's would start the go timeline.
  disposables.Clear();
  for (const auto& view : announceViewList) {
    if (CountDownAnnounceView* v = view.Get()) v->SetUp(gameData);
  }
  // A retry may come in the middle of a presentation: the next one starts from the top.
  for (TimelinePlayer* d : Directors()) {
    d->Stop();
    d->Object().SetActive(false);
  }
}

// The order matters. Stop comes before the wait, so ending an earlier run is not taken for the end
// of this one, and Play comes after it, so even a very short timeline's end is caught.
void GamePresentationView::PlayFromStart(TimelinePlayer& director, TimelineAnimationWaiter& waiter,
                                         std::function<void()> onStopped) {
  director.Object().SetActive(true);
  director.Stop();
  waiter.WaitAnimation(director).First().Subscribe(disposables, [onStopped = std::move(onStopped)] { onStopped(); });
  director.Play();
}

rx::Observable<rx::Unit> GamePresentationView::PlayReadyGoAnim(bool isChallengeMode) {
  Completion completion;
  if (TimelinePlayer* challenge = challengeStageDirector.Get(); challenge && isChallengeMode) {
    engine::Ref<TimelinePlayer> ref(challenge);
    // Beside the count-down: it holds nothing up.
    PlayFromStart(*challenge, challengeAnimationWaiter, [ref] {
      if (TimelinePlayer* d = ref.Get()) d->Object().SetActive(false);
    });
  }
  TimelinePlayer* countDown = startCountDownDirector.Get();
  if (!countDown) {
    PlayGameGoAnim();
    completion.Finish();
    return completion.AsObservable();
  }
  engine::Ref<TimelinePlayer> ref(countDown);
  PlayFromStart(*countDown, mainAnimationWaiter, [this, ref, completion]() mutable {
    if (TimelinePlayer* d = ref.Get()) d->Object().SetActive(false);
    // The go timeline is started but not waited for; the completion fires while it may still be
    // running.
    PlayGameGoAnim();
    completion.Finish();
  });
  return completion.AsObservable();
}

void GamePresentationView::PlayGameGoAnim() {
  TimelinePlayer* go = gameGoDirector.Get();
  if (!go) return;
  engine::Ref<TimelinePlayer> ref(go);
  PlayFromStart(*go, goAnimationWaiter, [ref] {
    if (TimelinePlayer* d = ref.Get()) d->Object().SetActive(false);
  });
}

rx::Observable<rx::Unit> GamePresentationView::PlayFinishAnim() {
  Completion completion;
  // Both must end; whichever is later finishes the presentation.
  auto open = std::make_shared<int>(2);
  // The copies of this handler share the counter. If there is no time-up director, the direct call
  // below takes it from 2 to 1, and the jingle's end takes it to 0 and finishes.
  auto one = [open, completion]() mutable {
    if (--*open == 0) completion.Finish();
  };
  if (TimelinePlayer* timeUp = timeUpDirector.Get()) {
    // The time-up object stays active after its timeline ends; SetUp switches it off for the next
    // play.
    PlayFromStart(*timeUp, timeUpAnimationWaiter, one);
  } else {
    one();
  }
  soundWaiter.PlayBgmAsObservable(StageFinishJingle, 0, 0, 0)
      .Subscribe(
          disposables, [] {}, one);
  return completion.AsObservable();
}

}  // namespace CorvatApp::Harvest
