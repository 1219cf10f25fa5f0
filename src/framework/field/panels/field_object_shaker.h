#pragma once
// The squash and stretch of field objects and order-board boxes: a target is
// squashed while a player stands on it or while it waits to be harvested,
// and springs back after. Asking for the state it is already in does nothing,
// so callers may ask every frame.

#include <cstdint>

#include "engine/content/describe.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp::Harvest {

// Anything that can be squashed and let spring back.
class IShakeAnimation {
 public:
  virtual ~IShakeAnimation() = default;
  virtual void Contract() = 0;
  virtual void Expand() = 0;
};

enum class ShakeState : std::int32_t { Default = 0, Contract = 1, Expand = 2 };
constexpr auto EnumNames(ShakeState) {
  using N = engine::EnumName<ShakeState>;
  return std::array{N{"Default", ShakeState::Default}, N{"Contract", ShakeState::Contract},
                    N{"Expand", ShakeState::Expand}};
}

class FieldObjectShaker : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> target;
  engine::Vec3 contractScale{1, 0.8f, 1};
  float contractDuration = 0.2f;
  engine::tween::Ease contractEaseType = engine::tween::Ease::OutQuint;
  engine::Vec3 expandScale{1, 1, 1};
  float expandDuration = 0.4f;
  engine::tween::Ease expandEaseType = engine::tween::Ease::OutElastic;

  // Stops a running tween where it is (not completed) and returns to Default.
  void SetUp();
  void Contract();
  void Expand();
  // Stops a running tween where it is; the state stays.
  void ResetShakeTweener();

  ShakeState State() const { return state; }
  void SetState(ShakeState s) { state = s; }
  bool IsShaking() const { return shakeTweener.IsActive(); }

  static void Describe(engine::Describer<FieldObjectShaker>& d);

 private:
  void ScaleTo(const engine::Vec3& scale, float duration, engine::tween::Ease ease);

  engine::tween::Tween shakeTweener;
  ShakeState state = ShakeState::Default;
};

}  // namespace CorvatApp::Harvest
