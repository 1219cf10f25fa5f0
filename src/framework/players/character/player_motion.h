#pragma once
// The arithmetic of a character's movement, apart from any scene: the push of
// a stick direction, the facing that a direction asks for, one turning step
// towards it and the sideways jolt that starts a stun spin.

#include "engine/core/math.h"

namespace CorvatApp::Harvest::PlayerMotion {

// The push is not normalised: a keyboard diagonal pushes harder than one axis.
inline engine::Vec3 MoveForce(const engine::Vec3& direction, float moveSpeed) {
  return direction * moveSpeed;
}

// The rotation whose forward (+z) looks along the direction flattened onto the
// ground; nothing for a direction without a ground part.
bool FacingRotation(const engine::Vec3& direction, engine::Quat& out);

// One step from `current` towards the facing of `direction`, by `t` of the
// way; false when there is nothing to turn (no direction, or facing it already).
bool TurnStep(const engine::Quat& current, const engine::Vec3& direction, float t, engine::Quat& out);

// The jolt of a spin from two numbers in [-1, 1]: their direction on the
// ground times the force; zero when both are zero.
engine::Vec3 PunchVector(float r1, float r2, float force);

}  // namespace CorvatApp::Harvest::PlayerMotion
