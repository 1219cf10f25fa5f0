/*
 * Drives one scale tween on a target, towards either the contracted or the expanded scale.
 * Contract and Expand record their state and then go through ScaleTo, which stops the tween before
 * it, so a change of direction starts from the scale reached at that moment.
 */
#include "framework/field/panels/field_object_shaker.h"

#include "engine/scene/scene_object.h"

namespace CorvatApp::Harvest {

void FieldObjectShaker::Describe(engine::Describer<FieldObjectShaker>& d) {
  d.Field("target", &FieldObjectShaker::target).Required();
  d.Field("contractScale", &FieldObjectShaker::contractScale);
  d.Field("contractDuration", &FieldObjectShaker::contractDuration);
  d.Field("contractEaseType", &FieldObjectShaker::contractEaseType);
  d.Field("expandScale", &FieldObjectShaker::expandScale);
  d.Field("expandDuration", &FieldObjectShaker::expandDuration);
  d.Field("expandEaseType", &FieldObjectShaker::expandEaseType);
  d.Operation("Contract", &FieldObjectShaker::Contract);
  d.Operation("Expand", &FieldObjectShaker::Expand);
}

void FieldObjectShaker::SetUp() {
  ResetShakeTweener();
  // Default matches neither Contract nor Expand, so the next call of either gets past its early
  // return.
  state = ShakeState::Default;
}

void FieldObjectShaker::ResetShakeTweener() {
  shakeTweener.Kill(false);
  shakeTweener = {};
}

void FieldObjectShaker::Contract() {
  if (state == ShakeState::Contract) return;
  state = ShakeState::Contract;
  ScaleTo(contractScale, contractDuration, contractEaseType);
}

void FieldObjectShaker::Expand() {
  if (state == ShakeState::Expand) return;
  state = ShakeState::Expand;
  ScaleTo(expandScale, expandDuration, expandEaseType);
}

void FieldObjectShaker::ScaleTo(const engine::Vec3& scale, float duration, engine::tween::Ease ease) {
  ResetShakeTweener();
  engine::SceneObject* t = target.Get();
  // The state set by the caller stands even without a target, so repeating the same call still
  // does nothing.
  if (!t) return;
  shakeTweener = engine::tween::Scale(*t, scale, duration).SetEase(ease);
}

}  // namespace CorvatApp::Harvest
