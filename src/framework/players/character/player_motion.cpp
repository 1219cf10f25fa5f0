/*
 * Computes facings, turning steps and jolts on the ground plane without keeping any state;
 * TurnStep builds on FacingRotation and passes on its refusal.
 */
#include "framework/players/character/player_motion.h"

#include <algorithm>
#include <cmath>

namespace CorvatApp::Harvest::PlayerMotion {

bool FacingRotation(const engine::Vec3& direction, engine::Quat& out) {
  engine::Vec3 flat(direction.x, 0, direction.z);
  const float length = glm::length(flat);
  // Tested before the division: (0, 1, 0) flattens to zero length, and `out` stays untouched.
  if (length <= 1e-6f) return false;
  flat /= length;
  // +90 degrees about y takes +z to +x.
  const float yaw = std::atan2(flat.x, flat.z);
  out = glm::angleAxis(yaw, engine::Vec3(0, 1, 0));
  return true;
}

bool TurnStep(const engine::Quat& current, const engine::Vec3& direction, float t, engine::Quat& out) {
  engine::Quat target;
  if (!FacingRotation(direction, target)) return false;
  // |dot| of 1 means the two rotations are one: no angle between them.
  if (std::abs(glm::dot(current, target)) >= 1.0f - 1e-7f) return false;
  // The clamp keeps a long frame from turning past the target.
  out = glm::normalize(glm::slerp(current, target, std::clamp(t, 0.0f, 1.0f)));
  return true;
}

engine::Vec3 PunchVector(float r1, float r2, float force) {
  engine::Vec3 v(r1, 0, r2);
  const float length = glm::length(v);
  if (length <= 1e-6f) return engine::Vec3(0);
  // For example (0.3, 0.4) with force 0.2 has length 0.5 and gives (0.12, 0, 0.16).
  return v / length * force;
}

}  // namespace CorvatApp::Harvest::PlayerMotion
