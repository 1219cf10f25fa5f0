#pragma once
// Steps the game clock's speed from the keyboard in development builds: F2
// slower, F3 faster, over 0.25, 0.5, 1 and 2, wrapping at both ends. Its
// request joins the time-scale list, where the smallest wins, so a pause
// still stops the clock.

#include <array>

#include "engine/content/describe.h"
#include "engine/rx/subject.h"
#include "engine/scene/component.h"

namespace CorvatApp {

class DebugTimeScaleController : public engine::Component {
 public:
  static constexpr std::array<float, 4> TimeScaleList{0.25f, 0.5f, 1.0f, 2.0f};

  engine::rx::Observable<float> CurrentTimeScale() const { return currentTimeScale.AsObservable(); }
  float CurrentValue() const { return currentTimeScale.Value(); }
  void SetTimeScale(float value) { currentTimeScale.SetValue(value); }
  static void ApplyTimeScale(float prev, float next);
  // One step: -1 slower, +1 faster.
  void Step(int step);

  void OnStart() override;
  static void Describe(engine::Describer<DebugTimeScaleController>&) {}

 private:
  int currentIndex = 2;
  engine::rx::ReactiveProperty<float> currentTimeScale{0.0f};
};

}  // namespace CorvatApp
