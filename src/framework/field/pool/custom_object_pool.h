#pragma once
// The queue-based pool behind the field object factories. What renting and
// returning do to an instance is left entirely to the concrete pool (the field
// objects' pools park returned objects instead of deactivating them); the
// pool itself keeps idle instances first in, first out, and offers clearing,
// shrinking (also on a timer), preloading spread over frames, and disposal.

#include <algorithm>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/rx/frame.h"
#include "engine/rx/routine.h"
#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

// What a preload ends with: no error when enough instances are idle.
struct PoolPreloadResult {
  std::exception_ptr error;
  bool Succeeded() const { return !error; }
};

template <class T>
class CustomObjectPool {
 public:
  CustomObjectPool() = default;
  CustomObjectPool(const CustomObjectPool&) = delete;
  CustomObjectPool& operator=(const CustomObjectPool&) = delete;
  virtual ~CustomObjectPool() { *alive_ = false; }

  virtual int MaxPoolCount() const { return std::numeric_limits<int>::max(); }
  // Idle instances; one destroyed behind the pool's back, even one still on
  // its way out this frame, is none.
  int Count() const {
    return static_cast<int>(std::count_if(q.begin(), q.end(), [](const engine::Ref<T>& r) { return Live(r); }));
  }
  bool IsDisposed() const { return isDisposed; }

  virtual void Dispose() { Dispose(true); }

  // The oldest idle instance, or a new one when none is idle; OnBeforeRent runs either way.
  T& Rent() {
    ThrowIfDisposed();
    T* instance = nullptr;
    // An idle instance destroyed behind the pool's back is dropped, never handed out.
    while (!instance && !q.empty()) {
      instance = Live(q.front());
      q.pop_front();
    }
    if (!instance) instance = &CreateInstance();
    OnBeforeRent(*instance);
    return *instance;
  }

  void Return(T* instance) {
    ThrowIfDisposed();
    if (!instance) throw std::invalid_argument("instance");
    if (Count() + 1 >= MaxPoolCount()) throw std::logic_error("Reached Max PoolSize");
    OnBeforeReturn(*instance);
    q.emplace_back(instance);
  }

  void Clear(bool callOnBeforeRent = false) {
    while (!q.empty())
      ClearOne(callOnBeforeRent);
  }

  // Keeps max(minSize, ratio x Count) idle instances, the ratio clamped to 0..1.
  void Shrink(float instanceCountRatio, int minSize, bool callOnBeforeRent = false) {
    float ratio = std::clamp(instanceCountRatio, 0.0f, 1.0f);
    int keep = std::max(minSize, static_cast<int>(static_cast<float>(Count()) * ratio));
    while (Count() > keep)
      ClearOne(callOnBeforeRent);
  }

  // Shrinks every `checkIntervalSeconds` until the pool is disposed (the timer
  // ends at its first tick after that) or the subscription is disposed.
  [[nodiscard]] engine::rx::Subscription StartShrinkTimer(float checkIntervalSeconds, float instanceCountRatio,
                                                          int minSize, bool callOnBeforeRent = false) {
    auto alive = alive_;
    return engine::rx::Interval(checkIntervalSeconds)
        .TakeWhile([this, alive](const std::int64_t&) { return *alive && !isDisposed; })
        .Subscribe([this, alive, instanceCountRatio, minSize, callOnBeforeRent](const std::int64_t&) {
          Shrink(instanceCountRatio, minSize, callOnBeforeRent);
        });
  }

  // Makes instances, at most `threshold` a frame, each made and then returned,
  // until `preloadCount` are idle; emits once when done or when one could not
  // be made or returned. Disposing the subscription stops it.
  engine::rx::Observable<PoolPreloadResult> PreloadAsync(int preloadCount, int threshold) {
    auto alive = alive_;
    auto result = std::make_shared<PoolPreloadResult>();
    return engine::rx::FromRoutine([this, alive, preloadCount, threshold, result]() {
             return Preload(alive, preloadCount, std::max(1, threshold), result);
           })
        .Select([result](const engine::rx::Unit&) { return *result; });
  }

 protected:
  virtual T& CreateInstance() = 0;
  virtual void OnBeforeRent(T& instance) = 0;
  virtual void OnBeforeReturn(T& instance) = 0;
  // Destroys the instance's scene object.
  virtual void OnClear(T& instance) {
    if (!instance.Object().IsDestroying()) engine::Destroy(instance.Object());
  }
  virtual void Dispose(bool disposing) {
    if (isDisposed) return;
    if (disposing) Clear(false);
    isDisposed = true;
  }

 private:
  static T* Live(const engine::Ref<T>& r) {
    T* instance = r.Get();
    return instance && !instance->Object().IsDestroying() ? instance : nullptr;
  }
  void ThrowIfDisposed() const {
    if (isDisposed) throw std::logic_error("ObjectPool was already disposed.");
  }
  void ClearOne(bool callOnBeforeRent) {
    T* instance = Live(q.front());
    q.pop_front();
    if (!instance) return;
    if (callOnBeforeRent) OnBeforeRent(*instance);
    OnClear(*instance);
  }

  // `alive` outlives the pool, so a pool destroyed mid-preload ends the routine.
  engine::rx::Routine Preload(std::shared_ptr<bool> alive, int preloadCount, int threshold,
                              std::shared_ptr<PoolPreloadResult> result) {
    while (*alive && Count() < preloadCount) {
      std::erase_if(q, [](const engine::Ref<T>& r) { return !Live(r); });
      int make = std::min(preloadCount - Count(), threshold);
      try {
        for (int i = 0; i < make; ++i) {
          T& made = CreateInstance();
          Return(&made);
        }
      } catch (...) {
        result->error = std::current_exception();
        co_return;
      }
      co_await engine::rx::NextFrame();
    }
  }

  bool isDisposed = false;
  std::deque<engine::Ref<T>> q;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace CorvatApp::Harvest
