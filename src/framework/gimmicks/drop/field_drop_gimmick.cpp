/*
 * Lifts an object to its drop height, tweens it down to the drop floor and destroys it when the
 * tween completes. SetUp has to come before Drop: the tween starts from the object's current
 * height, while the duration is worked out for the full drop. The landing check runs on updates
 * and again at the tween's end, and isHit keeps the two from reporting the same landing twice.
 */
#include "framework/gimmicks/drop/field_drop_gimmick.h"

#include "engine/content/describe.h"
#include "engine/scene/world.h"
#include "framework/stage/tuning/game_data_effect_data.h"

namespace CorvatApp::Harvest {

void FieldDropGimmick::Describe(engine::Describer<FieldDropGimmick>& d) {
  d.Field("effectData", &FieldDropGimmick::effectData);
}

const GameDataDropEffectData& FieldDropGimmick::EffectData() const {
  static const GameDataDropEffectData defaults;
  return effectData ? *effectData : defaults;
}

void FieldDropGimmick::SetUp() {
  isHit = false;
  engine::SceneObject& o = Object();
  engine::Vec3 p = o.LocalPosition();
  p.y = EffectData().DropHeight();
  o.SetLocalPosition(p);
}

void FieldDropGimmick::Drop() {
  const GameDataDropEffectData& data = EffectData();
  // A drop height of 10, a floor of 0 and a speed of 5 give a duration of 2. A speed of zero or
  // less gives 0 instead of a division by zero.
  const float duration = data.DropSpeed() > 0 ? (data.DropHeight() - data.DropPosY()) / data.DropSpeed() : 0.0f;
  engine::SceneObject& o = Object();
  fall.Kill();
  fall = engine::tween::To(
      this, [&o] { return o.LocalPosition().y; },
      [&o](float y) {
        engine::Vec3 p = o.LocalPosition();
        p.y = y;
        o.SetLocalPosition(p);
      },
      data.DropPosY(), duration);
  // The last step of the fall reaches the ground and ends the tween in one
  // frame: the landing is reported before the object goes.
  fall.SetEase(data.EaseType()).OnComplete([this] {
    CheckHit();
    engine::Destroy(Object());
  });
}

void FieldDropGimmick::CheckHit() {
  if (isHit || Object().LocalPosition().y > 0) return;
  isHit = true;
  onHitGround.OnNext(engine::rx::Unit{});
}

void FieldDropGimmick::OnDestroy() {
  fall.Kill();
  onHitGround.OnCompleted();
}

}  // namespace CorvatApp::Harvest
