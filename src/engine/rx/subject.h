#pragma once
// Hot sources: a Subject passes on what it is given; a ReactiveProperty holds a
// value and tells its subscribers the present value, then every change.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/rx/observable.h"

namespace engine::rx {

namespace detail {

// The observer list shared by a subject and its subscriptions. Observers are
// called in subscription order; one that is disposed, or added, while values
// are being delivered is skipped for that value.
template <class T>
struct ObserverList {
  std::vector<ObserverPtr<T>> observers;
  int depth = 0;
  bool dirty = false;
  bool completed = false;

  void Compact() {
    if (!dirty || depth > 0) return;
    observers.erase(std::remove(observers.begin(), observers.end(), nullptr), observers.end());
    dirty = false;
  }
  void Remove(const ObserverState<T>* o) {
    for (auto& p : observers) {
      if (p.get() == o) {
        p = nullptr;
        dirty = true;
      }
    }
    Compact();
  }

  // `active(observer)` decides whether an observer takes this value.
  template <class Active>
  void Emit(const T& value, Active active) {
    if (completed) return;
    depth++;
    const std::size_t n = observers.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (i >= observers.size()) break;
      ObserverPtr<T> o = observers[i];
      if (!o || o->stopped || !active(*o)) continue;
      Deliver(o, value);
    }
    depth--;
    Compact();
  }
  // Walks the list in place: once completed, nobody is added to it, and one
  // disposed meanwhile only leaves an empty entry.
  void Complete() {
    if (completed) return;
    completed = true;
    depth++;
    for (std::size_t i = 0; i < observers.size(); ++i) {
      // Held for the call: the handler may dispose its own subscription.
      if (ObserverPtr<T> o = observers[i]) DeliverCompleted(o);
    }
    depth--;
    observers.clear();
  }
};

template <class T>
class ListSubscription final : public Disposable {
 public:
  ListSubscription(std::weak_ptr<ObserverList<T>> list, ObserverPtr<T> o)
      : list_(std::move(list)), observer_(std::move(o)) {}
  void Dispose() override {
    if (disposed_) return;
    disposed_ = true;
    observer_->stopped = true;
    if (auto l = list_.lock()) l->Remove(observer_.get());
    observer_.reset();
  }
  bool Finished() const override { return disposed_ || observer_->stopped; }

 private:
  std::weak_ptr<ObserverList<T>> list_;
  ObserverPtr<T> observer_;
  bool disposed_ = false;
};

template <class T>
DisposablePtr Attach(const std::shared_ptr<ObserverList<T>>& list, const ObserverPtr<T>& o) {
  if (list->completed) {
    o->Complete();
    return nullptr;
  }
  list->observers.push_back(o);
  return std::make_shared<ListSubscription<T>>(list, o);
}

}  // namespace detail

template <class T = Unit>
class Subject {
 public:
  Subject() : list_(std::make_shared<detail::ObserverList<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) {
    auto keep = list_;
    keep->Emit(value, [](const ObserverState<T>&) { return true; });
  }
  void OnNext() requires std::is_same_v<T, Unit> { OnNext(Unit{}); }
  void OnCompleted() {
    auto keep = list_;
    keep->Complete();
  }
  bool HasObservers() const {
    return std::any_of(list_->observers.begin(), list_->observers.end(), [](auto& o) { return o && !o->stopped; });
  }

  Observable<T> AsObservable() const {
    std::weak_ptr<detail::ObserverList<T>> w = list_;
    return Observable<T>([w](const ObserverPtr<T>& o) -> DisposablePtr {
      auto l = w.lock();
      return l ? detail::Attach(l, o) : nullptr;
    });
  }

 private:
  std::shared_ptr<detail::ObserverList<T>> list_;
};

template <class T>
class ReactiveProperty {
 public:
  ReactiveProperty() : ReactiveProperty(T{}) {}
  explicit ReactiveProperty(T initial) : state_(std::make_shared<State>()) { state_->value = std::move(initial); }
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return state_->value; }
  // Stores the value; subscribers hear of it only when it changed.
  void SetValue(const T& value) {
    if (state_->value == value) return;
    SetValueAndForceNotify(value);
  }
  // Stores the value and tells nobody; later subscribers see it.
  void SetValueWithoutNotify(const T& value) { state_->value = value; }
  void SetValueAndForceNotify(const T& value) {
    auto keep = state_;
    keep->value = value;
    // Each change is told as it was made: a handler that sets the value again
    // starts its own round, and the rest of this one still hears this value.
    const T told = keep->value;
    keep->list->Emit(told, [](const ObserverState<T>&) { return true; });
  }

  // The present value at once, then every change.
  Observable<T> AsObservable() const {
    std::weak_ptr<State> w = state_;
    return Observable<T>([w](const ObserverPtr<T>& o) -> DisposablePtr {
      auto s = w.lock();
      if (!s) return nullptr;
      Deliver(o, s->value);
      if (o->stopped) return nullptr;
      return detail::Attach(s->list, o);
    });
  }
  // Changes only.
  Observable<T> Changes() const {
    std::weak_ptr<State> w = state_;
    return Observable<T>([w](const ObserverPtr<T>& o) -> DisposablePtr {
      auto s = w.lock();
      return s ? detail::Attach(s->list, o) : nullptr;
    });
  }

 private:
  struct State {
    T value{};
    std::shared_ptr<detail::ObserverList<T>> list = std::make_shared<detail::ObserverList<T>>();
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine::rx
