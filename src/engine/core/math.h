#pragma once
// Vectors, rotations and colours. Space is left-handed: x right, y up, z away
// from the camera; Euler angles are degrees, applied z, then x, then y.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2i = glm::ivec2;
using Vec3i = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
  static Color FromHex(std::uint32_t rgba);
  static Color Lerp(const Color& a, const Color& b, float t);
};

// A half-line from `origin` along `direction`.
struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 At(float t) const { return origin + direction * t; }
};

Quat EulerToQuat(const Vec3& degrees);
Vec3 QuatToEuler(const Quat& q);

}  // namespace engine
