#pragma once
// The persistent relay through which the pause screen asks the stage to start
// over. The stage presenter subscribes once when its scene starts and sets the
// stage up again, without reloading the scene, on every value.

#include "engine/content/describe.h"
#include "framework/menu/event_invoker.h"
#include "framework/singleton_component.h"

namespace CorvatApp {

class PauseEventHolder : public SingletonComponent<PauseEventHolder> {
 public:
  IntValueEvent reTry;

  // Raises the retry with 0; nothing happens without a listener.
  void Retry() { reTry.Invoke(0); }
  engine::rx::Observable<int> RetryAsObservable() const { return reTry.AsObservable(); }

  static void Describe(engine::Describer<PauseEventHolder>& d) { d.Field("reTry", &PauseEventHolder::reTry); }
};

}  // namespace CorvatApp
