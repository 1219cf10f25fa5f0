#pragma once
// Frame-stepped routines as coroutines. A routine starts at once and runs until
// its first wait; it may wait on time, a condition, a stream, the next frame or
// the end of the frame, and may wait on another routine, which then runs inside
// it. A routine belongs to an owner and ends with it.
//
//   Routine Ripple(int rings) {
//     for (int d = 0; d <= rings; ++d) {
//       RebuildRing(d);
//       co_await WaitSeconds(0.04f);
//     }
//   }
//   StartRoutine(Ripple(3));

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/rx/frame.h"

namespace engine::rx {

enum class WaitPhase : std::uint8_t { Timers, EndOfFrame };

struct RoutineState {
  std::coroutine_handle<> leaf;  // the innermost running frame, resumed next
  std::function<bool()> ready;   // the present wait; none while running
  WaitPhase phase = WaitPhase::Timers;
  std::uint64_t readyFrame = 0;  // the first frame in whose phase the wait is tested
  const Owner* owner = nullptr;
  bool stopped = false;
  bool done = false;
  bool running = false;
  std::exception_ptr error;
  std::function<void()> onFinished;  // when the routine ran to its end
  std::shared_ptr<void> root;        // keeps the outermost frame
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.continuation && !p.state->stopped) {
          p.state->leaf = p.continuation;
          return p.continuation;
        }
        if (!p.continuation) p.state->done = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {
      state->error = std::current_exception();
      state->stopped = true;
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Waiting on a routine runs it inside the waiting one until it ends.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    parent.promise().state->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

  Handle ReleaseHandle() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// The routines of one engine.
class RoutineRunner {
 public:
  ~RoutineRunner();
  std::shared_ptr<RoutineState> Start(Routine routine, const Owner* owner);
  void Stop(const std::shared_ptr<RoutineState>& state);
  void StopOwnedBy(const Owner* owner);
  void StopAll();
  // Resumes the routines whose wait of this phase is over.
  void Run(WaitPhase phase, std::uint64_t frame);
  std::size_t Count() const { return routines_.size(); }

 private:
  void Resume(RoutineState& s);
  void Finish(const std::shared_ptr<RoutineState>& s);
  std::vector<std::shared_ptr<RoutineState>> routines_;
  int depth_ = 0;
};

RoutineRunner& CurrentRoutines();

// A routine that may be asked to stop; empty handles are harmless.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  void Stop();
  bool Running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
  }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Starts a routine for an owner; with none (nullptr, said out loud) it ends
// only by itself or by the handle, which the caller must then keep.
[[nodiscard]] RoutineHandle StartRoutine(Routine routine, const Owner* owner);

// A stream that runs the routine `make` returns when subscribed; it emits once
// and completes when the routine ends. Disposing the subscription stops it.
Observable<Unit> FromRoutine(std::function<Routine()> make);

// ---- waits ---------------------------------------------------------------

namespace detail {
struct WaitBase {
  static void Suspend(Routine::Handle h, std::function<bool()> ready, WaitPhase phase = WaitPhase::Timers) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->ready = std::move(ready);
    s->phase = phase;
    // A timed wait is tested from the next frame on; an end-of-frame wait at
    // the end of this one.
    s->readyFrame = phase == WaitPhase::EndOfFrame ? CurrentFrame() : CurrentFrame() + 1;
  }
};
}  // namespace detail

struct WaitSeconds : detail::WaitBase {
  explicit WaitSeconds(float s, TimeKind k = TimeKind::Scaled) : seconds(s), kind(k) {}
  float seconds;
  TimeKind kind;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    double due = Now(kind) + seconds;
    Suspend(h, [due, k = kind] { return Now(k) >= due; });
  }
  void await_resume() const noexcept {}
};

// Conditions are tested at once, then at the end of each frame. The predicate
// must hold nothing that needs destroying (capture pointers and references):
// GCC 12 destroys what a co_await operand owns more than once.
template <class P>
struct WaitUntil : detail::WaitBase {
  static_assert(std::is_trivially_destructible_v<P>,
                "a routine's wait condition may capture only pointers, references and plain values");
  explicit WaitUntil(P p) : pred(std::move(p)) {}
  P pred;
  bool await_ready() { return pred(); }
  void await_suspend(Routine::Handle h) {
    Suspend(
        h, [p = pred]() mutable { return p(); }, WaitPhase::EndOfFrame);
  }
  void await_resume() const noexcept {}
};

template <class P>
auto WaitWhile(P p) {
  return WaitUntil([p = std::move(p)]() mutable { return !p(); });
}

struct NextFrame : detail::WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    Suspend(h, [] { return true; });
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame : detail::WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    Suspend(
        h, [] { return true; }, WaitPhase::EndOfFrame);
  }
  void await_resume() const noexcept {}
};

// Waits for a stream's first value (nothing when it completes without one).
template <class T>
struct WaitFor : detail::WaitBase {
  explicit WaitFor(Observable<T> s) : stream(std::move(s)) {}
  Observable<T> stream;
  struct Box {
    std::optional<T> value;
    bool arrived = false;
    Subscription sub;
  };
  std::shared_ptr<Box> box = std::make_shared<Box>();

  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) {
    // The handlers hold the box weakly: the box owns the subscription, and the
    // awaiter owns the box, so stopping the routine ends the subscription.
    std::weak_ptr<Box> w = box;
    box->sub = stream.First().Subscribe(
        [w](const T& v) {
          if (auto b = w.lock()) {
            b->value = v;
            b->arrived = true;
          }
        },
        [w] {
          if (auto b = w.lock()) b->arrived = true;
        },
        h.promise().state->owner);
    if (box->arrived) return false;
    Suspend(h, [w] {
      auto b = w.lock();
      return !b || b->arrived;
    });
    return true;
  }
  std::optional<T> await_resume() {
    box->sub.Dispose();
    return std::move(box->value);
  }
};

}  // namespace engine::rx
