#pragma once
// A set of shared records that is walked in the order its members were added,
// never in address order, so that every walk is the same from run to run.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

namespace CorvatApp::Harvest {

template <class T>
class OrderedSet {
 public:
  using Element = std::shared_ptr<T>;

  // False when it was already a member, or null.
  bool Add(const Element& e) {
    if (!e || !index_.insert(e.get()).second) return false;
    items_.push_back(e);
    return true;
  }
  bool Remove(const T* e) {
    if (!e || index_.erase(e) == 0) return false;
    items_.erase(std::find_if(items_.begin(), items_.end(), [e](const Element& i) { return i.get() == e; }));
    return true;
  }
  bool Contains(const T* e) const { return e && index_.count(e) != 0; }
  void Clear() {
    items_.clear();
    index_.clear();
  }
  void Reserve(std::size_t n) {
    items_.reserve(n);
    index_.reserve(n);
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<Element>& Items() const { return items_; }

 private:
  std::vector<Element> items_;
  std::unordered_set<const T*> index_;
};

}  // namespace CorvatApp::Harvest
