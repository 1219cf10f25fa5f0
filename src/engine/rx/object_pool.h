#pragma once
// A queue of reusable component instances. Renting activates one (making one
// when the queue is empty), returning deactivates it; subclasses decide what
// making, renting, returning and clearing mean. Preloading spreads the making
// over frames. An instance destroyed behind the pool's back, even one still
// on its way out this frame, is neither counted nor handed out.

#include <algorithm>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/rx/routine.h"
#include "engine/scene/scene_object.h"

namespace engine::rx {

template <class T>
class ObjectPool {
 public:
  virtual ~ObjectPool() { *alive_ = false; }

  // How many instances the queue may hold.
  virtual int MaxPoolCount() const { return std::numeric_limits<int>::max(); }

  T& Rent() {
    if (disposed_) throw std::logic_error("ObjectPool was already disposed.");
    while (!queue_.empty()) {
      Ref<T> r = queue_.front();
      queue_.pop_front();
      if (T* t = Live(r)) {
        OnBeforeRent(*t);
        return *t;
      }
    }
    T& made = Make();
    OnBeforeRent(made);
    return made;
  }

  void Return(T& instance) {
    if (disposed_) throw std::logic_error("ObjectPool was already disposed.");
    // Queued once, however often it is handed back: otherwise two renters would share it.
    for (const Ref<T>& queued : queue_) {
      if (queued.Get() == &instance) return;
    }
    if (Count() + 1 > MaxPoolCount()) throw std::logic_error("Reached Max PoolSize");
    DropGone();
    OnBeforeReturn(instance);
    queue_.emplace_back(&instance);
  }

  // Empties the queue, clearing each instance (destroying it, by default).
  void Clear(bool callOnBeforeRent = false) {
    while (!queue_.empty()) {
      Ref<T> r = queue_.front();
      queue_.pop_front();
      if (T* t = Live(r)) {
        if (callOnBeforeRent) OnBeforeRent(*t);
        OnClear(*t);
      }
    }
  }

  // Keeps `ratio` of the queue, at least `minSize`, clearing the rest.
  void Shrink(float ratio, int minSize, bool callOnBeforeRent = false) {
    int keep = std::max(minSize, static_cast<int>(static_cast<float>(Count()) * ratio));
    while (Count() > keep) {
      Ref<T> r = queue_.front();
      queue_.pop_front();
      if (T* t = Live(r)) {
        if (callOnBeforeRent) OnBeforeRent(*t);
        OnClear(*t);
      }
    }
  }

  // Makes instances until the queue holds `count`, at most `perFrame` a
  // frame; the stream emits once when done.
  Observable<Unit> PreloadAsync(int count, int perFrame) {
    auto alive = alive_;
    return FromRoutine([this, alive, count, perFrame]() { return Preload(alive, count, perFrame); });
  }

  // The instances waiting in the queue.
  int Count() const {
    return static_cast<int>(std::count_if(queue_.begin(), queue_.end(), [](const Ref<T>& r) { return Live(r); }));
  }
  // Whether this pool made `instance` and it is still about, waiting in the
  // queue or rented out.
  bool Owns(const T& instance) const {
    if (instance.Object().IsDestroying()) return false;
    return std::any_of(made_.begin(), made_.end(), [&](const Ref<T>& r) { return r.Get() == &instance; });
  }
  bool IsDisposed() const { return disposed_; }
  void Dispose() {
    if (disposed_) return;
    Clear();
    disposed_ = true;
  }

 protected:
  virtual T& CreateInstance() = 0;
  virtual void OnBeforeRent(T& instance) { instance.Object().SetActive(true); }
  virtual void OnBeforeReturn(T& instance) { instance.Object().SetActive(false); }
  virtual void OnClear(T& instance) { Destroy(instance.Object()); }

 private:
  // Stops when the pool is disposed or gone: `alive` outlives the pool.
  Routine Preload(std::shared_ptr<bool> alive, int count, int perFrame) {
    perFrame = std::max(1, perFrame);
    while (*alive && !disposed_ && Count() < count) {
      DropGone();
      for (int i = 0; i < perFrame && Count() < count; ++i) {
        T& made = Make();
        OnBeforeReturn(made);
        queue_.emplace_back(&made);
      }
      if (Count() < count) co_await NextFrame();
    }
  }

  static T* Live(const Ref<T>& r) {
    T* t = r.Get();
    return t && !t->Object().IsDestroying() ? t : nullptr;
  }
  void DropGone() {
    std::erase_if(queue_, [](const Ref<T>& r) { return !Live(r); });
  }
  T& Make() {
    std::erase_if(made_, [](const Ref<T>& r) { return !Live(r); });
    T& made = CreateInstance();
    made_.emplace_back(&made);
    return made;
  }

  std::deque<Ref<T>> queue_;
  std::vector<Ref<T>> made_;
  bool disposed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::rx
