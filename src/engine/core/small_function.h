#pragma once
// A callable kept in place when it fits `Size` bytes, on the heap only when it
// does not: for callbacks made often on paths that must not allocate, such as
// a tween's steps. Move-only.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Size = 64>
class SmallFunction;

template <class R, class... Args, std::size_t Size>
class SmallFunction<R(Args...), Size> {
 public:
  SmallFunction() = default;
  SmallFunction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  // The constraint keeps a SmallFunction argument away from this overload, so moves reach the move constructor.
  template <class F, class D = std::decay_t<F>>
  requires(!std::is_same_v<D, SmallFunction> && std::is_invocable_r_v<R, D&, Args...>)
      SmallFunction(F&& f) {  // NOLINT(google-explicit-constructor,bugprone-forwarding-reference-overload)
    Emplace<D>(std::forward<F>(f));
  }
  SmallFunction(SmallFunction&& other) noexcept { MoveFrom(other); }
  SmallFunction& operator=(SmallFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      MoveFrom(other);
    }
    return *this;
  }
  SmallFunction& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }
  SmallFunction(const SmallFunction&) = delete;
  SmallFunction& operator=(const SmallFunction&) = delete;
  ~SmallFunction() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  R operator()(Args... args) const { return ops_->call(Target(), std::forward<Args>(args)...); }

 private:
  struct Ops {
    R (*call)(void*, Args&&...);
    void (*move)(void* from, void* to);  // into empty storage; leaves `from` destroyed
    void (*destroy)(void*);
    bool inPlace;
  };
  template <class D>
  static constexpr bool kFits = sizeof(D) <= Size &&
                                alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;

  template <class D, class F>
  void Emplace(F&& f) {
    if constexpr (kFits<D>) {
      static constexpr Ops ops{
          [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); },
          [](void* from, void* to) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
          },
          [](void* p) { static_cast<D*>(p)->~D(); }, true};
      ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
      ops_ = &ops;
    } else {
      static constexpr Ops ops{
          [](void* p, Args&&... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); }, nullptr,
          [](void* p) { delete static_cast<D*>(p); }, false};
      heap_ = new D(std::forward<F>(f));
      ops_ = &ops;
    }
  }
  void* Target() const { return ops_->inPlace ? const_cast<unsigned char*>(storage_) : heap_; }
  void MoveFrom(SmallFunction& other) {
    if (!other.ops_) return;
    if (other.ops_->inPlace) {
      other.ops_->move(other.storage_, storage_);
    } else {
      heap_ = other.heap_;
    }
    ops_ = other.ops_;
    other.ops_ = nullptr;
  }
  void Reset() {
    if (!ops_) return;
    ops_->destroy(Target());
    ops_ = nullptr;
  }

  const Ops* ops_ = nullptr;
  union {
    alignas(std::max_align_t) unsigned char storage_[Size];
    void* heap_;
  };
};

}  // namespace engine
