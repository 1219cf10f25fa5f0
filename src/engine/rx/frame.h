#pragma once
// Streams driven by the frame: per-frame and fixed-step ticks, timers on game,
// unscaled or real time, frame delays and values watched each frame. A tick of
// an inactive owner is skipped, so an inactive object costs nothing here.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/rx/subject.h"

namespace engine::rx {

enum class FramePhase : std::uint8_t {
  FixedUpdate,  // each 50 Hz physics step
  Update,       // with the per-frame hooks
  Timers,       // with routines, after the per-frame hooks
  LateUpdate,   // with cameras and layout
  EndOfFrame,   // after drawing
  Count
};

enum class TimeKind : std::uint8_t { Scaled, Unscaled, Real };

// The tick lists of one engine.
class FrameStreams {
 public:
  FrameStreams();
  FrameStreams(const FrameStreams&) = delete;
  FrameStreams& operator=(const FrameStreams&) = delete;
  void Fire(FramePhase phase);
  // The same stream each time: asking for it allocates nothing.
  Observable<Unit> Of(FramePhase phase) const;
  std::size_t ObserverCount(FramePhase phase) const;

 private:
  static constexpr std::size_t kPhases = static_cast<std::size_t>(FramePhase::Count);
  std::array<std::shared_ptr<detail::ObserverList<Unit>>, kPhases> lists_;
  std::array<Observable<Unit>, kPhases> streams_;
};

FrameStreams& CurrentFrameStreams();
double Now(TimeKind kind);
std::uint64_t CurrentFrame();

inline Observable<Unit> EveryUpdate() {
  return CurrentFrameStreams().Of(FramePhase::Update);
}
inline Observable<Unit> EveryFixedUpdate() {
  return CurrentFrameStreams().Of(FramePhase::FixedUpdate);
}
inline Observable<Unit> EveryLateUpdate() {
  return CurrentFrameStreams().Of(FramePhase::LateUpdate);
}
inline Observable<Unit> EveryEndOfFrame() {
  return CurrentFrameStreams().Of(FramePhase::EndOfFrame);
}

// One value after `seconds`, then completes. Checked once a frame, after the
// per-frame hooks.
Observable<Unit> Timer(float seconds, TimeKind kind = TimeKind::Scaled);
// 0, 1, 2 ... every `period` seconds, the first after one period.
Observable<std::int64_t> Interval(float period, TimeKind kind = TimeKind::Scaled);
// One value after `frames` frames (1: the next frame), then completes.
Observable<Unit> TimerFrame(int frames = 1);

// The getter's value at once, then each frame on which it differs.
template <class F, class T = std::decay_t<std::invoke_result_t<F>>>
Observable<T> ObserveEveryValueChanged(F getter) {
  return Observable<T>([getter](const ObserverPtr<T>& down) -> DisposablePtr {
    auto last = std::make_shared<T>(getter());
    down->Next(*last);
    if (down->stopped) return nullptr;
    auto up = std::make_shared<ObserverState<Unit>>();
    up->owner = down->owner;
    up->next = [getter, last, down](const Unit&) {
      T now = getter();
      if (now == *last) return;
      *last = now;
      down->Next(*last);
    };
    return EveryUpdate().SubscribeObserver(up);
  });
}

template <class T>
Observable<T> Observable<T>::Delay(float seconds) const {
  auto src = *this;
  return Observable<T>([src, seconds](const ObserverPtr<T>& down) -> DisposablePtr {
    auto group = std::make_shared<Group>();
    auto pending = std::make_shared<int>(0);
    auto sourceDone = std::make_shared<bool>(false);
    std::weak_ptr<Group> wg = group;
    auto up = std::make_shared<ObserverState<T>>();
    up->owner = down->owner;
    up->next = [seconds, down, wg, pending, sourceDone](const T& v) {
      ++*pending;
      auto fire = std::make_shared<ObserverState<Unit>>();
      fire->owner = down->owner;
      fire->next = [down, v, pending, sourceDone](const Unit&) {
        down->Next(v);
        if (--*pending == 0 && *sourceDone) down->Complete();
      };
      auto d = Timer(seconds).SubscribeObserver(fire);
      if (auto g = wg.lock()) g->Add(std::move(d));
    };
    up->completed = [down, pending, sourceDone] {
      *sourceDone = true;
      if (*pending == 0) down->Complete();
    };
    group->Add(src.SubscribeObserver(up));
    return group;
  });
}

template <class T>
Observable<T> Observable<T>::DelayFrame(int frames) const {
  return SelectMany([frames](const T& v) { return TimerFrame(frames).Select([v](const Unit&) { return v; }); });
}

}  // namespace engine::rx
