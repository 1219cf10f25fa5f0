#pragma once
// The pieces of a pad or keyboard player beside its model: the action range
// with its two follow pointers (the character's centre and a point ahead of
// it, chosen by the player's setting), the carrying layer that follows the
// character, the guide that marks the action cell or the carried group's
// footprint, the cursor effect on the object under the pointer and the
// squeeze of the object the character stands on.

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/rx/disposable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "framework/field/panels/field_object_shaker.h"
#include "framework/layers/pickup/field_guide.h"
#include "framework/layers/pickup/pick_up_layer.h"

namespace CorvatApp::Harvest {

class FieldGameObject;
class PlayerModelView;
class Stage;
class StageMapInfo;

class PlayerFollowPointer : public engine::Component {
 public:
  // How far ahead of the target the pointer stands.
  float distance = 0;

  // Each frame the pointer stands `distance` ahead of the target.
  void Initialize(engine::SceneObject& target);
  void Follow();
  engine::SceneObject* FollowTarget() const { return followTarget.Get(); }

  static void Describe(engine::Describer<PlayerFollowPointer>& d);

 private:
  engine::Ref<engine::SceneObject> followTarget;
  engine::rx::Disposables disposables{this};
};

class PlayerActionRange : public engine::Component {
 public:
  engine::Ref<PlayerFollowPointer> centerPointer;
  engine::Ref<PlayerFollowPointer> forwardPointer;

  void Initialize(engine::SceneObject& followTarget);
  // The player's setting; on when there are no settings.
  static bool IsPickUpCenter();
  // Whose position, as a cell, is the player's action cell.
  PlayerFollowPointer& Pointer() const;

  static void Describe(engine::Describer<PlayerActionRange>& d);
};

class PlayerPickUpLayer : public PickUpLayer {
 public:
  // Each frame the layer stands over the character, at its own height.
  void Initialize(PlayerModelView& playerView);

  static void Describe(engine::Describer<PlayerPickUpLayer>&) {}

 private:
  engine::rx::Disposables disposables{this};
};

class PlayerActionRange;

class PlayerPickUpPointGuide : public PickUpPointGuideLayer {
 public:
  void Initialize(PlayerActionRange& actionRange, PickUpLayer& pickUpLayer, Stage& stage);
  // The carried group's footprint while carrying, else the one action cell.
  void UpdateGuide(const PickUpLayer& pickUpLayer);

  static void Describe(engine::Describer<PlayerPickUpPointGuide>& d);

 private:
  engine::rx::Disposables disposables{this};
};

class PlayerCursorAffecter : public engine::Component {
 public:
  void Initialize(Stage& stage, PlayerActionRange& actionRange);
  void UpdateAffectCursor(StageMapInfo& mapInfo, const PlayerActionRange& actionRange);
  void SetUp() { prevCursorHandler = nullptr; }
  FieldGameObject* PrevCursorHandler() const;

  static void Describe(engine::Describer<PlayerCursorAffecter>&) {}

 private:
  engine::Ref<FieldGameObject> prevCursorHandler;
  engine::rx::Disposables disposables{this};
};

class PlayerFieldObjectShaker : public engine::Component {
 public:
  void Initialize(Stage& stage);
  void ShakeProc(StageMapInfo& mapInfo);
  static void Shake(IShakeAnimation* shakeAnim, ShakeState state);
  void SetUp() { prevShakeAnim = nullptr; }
  FieldGameObject* PrevShakeAnim() const;

  static void Describe(engine::Describer<PlayerFieldObjectShaker>&) {}

 private:
  engine::Ref<FieldGameObject> prevShakeAnim;
  engine::rx::Disposables disposables{this};
};

// The placed object at the cell, when there is one and it is still there.
FieldGameObject* PlacedObjectAt(const StageMapInfo& mapInfo, engine::Vec2i cell);

}  // namespace CorvatApp::Harvest
