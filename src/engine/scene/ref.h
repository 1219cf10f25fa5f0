#pragma once
// Handles to scene objects and components that go stale safely.
//
// Every EngineObject owns a slot in one table; the slot's generation changes
// when the object is freed. A Ref holds slot and generation, so a Ref to a
// freed object reads as absent, and dereferencing one stops the program with a
// message instead of touching freed memory.

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class EngineObject;

class ObjectTable {
 public:
  struct Slot {
    EngineObject* object = nullptr;
    std::uint32_t generation = 0;
  };

  static std::uint32_t Register(EngineObject* object, std::uint32_t& generation);
  static void Release(std::uint32_t slot);
  static EngineObject* Lookup(std::uint32_t slot, std::uint32_t generation) {
    const auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.object : nullptr;
  }
  static std::size_t LiveCount();

 private:
  static std::vector<Slot>& Slots();
};

[[noreturn]] void StaleRefAbort(const std::type_info& type);

// Base of everything a Ref can point at.
class EngineObject {
 public:
  EngineObject() { slot_ = ObjectTable::Register(this, generation_); }
  virtual ~EngineObject() { ObjectTable::Release(slot_); }
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;

  std::uint32_t Slot() const { return slot_; }
  std::uint32_t Generation() const { return generation_; }

 private:
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: a live pointer converts implicitly
    if (object) {
      const EngineObject* base = AsBase(object);
      slot_ = base->Slot();
      generation_ = base->Generation();
    }
  }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or null when there is none or it has been freed.
  T* Get() const {
    if (generation_ == 0) return nullptr;
    EngineObject* o = ObjectTable::Lookup(slot_, generation_);
    if (!o) return nullptr;
    if constexpr (std::is_base_of_v<EngineObject, T>) {
      return static_cast<T*>(o);
    } else {
      return dynamic_cast<T*>(o);
    }
  }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  void Reset() { slot_ = generation_ = 0; }
  bool IsSet() const { return generation_ != 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  std::size_t Hash() const { return (std::size_t{slot_} << 32) ^ generation_; }

 private:
  static const EngineObject* AsBase(T* object) {
    if constexpr (std::is_base_of_v<EngineObject, T>) {
      return object;
    } else {
      return dynamic_cast<const EngineObject*>(object);
    }
  }
  T* Checked() const {
    T* p = Get();
    if (!p) StaleRefAbort(typeid(T));
    return p;
  }

  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& r) const { return r.Hash(); }
};
