/*
 * Supplies the default pop, removal and obstacle switching of field objects, and the look of a
 * carryable one while it is held. Every component reference is tested before use.
 */
#include "framework/field/objects/field_game_object.h"

#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/presentation/renderer_helpers.h"
#include "framework/presentation/tween_animator.h"

namespace CorvatApp::Harvest {

void FieldGameObject::Describe(engine::Describer<FieldGameObject>& d) {
  DescribeBase(d);
}

void FieldGameObject::ShowAnimation() {
  if (TweenSequentialAnimator* a = animator.Get()) a->PlayTween(ShowTweenName, 0);
}

void FieldGameObject::DestroySelf() {
  engine::World::Get().Destroy(Object());
}

void FieldGameObject::SetObstacleEnable(bool isEnable) {
  if (engine::NavMeshObstacle* o = obstacle.Get()) o->SetEnabled(isEnable);
}

void FieldGameObjectPickupable::Describe(engine::Describer<FieldGameObjectPickupable>& d) {
  DescribePickupable(d);
}

void FieldGameObjectPickupable::OnPickUp() {
  if (TweenSequentialAnimator* a = animator.Get()) {
    // The tween may stop at a part-way scale, so the scale is set to one only after the stop.
    a->StopTween();
    a->Object().SetLocalScale(engine::Vec3(1));
  }
  SetObstacleEnable(false);
  if (SpriteAlphaController* c = alphaController.Get()) c->ToTranslucent();
}

// Restores the sprites only; an obstacle disabled by OnPickUp stays off until
// SetObstacleEnable(true) is called.
void FieldGameObjectPickupable::OnPutDown() {
  if (SpriteAlphaController* c = alphaController.Get()) c->ToOpaque();
}

}  // namespace CorvatApp::Harvest
