#include "engine/rx/disposable.h"

#include <algorithm>

namespace engine::rx {

void SingleAssignment::Set(DisposablePtr inner) {
  if (disposed_) {
    if (inner) inner->Dispose();
    return;
  }
  inner_ = std::move(inner);
}

void SingleAssignment::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  if (auto on = std::move(onDispose_)) on();
  if (auto inner = std::move(inner_)) inner->Dispose();
}

void Disposables::Add(Subscription s) {
  Add(s.Release());
}

void Disposables::Add(DisposablePtr d) {
  if (!d) return;
  if (items_.size() >= pruneAt_) {
    // Completed subscriptions hold nothing alive; drop them so that a long play
    // of short presentations does not grow the collection without bound.
    items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& i) { return i->Finished(); }), items_.end());
    pruneAt_ = std::max<std::size_t>(64, items_.size() * 2);
  }
  items_.push_back(std::move(d));
}

void Disposables::Clear() {
  // Disposing may add to this collection again; those stay for the next Clear.
  // The two lists trade places, so that a collection cleared and filled again
  // each time keeps its room.
  std::vector<DisposablePtr> items = std::move(spare_);
  items.swap(items_);
  for (auto& d : items)
    d->Dispose();
  items.clear();
  spare_ = std::move(items);
  pruneAt_ = 64;
}

}  // namespace engine::rx
