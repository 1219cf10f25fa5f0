#pragma once
// Lines laid flat on the ground for the development build's drawings (paths,
// authored boxes): each a thin band a hair above the ground, seen from above,
// drawn untextured in the colour it was given.

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

class Camera;
class Renderer;

class GroundLines {
 public:
  void Clear() { vertices_.clear(); }
  // A band of `width` from `from` to `to`, across the ground; a line with no
  // run across the ground (straight up) shows nothing from above.
  void Line(Vec3 from, Vec3 to, float width, std::uint32_t color);
  // A disc of `radius` round `centre`, flat on the ground.
  void Disc(Vec3 centre, float radius, std::uint32_t color);
  bool Empty() const { return vertices_.empty(); }
  std::size_t QuadCount() const { return vertices_.size() / 4; }
  void Draw(Renderer& renderer, const Camera& camera) const;

  // How far above the ground the bands lie, so the field's panels do not hide them.
  static constexpr float kLift = 0.02f;

 private:
  std::vector<SpriteVertex> vertices_;
};

}  // namespace engine
