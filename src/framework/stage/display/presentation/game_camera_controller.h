#pragma once
// The stage camera rig's moves: it waits at the out position before the
// start, glides in to the playing position as the count-down begins and back
// out at time-up. A new play cuts a move short and leaves the rig where it
// stands; the next count-down brings it in from there.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/presentation/tween_enum_names.h"

namespace CorvatApp::Harvest {

class GameData;

class GameCameraController : public engine::Component {
 public:
  // The playing position.
  engine::Vec3 basePosition{0};
  // Where the rig stands before the start and after time-up.
  engine::Vec3 outPosition{0};
  engine::tween::Ease inEaseType = engine::tween::Ease::Linear;
  float inDuration = 0.8f;
  engine::tween::Ease outEaseType = engine::tween::Ease::Linear;
  float outDuration = 0.8f;

  // Once per stage scene: to the out position, then following the mode.
  void Initialize(GameData& gameData);
  // Every play.
  void SetUp();
  void CameraIn();
  void CameraOut();
  // Ends the running move where it is.
  void ResetTween();

  bool IsMoving() const { return tweener.IsActive(); }

  void OnDestroy() override { ResetTween(); }
  static void Describe(engine::Describer<GameCameraController>& d);

 private:
  void MoveTo(engine::Vec3 to, float duration, engine::tween::Ease ease);

  engine::tween::Tween tweener;
};

}  // namespace CorvatApp::Harvest
