/*
 * Subscribing runs from the last operator up to the source: each operator makes an ObserverState
 * whose handlers forward to the one below, then subscribes it to the stream above. Values and
 * completion travel back down as plain nested calls on the emitter's stack, while disposables are
 * returned the other way. Ending a chain therefore has two halves: the stopped flag cuts off
 * values at once, and the disposables release the source. Operator state such as counters is
 * created during subscription, so two subscribers to one stream do not share it.
 */
#pragma once
// Streams: a source pushes values to its subscribers, operators make new
// streams from old ones, and every subscription has an owner.
//
//   gameData.Mode().AsObservable()
//       .Where([](GameMode m) { return m == GameMode::Playing; })
//       .First()
//       .Subscribe(disposables, [this] { PlayMusic(); });
//
// A handler that throws is logged with its owner's path; the stream goes on.
// A stream may be subscribed to, disposed or fired again from its own handler.

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/rx/disposable.h"

namespace engine::rx {

// One link of a chain, shared by whoever emits into it and the code that may stop it. Once stopped
// is set, by completion or by disposal, neither Next nor Complete calls a handler again. The owner
// is a plain pointer, not kept alive from here; null means that nobody owns the subscription.
template <class T>
struct ObserverState {
  std::function<void(const T&)> next;
  std::function<void()> completed;
  const Owner* owner = nullptr;
  bool stopped = false;

  void Next(const T& v) {
    if (!stopped && next) next(v);
  }
  // `next` is left in place: it may be the very handler running now.
  void Complete() {
    if (stopped) return;
    // Set before the callback runs, so that a value or a second completion raised from inside it
    // is ignored.
    stopped = true;
    // Moving the callback into a local releases what it captured as soon as it has run.
    if (auto c = std::move(completed)) c();
  }
};
template <class T>
using ObserverPtr = std::shared_ptr<ObserverState<T>>;

// Delivers a value from a source, logging what the handler throws.
template <class T>
void Deliver(const ObserverPtr<T>& o, const T& v) {
  // Operators call each other directly without catching, so an exception from any handler further
  // down the chain surfaces here. It is reported and swallowed, which lets a source that loops
  // over observers carry on with the next one.
  try {
    o->Next(v);
  } catch (const std::exception& e) {
    ReportHandlerError(o->owner, e.what());
  }
}
template <class T>
void DeliverCompleted(const ObserverPtr<T>& o) {
  try {
    o->Complete();
  } catch (const std::exception& e) {
    ReportHandlerError(o->owner, e.what());
  }
}

namespace detail {
// Lets a handler either take the value or take nothing. The form with an argument wins when both
// would compile. The wrapper is mutable so that a handler which changes its own captures can still
// be called.
template <class T, class F>
std::function<void(const T&)> AdaptHandler(F&& f) {
  if constexpr (std::is_invocable_v<F, const T&>) {
    return std::function<void(const T&)>(std::forward<F>(f));
  } else {
    return [g = std::forward<F>(f)](const T&) mutable { g(); };
  }
}
}  // namespace detail

// A recipe for subscribing, not a running stream: nothing happens until SubscribeObserver calls
// the stored function, and each call starts a separate run. Copies share that function, so
// operators capture their source by value.
template <class T>
class Observable {
 public:
  using ValueType = T;
  using SubscribeFn = std::function<DisposablePtr(const ObserverPtr<T>&)>;

  // A stream that never emits.
  Observable() = default;
  explicit Observable(SubscribeFn fn) : fn_(std::make_shared<const SubscribeFn>(std::move(fn))) {}

  // The library's own subscribe; the result must be kept or disposed.
  [[nodiscard]] DisposablePtr SubscribeObserver(const ObserverPtr<T>& o) const { return fn_ ? (*fn_)(o) : nullptr; }

  // Subscribes and hands the running subscription to the caller, who must keep it.
  template <class F>
  Subscription Subscribe(F&& onNext, std::function<void()> onCompleted = {}, const Owner* owner = nullptr) const {
    // The observer and its outer handle point at each other weakly, because strong pointers both
    // ways would keep the pair alive for good.
    auto obs = std::make_shared<ObserverState<T>>();
    obs->next = detail::AdaptHandler<T>(std::forward<F>(onNext));
    obs->owner = owner;
    auto outer = std::make_shared<SingleAssignment>([w = std::weak_ptr(obs)] {
      if (auto o = w.lock()) o->stopped = true;
    });
    // The handle is marked finished before the caller's callback runs, so Active is already false
    // inside it and a Disposables may prune the entry.
    obs->completed = [w = std::weak_ptr(outer), c = std::move(onCompleted)] {
      if (auto o = w.lock()) o->MarkFinished();
      if (c) c();
    };
    // The handle exists before the source is subscribed to, so a source that completes during this
    // call still finds it to mark.
    outer->Set(SubscribeObserver(obs));
    return Subscription(outer);
  }
  // Subscribes on behalf of a collection, which ends it on Clear or when it goes.
  template <class F>
  void Subscribe(Disposables& into, F&& onNext, std::function<void()> onCompleted = {}) const {
    // Passing the collection's owner here is what makes frame ticks wait while that owner is
    // inactive, since each operator copies the owner upstream.
    into.Add(Subscribe(std::forward<F>(onNext), std::move(onCompleted), into.GetOwner()));
  }

  // ---- operators --------------------------------------------------------

  template <class P>
  Observable<T> Where(P pred) const {
    return Lift<T>([pred](ObserverState<T>& up, ObserverPtr<T> down, auto) {
      up.next = [pred, down](const T& v) {
        if (pred(v)) down->Next(v);
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  template <class F, class R = std::invoke_result_t<F, const T&>>
  Observable<R> Select(F f) const {
    return Lift<R>([f](ObserverState<T>& up, ObserverPtr<R> down, auto) {
      up.next = [f, down](const T& v) { down->Next(f(v)); };
      up.completed = [down] { down->Complete(); };
    });
  }

  Observable<Unit> AsUnit() const {
    return Select([](const T&) { return Unit{}; });
  }

  template <class F>
  Observable<T> Do(F f) const {
    return Lift<T>([f](ObserverState<T>& up, ObserverPtr<T> down, auto) {
      auto g = detail::AdaptHandler<T>(f);
      up.next = [g, down](const T& v) {
        // If this call throws, the value does not go further down.
        g(v);
        down->Next(v);
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  // Passes on the first `count` values, then completes and ends the upstream subscription. A count
  // of zero or less completes at once without touching the source.
  Observable<T> Take(int count) const {
    if (count <= 0) return Empty();
    return Lift<T>([count](ObserverState<T>& up, ObserverPtr<T> down, const std::weak_ptr<SingleAssignment>& self) {
      auto left = std::make_shared<int>(count);
      up.next = [left, down, self](const T& v) {
        if (*left <= 0) return;
        // Counted before delivery, so a handler that makes the source emit again sees the reduced
        // number. With Take(2), a value raised while the first is being handled brings left to 0
        // and completes; when the outer call resumes, it finds 0 as well, and its repeated
        // Complete and Dispose do nothing.
        --*left;
        down->Next(v);
        if (*left == 0) {
          down->Complete();
          // Disposing also stops the upstream observer, which matters while the source is still
          // emitting from within its subscribe call.
          if (auto s = self.lock()) s->Dispose();
        }
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  Observable<T> First() const { return Take(1); }
  template <class P>
  Observable<T> First(P pred) const {
    return Where(std::move(pred)).Take(1);
  }

  // Skip(2) on 5, 6, 7, 8 passes 7 and 8. Zero or a negative count passes everything.
  Observable<T> Skip(int count) const {
    return Lift<T>([count](ObserverState<T>& up, ObserverPtr<T> down, auto) {
      auto left = std::make_shared<int>(count);
      up.next = [left, down](const T& v) {
        if (*left > 0) {
          --*left;
          return;
        }
        down->Next(v);
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  template <class P>
  Observable<T> TakeWhile(P pred) const {
    return Lift<T>([pred](ObserverState<T>& up, ObserverPtr<T> down, const std::weak_ptr<SingleAssignment>& self) {
      up.next = [pred, down, self](const T& v) {
        if (pred(v)) {
          down->Next(v);
          return;
        }
        // The value that fails the test is not delivered; it only ends the stream.
        down->Complete();
        if (auto s = self.lock()) s->Dispose();
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  template <class P>
  Observable<T> SkipWhile(P pred) const {
    return Lift<T>([pred](ObserverState<T>& up, ObserverPtr<T> down, auto) {
      auto open = std::make_shared<bool>(false);
      up.next = [pred, down, open](const T& v) {
        // Once open, the test is no longer called. Skipping while v < 3, the values 1, 5, 2 give
        // 5, 2.
        if (!*open && pred(v)) return;
        *open = true;
        down->Next(v);
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  // Passes a value on only when it differs from the one before.
  Observable<T> DistinctUntilChanged() const {
    return Lift<T>([](ObserverState<T>& up, ObserverPtr<T> down, auto) {
      // Starts empty rather than with a default T, so the first value passes whatever it is.
      auto last = std::make_shared<std::optional<T>>();
      up.next = [last, down](const T& v) {
        if (*last && **last == v) return;
        *last = v;
        // The value is remembered before it is sent, so a repeat of it raised from the handler is
        // already filtered out.
        down->Next(v);
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  Observable<std::pair<T, T>> Pairwise() const {
    using P = std::pair<T, T>;
    return Lift<P>([](ObserverState<T>& up, ObserverPtr<P> down, auto) {
      // The first value only fills this slot: 1, 2, 3 gives (1,2) and (2,3), and a stream of one
      // value gives no pair.
      auto last = std::make_shared<std::optional<T>>();
      up.next = [last, down](const T& v) {
        if (*last) down->Next(P{**last, v});
        *last = v;
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  // Emits the running result after each value but not the seed itself. Adding from seed 0, the
  // values 1, 2, 3 give 1, 3, 6, and an empty source gives nothing.
  template <class A, class F>
  Observable<A> Scan(A seed, F f) const {
    return Lift<A>([seed, f](ObserverState<T>& up, ObserverPtr<A> down, auto) {
      auto acc = std::make_shared<A>(seed);
      up.next = [acc, f, down](const T& v) {
        *acc = f(*acc, v);
        down->Next(*acc);
      };
      up.completed = [down] { down->Complete(); };
    });
  }

  Observable<T> StartWith(T first) const {
    auto src = *this;
    return Observable<T>([src, first](const ObserverPtr<T>& down) -> DisposablePtr {
      down->Next(first);
      // The first value may already have satisfied the subscriber, as with StartWith followed by
      // First; the source is then not subscribed to at all.
      if (down->stopped) return nullptr;
      return src.SubscribeObserver(down);
    });
  }

  // Runs `f` once, when the stream completes or its subscription is disposed.
  template <class F>
  Observable<T> Finally(F f) const {
    auto src = *this;
    return Observable<T>([src, f](const ObserverPtr<T>& down) -> DisposablePtr {
      // Completion and disposal both reach this one shared slot. Whichever comes first moves the
      // function out before calling it, so the other has nothing left to run.
      auto once = std::make_shared<std::function<void()>>(f);
      auto run = [once] {
        if (auto g = std::move(*once)) g();
      };
      auto self = std::make_shared<SingleAssignment>(run);
      auto up = std::make_shared<ObserverState<T>>();
      up->owner = down->owner;
      up->next = [down](const T& v) { down->Next(v); };
      up->completed = [down, run] {
        // On completion the subscriber hears of it before `f` runs. On disposal `f` runs before
        // the upstream subscription is ended, because SingleAssignment calls its hook first.
        down->Complete();
        run();
      };
      self->Set(src.SubscribeObserver(up));
      return self;
    });
  }

  // Ends the stream at the first value of `other`.
  template <class U>
  Observable<T> TakeUntil(Observable<U> other) const {
    auto src = *this;
    return Observable<T>([src, other](const ObserverPtr<T>& down) -> DisposablePtr {
      auto self = std::make_shared<SingleAssignment>();
      auto stop = std::make_shared<ObserverState<U>>();
      stop->owner = down->owner;
      std::weak_ptr<SingleAssignment> w = self;
      stop->next = [down, w](const U&) {
        down->Complete();
        if (auto s = w.lock()) s->Dispose();
      };
      auto up = std::make_shared<ObserverState<T>>();
      up->owner = down->owner;
      up->next = [down](const T& v) { down->Next(v); };
      up->completed = [down] { down->Complete(); };
      auto group = std::make_shared<Group>();
      // The group goes in before either stream is subscribed to. If `other` emits during its own
      // subscribe call, the group is disposed at that moment and then disposes the subscription
      // handed to it afterwards.
      self->Set(group);
      // Subscribed first, so that an `other` with a value ready keeps the source from starting.
      group->Add(other.SubscribeObserver(stop));
      if (!down->stopped) group->Add(src.SubscribeObserver(up));
      return self;
    });
  }

  // For each value, subscribes to the stream `f` makes of it and passes its values on.
  template <class F, class S = std::invoke_result_t<F, const T&>, class R = typename S::ValueType>
  Observable<R> SelectMany(F f) const {
    auto src = *this;
    return Observable<R>([src, f](const ObserverPtr<R>& down) -> DisposablePtr {
      auto group = std::make_shared<Group>();
      // Counts the source itself plus the inner streams still running. Two values and then
      // completion of the source take it 1, 2, 3, 2; the two inner completions bring it to 0, and
      // only then does the subscriber complete.
      auto open = std::make_shared<int>(1);
      auto finishOne = [down, open] {
        if (--*open == 0) down->Complete();
      };
      auto up = std::make_shared<ObserverState<T>>();
      up->owner = down->owner;
      std::weak_ptr<Group> wg = group;
      up->next = [f, down, open, finishOne, wg](const T& v) {
        auto inner = std::make_shared<ObserverState<R>>();
        inner->owner = down->owner;
        inner->next = [down](const R& r) { down->Next(r); };
        inner->completed = finishOne;
        // Raised before subscribing, since an inner stream such as Return completes inside that
        // call and would otherwise take the count down too early.
        ++*open;
        auto d = f(v).SubscribeObserver(inner);
        // The group owns the source's subscription, so this handler holds it weakly to avoid a
        // cycle. A group already disposed ends the new subscription at once.
        if (auto g = wg.lock()) g->Add(std::move(d));
      };
      up->completed = finishOne;
      group->Add(src.SubscribeObserver(up));
      return group;
    });
  }

  // After the stream completes, continues with the stream `f` makes of its last value.
  template <class F, class S = std::invoke_result_t<F, const T&>, class R = typename S::ValueType>
  Observable<R> ContinueWith(F f) const {
    auto src = *this;
    return Observable<R>([src, f](const ObserverPtr<R>& down) -> DisposablePtr {
      auto group = std::make_shared<Group>();
      auto last = std::make_shared<std::optional<T>>();
      auto up = std::make_shared<ObserverState<T>>();
      up->owner = down->owner;
      up->next = [last](const T& v) { *last = v; };
      std::weak_ptr<Group> wg = group;
      up->completed = [f, down, last, wg] {
        // Without any value there is nothing to give `f`, so the result simply completes.
        if (!*last) {
          down->Complete();
          return;
        }
        // The subscriber is attached directly, so the second stream's values and its completion
        // reach it unchanged.
        auto d = f(**last).SubscribeObserver(down);
        if (auto g = wg.lock()) g->Add(std::move(d));
      };
      group->Add(src.SubscribeObserver(up));
      return group;
    });
  }

  // Frame- and time-based operators, defined in frame.h.
  Observable<T> Delay(float seconds) const;
  Observable<T> DelayFrame(int frames) const;

  // ---- sources ----------------------------------------------------------

  static Observable<T> Return(T value) {
    return Observable<T>([value](const ObserverPtr<T>& o) -> DisposablePtr {
      o->Next(value);
      o->Complete();
      // Everything was delivered during the call, so there is no subscription to return; Set and
      // Group::Add both accept null.
      return nullptr;
    });
  }
  static Observable<T> Empty() {
    return Observable<T>([](const ObserverPtr<T>& o) -> DisposablePtr {
      o->Complete();
      return nullptr;
    });
  }
  static Observable<T> Never() { return Observable<T>(); }

  // A group of disposables that are disposed together.
  class Group final : public Disposable {
   public:
    void Add(DisposablePtr d) {
      if (!d) return;
      // Something added late, typically a subscription whose stream ended the group while being
      // set up, is disposed instead of stored.
      if (disposed_) {
        d->Dispose();
        return;
      }
      items_.push_back(std::move(d));
    }
    void Dispose() override {
      if (disposed_) return;
      disposed_ = true;
      // Taken out first, so that disposing an item which calls back into the group cannot disturb
      // the loop.
      auto items = std::move(items_);
      for (auto& d : items)
        d->Dispose();
    }
    // Completion of the members does not count here; only disposal does.
    bool Finished() const override { return disposed_; }

   private:
    std::vector<DisposablePtr> items_;
    bool disposed_ = false;
  };

 private:
  // The shared frame of the simple operators. `make` runs once per subscription and fills in the
  // handlers of the upstream observer; it also gets a weak handle to the subscription, for
  // operators that end it early. State that `make` allocates therefore belongs to one subscriber.
  template <class R, class Make>
  Observable<R> Lift(Make make) const {
    auto src = *this;
    return Observable<R>([src, make](const ObserverPtr<R>& down) -> DisposablePtr {
      auto up = std::make_shared<ObserverState<T>>();
      up->owner = down->owner;
      auto self = std::make_shared<SingleAssignment>([w = std::weak_ptr(up)] {
        if (auto u = w.lock()) u->stopped = true;
      });
      make(*up, down, std::weak_ptr<SingleAssignment>(self));
      if (down->stopped) return nullptr;
      // If an operator disposed the handle while the source was still subscribing, Set disposes
      // the arriving subscription straight away.
      self->Set(src.SubscribeObserver(up));
      return self;
    });
  }

  // Null for a default-constructed stream, which SubscribeObserver answers with a null disposable.
  std::shared_ptr<const SubscribeFn> fn_;
};

// Values of all the streams, as they come; completes when all have completed.
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
  return Observable<T>([sources](const ObserverPtr<T>& down) -> DisposablePtr {
    auto group = std::make_shared<typename Observable<T>::Group>();
    // Set to the full number up front, so that a source which completes while being subscribed to
    // does not end the merge before the later ones join. With two sources the first completion
    // leaves 1.
    auto open = std::make_shared<std::size_t>(sources.size());
    if (sources.empty()) down->Complete();
    for (const auto& s : sources) {
      auto up = std::make_shared<ObserverState<T>>();
      up->owner = down->owner;
      up->next = [down](const T& v) { down->Next(v); };
      up->completed = [down, open] {
        if (--*open == 0) down->Complete();
      };
      group->Add(s.SubscribeObserver(up));
    }
    return group;
  });
}
// The further streams must have the same value type as the first, since they all go into one
// vector.
template <class T, class... More>
Observable<T> Merge(Observable<T> first, Observable<More>... more) {
  return Merge(std::vector<Observable<T>>{first, more...});
}

// One value when every stream has completed (at once for none), then completes.
Observable<Unit> WhenAll(std::vector<Observable<Unit>> sources);

// The latest value of each stream, combined, once both have one.
template <class A, class B, class F, class R = std::invoke_result_t<F, const A&, const B&>>
Observable<R> CombineLatest(Observable<A> a, Observable<B> b, F f) {
  return Observable<R>([a, b, f](const ObserverPtr<R>& down) -> DisposablePtr {
    struct Latest {
      std::optional<A> a;
      std::optional<B> b;
      // Both streams must complete before the result does; until then the last value of a
      // completed one goes on being combined with new values of the other.
      int open = 2;
    };
    auto latest = std::make_shared<Latest>();
    auto group = std::make_shared<typename Observable<R>::Group>();
    auto push = [latest, f, down] {
      // If `a` emits 1 and 2 before `b` emits 7, the only result so far is f(2, 7). The earlier 1
      // is overwritten unseen.
      if (latest->a && latest->b) down->Next(f(*latest->a, *latest->b));
    };
    auto done = [latest, down] {
      if (--latest->open == 0) down->Complete();
    };
    auto ua = std::make_shared<ObserverState<A>>();
    ua->owner = down->owner;
    ua->next = [latest, push](const A& v) {
      latest->a = v;
      push();
    };
    ua->completed = done;
    auto ub = std::make_shared<ObserverState<B>>();
    ub->owner = down->owner;
    ub->next = [latest, push](const B& v) {
      latest->b = v;
      push();
    };
    ub->completed = done;
    // As `a` is subscribed to first, values it emits during that call only replace each other
    // until `b` has one.
    group->Add(a.SubscribeObserver(ua));
    group->Add(b.SubscribeObserver(ub));
    return group;
  });
}

}  // namespace engine::rx
