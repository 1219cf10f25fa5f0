#include "engine/render/ground_lines.h"

#include <cmath>
#include <span>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

void GroundLines::Line(Vec3 from, Vec3 to, float width, std::uint32_t color) {
  const Vec3 run = to - from;
  const float length = std::sqrt(run.x * run.x + run.z * run.z);
  if (length <= 0) return;
  const Vec3 side = Vec3(-run.z, 0, run.x) * (0.5f * width / length);
  const Vec3 lift(0, kLift, 0);
  for (const Vec3& p : {from - side, to - side, to + side, from + side}) {
    const Vec3 q = p + lift;
    vertices_.push_back({q.x, q.y, q.z, 0, 0, color});
  }
}

void GroundLines::Disc(Vec3 centre, float radius, std::uint32_t color) {
  // Wedges, each a quad with its last corner back at the centre; over the
  // lines, so that it reads on top of them.
  constexpr int kWedges = 12;
  const Vec3 c = centre + Vec3(0, 2 * kLift, 0);
  for (int i = 0; i < kWedges; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / kWedges;
    const float a1 = 6.2831853f * static_cast<float>(i + 1) / kWedges;
    const Vec3 p0 = c + Vec3(std::cos(a0), 0, std::sin(a0)) * radius;
    const Vec3 p1 = c + Vec3(std::cos(a1), 0, std::sin(a1)) * radius;
    for (const Vec3& p : {c, p0, p1, c})
      vertices_.push_back({p.x, p.y, p.z, 0, 0, color});
  }
}

void GroundLines::Draw(Renderer& renderer, const Camera& camera) const {
  if (vertices_.empty()) return;
  // Texture 0 samples as opaque white, so the vertex colour is the drawing's.
  const SpriteBatch batch{0, 0, static_cast<std::uint32_t>(vertices_.size() / 4)};
  renderer.Backend().DrawSprites(camera.ViewProjection(), vertices_, std::span<const SpriteBatch>(&batch, 1));
}

}  // namespace engine
