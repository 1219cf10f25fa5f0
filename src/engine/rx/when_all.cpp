/*
 * Joins streams into one that ignores their values, emits a single Unit and completes once every
 * source has completed.
 */
#include "engine/rx/observable.h"

namespace engine::rx {

Observable<Unit> WhenAll(std::vector<Observable<Unit>> sources) {
  return Observable<Unit>([sources = std::move(sources)](const ObserverPtr<Unit>& down) -> DisposablePtr {
    if (sources.empty()) {
      down->Next(Unit{});
      down->Complete();
      return nullptr;
    }
    auto group = std::make_shared<Observable<Unit>::Group>();
    // Starts at the full count, so sources completing during the loop cannot end the join early:
    // three sources count 2, 1, 0.
    auto open = std::make_shared<std::size_t>(sources.size());
    for (const auto& s : sources) {
      auto up = std::make_shared<ObserverState<Unit>>();
      up->owner = down->owner;
      up->next = [](const Unit&) {};
      up->completed = [down, open] {
        if (--*open == 0) {
          down->Next(Unit{});
          down->Complete();
        }
      };
      group->Add(s.SubscribeObserver(up));
    }
    return group;
  });
}

}  // namespace engine::rx
