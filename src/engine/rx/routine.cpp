/*
 * Steps coroutines from one wait to the next. Start takes the frame from a Routine, lists a shared
 * state for it and resumes it up to its first wait; Run tests the listed waits of one phase and
 * resumes the routines whose wait is over. Stop and Finish free the frames, and ended entries
 * leave the list later, in Run or StopAll. RoutineHandle and FromRoutine hold weak references, so
 * the list keeps a state alive between steps.
 */
#include "engine/rx/routine.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine::rx {

namespace {
// Destroying the outermost frame also destroys its locals, including an inner Routine it is
// waiting on.
struct RootFrame {
  Routine::Handle handle;
  ~RootFrame() {
    if (handle) handle.destroy();
  }
};
}  // namespace

RoutineRunner::~RoutineRunner() {
  StopAll();
}

std::shared_ptr<RoutineState> RoutineRunner::Start(Routine routine, const Owner* owner) {
  Routine::Handle h = routine.ReleaseHandle();
  auto state = std::make_shared<RoutineState>();
  if (!h) {
    state->done = true;
    return state;
  }
  // Must precede the first resume: the waits and unhandled_exception reach the state through the
  // promise.
  h.promise().state = state.get();
  state->owner = owner;
  state->leaf = h;
  auto root = std::make_shared<RootFrame>();
  root->handle = h;
  state->root = root;
  routines_.push_back(state);
  Resume(*state);  // a routine starts at once
  if (state->done || state->stopped) Finish(state);
  return state;
}

void RoutineRunner::Resume(RoutineState& s) {
  // Cleared before the resume, since the routine's next wait sets it again during this step.
  s.ready = nullptr;
  s.running = true;
  depth_++;
  s.leaf.resume();
  depth_--;
  s.running = false;
  if (s.error) {
    try {
      std::rethrow_exception(s.error);
    } catch (const std::exception& e) {
      ReportHandlerError(s.owner, e.what());
    } catch (...) {
      ReportHandlerError(s.owner, "routine failed");
    }
    s.error = nullptr;
  }
}

void RoutineRunner::Finish(const std::shared_ptr<RoutineState>& s) {
  // An exception in the outermost routine sets both flags, so a failed routine does not count as
  // having run to its end.
  bool ranToEnd = s->done && !s->stopped;
  s->stopped = true;
  if (!s->running) s->root.reset();  // frees the frames; never while one of them runs
  if (ranToEnd && s->onFinished) {
    auto f = std::move(s->onFinished);
    f();
  }
}

void RoutineRunner::Stop(const std::shared_ptr<RoutineState>& s) {
  if (!s || s->stopped) return;
  s->stopped = true;
  s->onFinished = nullptr;
  // A routine that stops itself is still executing here; its frames stay until Resume returns and
  // Finish frees them.
  if (!s->running) s->root.reset();
}

void RoutineRunner::StopOwnedBy(const Owner* owner) {
  for (auto& s : routines_) {
    if (s->owner == owner) Stop(s);
  }
}

void RoutineRunner::StopAll() {
  for (auto& s : routines_)
    Stop(s);
  routines_.clear();
}

void RoutineRunner::Run(WaitPhase phase, std::uint64_t frame) {
  // Routines started during this pass lie beyond n and wait for a later Run; the second bound
  // covers StopAll emptying the list midway.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    // Copied, because a resumed routine may start another and make the vector reallocate.
    std::shared_ptr<RoutineState> s = routines_[i];
    if (s->stopped || s->done || s->running || !s->ready) continue;
    // A timed wait set in frame 10 has readyFrame 11; an end-of-frame wait set in frame 10 can
    // pass in frame 10.
    if (s->phase != phase || frame < s->readyFrame) continue;
    if (s->owner && !s->owner->IsActiveOwner()) continue;
    bool go;
    try {
      go = s->ready();
    } catch (const std::exception& e) {
      ReportHandlerError(s->owner, e.what());
      Stop(s);
      continue;
    }
    if (!go) continue;
    Resume(*s);
    if (s->done || s->stopped) Finish(s);
  }
  // Erasing inside a running routine would shift entries that an outer pass still indexes.
  if (depth_ == 0) {
    for (auto& s : routines_) {
      if (s->stopped && !s->running) s->root.reset();
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](auto& s) { return s->stopped || s->done; }),
                    routines_.end());
  }
}

RoutineRunner& CurrentRoutines() {
  return Engine::Get().Routines();
}

void RoutineHandle::Stop() {
  if (auto s = state_.lock()) CurrentRoutines().Stop(s);
}

RoutineHandle StartRoutine(Routine routine, const Owner* owner) {
  return RoutineHandle(CurrentRoutines().Start(std::move(routine), owner));
}

namespace {
Routine RunThenEmit(Routine inner, ObserverPtr<Unit> observer) {
  co_await inner;
  observer->Next(Unit{});
  observer->Complete();
}
}  // namespace

Observable<Unit> FromRoutine(std::function<Routine()> make) {
  return Observable<Unit>([make = std::move(make)](const ObserverPtr<Unit>& down) -> DisposablePtr {
    auto started = std::make_shared<std::weak_ptr<RoutineState>>();
    // Disposing the subscription is what stops the routine.
    auto d = std::make_shared<SingleAssignment>([started] {
      if (auto s = started->lock()) CurrentRoutines().Stop(s);
    });
    *started = CurrentRoutines().Start(RunThenEmit(make(), down), down->owner);
    return d;
  });
}

}  // namespace engine::rx
