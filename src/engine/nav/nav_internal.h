#pragma once
// Small pieces the navigation world's files share: vectors as the navigation
// library's float triples, and the limits of the crowd.

#include "engine/core/math.h"

namespace engine::nav_detail {

inline constexpr int kMaxAgents = 128;
inline constexpr int kMaxCorners = 64;

inline const float* P(const Vec3& v) {
  return &v.x;
}
inline Vec3 V(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace engine::nav_detail
