#pragma once
// A set of shared records that is walked in the order its members were added,
// never in address order, so that every walk is the same from run to run.
// Membership is an open-addressed table of addresses that keeps its capacity
// when cleared, so a set that is refilled every relink allocates nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace CorvatApp::Harvest {

template <class T>
class OrderedSet {
 public:
  using Element = std::shared_ptr<T>;

  // False when it was already a member, or null.
  bool Add(const Element& e) {
    if (!e || Contains(e.get())) return false;
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Insert(e.get());
    items_.push_back(e);
    return true;
  }
  bool Remove(const T* e) {
    if (!e || slots_.empty()) return false;
    std::size_t i = Find(e);
    if (slots_[i] != e) return false;
    // Backward-shift deletion keeps every probe chain unbroken.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = i;
    for (std::size_t j = (hole + 1) & mask; slots_[j]; j = (j + 1) & mask) {
      const std::size_t home = Home(slots_[j]);
      if (((j - home) & mask) >= ((j - hole) & mask)) {
        slots_[hole] = slots_[j];
        hole = j;
      }
    }
    slots_[hole] = nullptr;
    --used_;
    items_.erase(std::find_if(items_.begin(), items_.end(), [e](const Element& x) { return x.get() == e; }));
    return true;
  }
  bool Contains(const T* e) const { return e && !slots_.empty() && slots_[Find(e)] == e; }
  void Clear() {
    items_.clear();
    std::fill(slots_.begin(), slots_.end(), nullptr);
    used_ = 0;
  }
  void Reserve(std::size_t n) {
    items_.reserve(n);
    while (slots_.size() < n * 2)
      Grow();
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<Element>& Items() const { return items_; }

 private:
  std::size_t Home(const T* e) const {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(e));
    h ^= h >> 29;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (slots_.size() - 1);
  }
  // The slot that holds `e`, or the empty slot where it would go.
  std::size_t Find(const T* e) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = Home(e);
    while (slots_[i] && slots_[i] != e)
      i = (i + 1) & mask;
    return i;
  }
  void Insert(const T* e) {
    slots_[Find(e)] = e;
    ++used_;
  }
  void Grow() {
    std::vector<const T*> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, nullptr);
    used_ = 0;
    for (const T* e : old) {
      if (e) Insert(e);
    }
  }

  std::vector<Element> items_;
  std::vector<const T*> slots_;
  std::size_t used_ = 0;
};

}  // namespace CorvatApp::Harvest
