#pragma once
// The fever state of one play: the gauge, whether fever is on, the fever time
// left and the number of fevers started. The fever controller writes it;
// orders, timer, layers, gimmicks and displays read it.

#include <cstdint>

#include "engine/rx/subject.h"

namespace CorvatApp::Harvest {

class FeverModeData {
 public:
  enum class Mode : std::int32_t { Normal = 0, Fever = 1 };

  static constexpr float FeverPointMin = 0;
  static constexpr int FeverCountMax = 999;

  // Every play: empty gauge, no fever time, Normal, no fevers.
  void SetUp();
  void SetFeverPoint(float value) { feverPoint.SetValue(value); }
  void SetLeftTime(float value) { leftTime.SetValue(value); }
  void SetFeverMode(Mode value) { feverMode.SetValue(value); }
  // The gauge empties before the mode turns, so that its announcement of 0
  // arrives while the mode is still Normal.
  void DoFeverMode(float duration);
  void ReturnNormalMode() { SetFeverMode(Mode::Normal); }

  const engine::rx::ReactiveProperty<float>& FeverPoint() const { return feverPoint; }
  const engine::rx::ReactiveProperty<Mode>& FeverMode() const { return feverMode; }
  const engine::rx::ReactiveProperty<float>& LeftTime() const { return leftTime; }
  int FeverCount() const { return feverCount; }
  bool IsOnFeverMode() const { return feverMode.Value() == Mode::Fever; }

 private:
  engine::rx::ReactiveProperty<float> feverPoint{0.0f};
  engine::rx::ReactiveProperty<Mode> feverMode{Mode::Normal};
  engine::rx::ReactiveProperty<float> leftTime{0.0f};
  int feverCount = 0;
};

}  // namespace CorvatApp::Harvest
