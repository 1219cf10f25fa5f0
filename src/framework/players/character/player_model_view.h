#pragma once
// The model of a pad or keyboard player: the playable character that its game
// player chose as avatar, made from the "playablecharacter" bundle under this
// view. It is pushed by physics forces, turned towards the stick, frozen in
// place while the player cannot act, and spun when stunned.

#include <string>

#include "engine/content/describe.h"
#include "engine/physics/rigid_body.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "framework/players/character/player_animation.h"
#include "framework/presentation/view_helpers.h"

namespace CorvatApp::Harvest {

class PlayerModelView : public engine::Component {
 public:
  static constexpr const char* AssetBundleName = "playablecharacter";
  static constexpr float PunchForce = 0.2f;
  static constexpr float PunchDuration = 0.3f;
  static constexpr float SpinEulerY = 720;
  static constexpr float SpinDuration = 0.8f;
  static constexpr engine::tween::Ease SpinEase = engine::tween::Ease::OutCirc;
  // Half a turn about the vertical: the character starts facing the camera.
  static engine::Quat StartQuaternion();

  float moveSpeed = 100;
  float turnSpeed = 1;

  // Makes the model of game player `gamePlayerID`'s avatar; false (with a
  // logged error) when the bundle or the model is missing.
  bool Spawn(int gamePlayerID);
  // The look-ups of Spawn for a model already under the view.
  void Initialize();
  // Frozen in place whenever the stream says the player cannot act.
  void SetState(const engine::rx::Observable<bool>& isPlayable);
  void SetUp(const engine::Vec3& spawnPos);
  // Once per physics step.
  void Rotate(const engine::Vec3& direction);
  void Move(const engine::Vec3& direction);
  void SpinPunch();
  void ResetTweener();

  engine::SceneObject* Model() const { return model.Get(); }
  ModelPointHolder* PointHolder() const { return pointHolder.Get(); }
  PlayerAnimation* Animator() const { return animator.Get(); }
  PlayerFaceChanger* FaceChanger() const { return faceChanger.Get(); }
  engine::RigidBody* Body() const { return rigidBody.Get(); }
  int DefaultConstraints() const { return defaultConstraints; }
  const engine::Vec3& MoveVec() const { return moveVec; }
  bool IsSpinning() const { return tweenSequence.IsActive(); }

  void OnDestroy() override { ResetTweener(); }
  static void Describe(engine::Describer<PlayerModelView>& d);

 private:
  void TakeModel(engine::SceneObject& made);
  engine::SceneObject* MeshRoot() const;

  engine::tween::Tween tweenSequence;
  engine::Ref<engine::RigidBody> rigidBody;
  int defaultConstraints = engine::constraints::FreezeRotation;
  engine::Vec3 moveVec{0};
  engine::Ref<engine::SceneObject> model;
  engine::Ref<ModelPointHolder> pointHolder;
  engine::Ref<PlayerAnimation> animator;
  engine::Ref<PlayerFaceChanger> faceChanger;
  engine::rx::Disposables stateSubscription{this};
};

}  // namespace CorvatApp::Harvest
