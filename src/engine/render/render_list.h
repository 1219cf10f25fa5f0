#pragma once
// The live members of one kind of drawable: components join when enabled and
// leave when disabled or freed, so the renderer walks only what draws.
// Removal swaps in the last member, so callers that need an order sort.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

template <class T>
class RenderList {
 public:
  struct Hook {
    std::int32_t index = -1;
    std::uint64_t sequence = NextSequence();  // creation order, for stable sorting
  };

  static void Add(T* t) {
    Hook& h = t->renderHook_;
    if (h.index >= 0) return;
    h.index = static_cast<std::int32_t>(Items().size());
    Items().push_back(t);
  }
  static void Remove(T* t) {
    Hook& h = t->renderHook_;
    if (h.index < 0) return;
    auto& items = Items();
    T* last = items.back();
    items[static_cast<std::size_t>(h.index)] = last;
    last->renderHook_.index = h.index;
    items.pop_back();
    h.index = -1;
  }
  static std::span<T* const> All() { return Items(); }

 private:
  static std::vector<T*>& Items() {
    static std::vector<T*> items;
    return items;
  }
  static std::uint64_t NextSequence() {
    static std::uint64_t next = 0;
    return ++next;
  }
};

}  // namespace engine
