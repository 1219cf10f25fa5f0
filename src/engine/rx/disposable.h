#pragma once
// Subscriptions and the collections that own them.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/owner.h"

namespace engine::rx {

struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

class Disposable {
 public:
  virtual ~Disposable() = default;
  // Ends the subscription. Idempotent; safe from inside its own handler.
  virtual void Dispose() = 0;
  // True once nothing can come through any more (disposed or completed).
  virtual bool Finished() const = 0;
};
using DisposablePtr = std::shared_ptr<Disposable>;

// Holds one inner disposable that may arrive after disposal was asked for, as
// when a source emits and completes while it is being subscribed to.
class SingleAssignment final : public Disposable {
 public:
  explicit SingleAssignment(std::function<void()> onDispose = {}) : onDispose_(std::move(onDispose)) {}
  void Set(DisposablePtr inner);
  void Dispose() override;
  bool Finished() const override { return disposed_ || finished_; }
  void MarkFinished() { finished_ = true; }
  bool Disposed() const { return disposed_; }

 private:
  DisposablePtr inner_;
  std::function<void()> onDispose_;
  bool disposed_ = false;
  bool finished_ = false;
};

// The running end of a subscription. It ends the subscription when it goes, so
// a subscription always has an owner: whoever holds this, or a Disposables.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(DisposablePtr d) : d_(std::move(d)) {}
  Subscription(Subscription&& o) noexcept = default;
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Dispose();
      d_ = std::move(o.d_);
    }
    return *this;
  }
  ~Subscription() { Dispose(); }

  void Dispose() {
    if (auto d = std::move(d_)) d->Dispose();
  }
  bool Active() const { return d_ && !d_->Finished(); }
  DisposablePtr Release() { return std::move(d_); }

 private:
  DisposablePtr d_;
};

// A collection of subscriptions that ends them all on Clear and when it goes.
// A component keeps one; its per-frame streams wait while the owner is inactive.
class Disposables {
 public:
  Disposables() = default;
  explicit Disposables(const Owner* owner) : owner_(owner) {}
  Disposables(const Disposables&) = delete;
  Disposables& operator=(const Disposables&) = delete;
  ~Disposables() { Clear(); }

  void Add(Subscription s);
  void Add(DisposablePtr d);
  void Clear();
  std::size_t Count() const { return items_.size(); }
  const Owner* GetOwner() const { return owner_; }

 private:
  std::vector<DisposablePtr> items_;
  // The room of the list last cleared, taken up again by the next Clear.
  std::vector<DisposablePtr> spare_;
  const Owner* owner_ = nullptr;
  std::size_t pruneAt_ = 64;
};

}  // namespace engine::rx
