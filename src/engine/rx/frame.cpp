/*
 * Turns the phases of the engine's frame into streams and builds the timers on top of them. Fire
 * pushes one tick into the list of a phase, and the streams that Of hands out attach their
 * observers to those same lists. Timer, Interval and TimerFrame share OnTimerTicks, which polls a
 * step on the Timers phase and ends its own subscription once the step returns true. Streams and
 * clock are both reached through Engine::Get.
 */
#include "engine/rx/frame.h"

#include "engine/core/engine.h"

namespace engine::rx {

FrameStreams::FrameStreams() {
  for (std::size_t i = 0; i < kPhases; ++i) {
    lists_[i] = std::make_shared<detail::ObserverList<Unit>>();
    // A stream copied out through Of can outlive this object, so it holds its list weakly;
    // subscribing after the list is gone yields null instead of a dangling access.
    std::weak_ptr<detail::ObserverList<Unit>> w = lists_[i];
    streams_[i] = Observable<Unit>([w](const ObserverPtr<Unit>& o) -> DisposablePtr {
      auto l = w.lock();
      return l ? detail::Attach(l, o) : nullptr;
    });
  }
}

void FrameStreams::Fire(FramePhase phase) {
  auto list = lists_[static_cast<std::size_t>(phase)];
  // An observer without an owner passes the filter on every tick.
  list->Emit(Unit{}, [](const ObserverState<Unit>& o) { return !o.owner || o.owner->IsActiveOwner(); });
}

Observable<Unit> FrameStreams::Of(FramePhase phase) const {
  return streams_[static_cast<std::size_t>(phase)];
}

std::size_t FrameStreams::ObserverCount(FramePhase phase) const {
  return lists_[static_cast<std::size_t>(phase)]->observers.size();
}

FrameStreams& CurrentFrameStreams() {
  return Engine::Get().Streams();
}

double Now(TimeKind kind) {
  const Clock& c = Engine::Get().GetClock();
  switch (kind) {
    case TimeKind::Scaled: return c.elapsed;
    case TimeKind::Unscaled: return c.unscaledElapsed;
    case TimeKind::Real: return c.realTime;
  }
  return c.elapsed;
}

std::uint64_t CurrentFrame() {
  return Engine::Get().GetClock().frame;
}

namespace {

// A tick on the timer phase that runs `step` each frame until it returns true.
template <class Step>
DisposablePtr OnTimerTicks(const ObserverPtr<Unit>& down, Step step) {
  auto self = std::make_shared<SingleAssignment>();
  auto up = std::make_shared<ObserverState<Unit>>();
  // Carrying the owner over lets Fire skip this tick too, so a timer that falls due while its
  // owner is inactive fires on the first tick after it wakes.
  up->owner = down->owner;
  std::weak_ptr<SingleAssignment> ws = self;
  // The handler refers to its subscription weakly, since the subscription leads back to this
  // observer and a strong pointer could close a cycle.
  up->next = [step, ws](const Unit&) mutable {
    if (step()) {
      if (auto s = ws.lock()) s->Dispose();
    }
  };
  self->Set(CurrentFrameStreams().Of(FramePhase::Timers).SubscribeObserver(up));
  return self;
}

}  // namespace

Observable<Unit> Timer(float seconds, TimeKind kind) {
  return Observable<Unit>([seconds, kind](const ObserverPtr<Unit>& down) -> DisposablePtr {
    // Read at subscription, not when Timer is called, so each subscriber waits the full time.
    double due = Now(kind) + seconds;
    return OnTimerTicks(down, [down, due, kind] {
      if (Now(kind) < due) return false;
      down->Next(Unit{});
      down->Complete();
      return true;
    });
  });
}

Observable<std::int64_t> Interval(float period, TimeKind kind) {
  return Observable<std::int64_t>([period, kind](const ObserverPtr<std::int64_t>& down) -> DisposablePtr {
    // This observer receives no values; it only carries the owner into OnTimerTicks, which expects
    // a Unit observer.
    auto tick = std::make_shared<ObserverState<Unit>>();
    tick->owner = down->owner;
    auto next = std::make_shared<double>(Now(kind) + period);
    auto count = std::make_shared<std::int64_t>(0);
    return OnTimerTicks(tick, [down, next, count, period, kind] {
      // One value a frame at most, even when a long frame spans several periods.
      if (Now(kind) < *next) return down->stopped;
      *next += period;
      // Missed periods are dropped. With period 1 and next at 12, a tick at 14.5 moves next to 13,
      // still past, so it becomes 15.5 and one value goes out.
      if (*next <= Now(kind)) *next = Now(kind) + period;
      down->Next((*count)++);
      return down->stopped;
    });
  });
}

Observable<Unit> TimerFrame(int frames) {
  return Observable<Unit>([frames](const ObserverPtr<Unit>& down) -> DisposablePtr {
    // Clamping keeps a negative count from wrapping to a huge unsigned frame number. Subscribed in
    // frame 100 with frames 1, due is 101.
    std::uint64_t due = CurrentFrame() + static_cast<std::uint64_t>(std::max(frames, 0));
    return OnTimerTicks(down, [down, due] {
      if (CurrentFrame() < due) return false;
      down->Next(Unit{});
      down->Complete();
      return true;
    });
  });
}

}  // namespace engine::rx
