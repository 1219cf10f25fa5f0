#pragma once
// Draws the particle systems: each live particle a quad facing the camera,
// after the camera's sprites, batched by picture. A system without a picture
// draws soft round dots; an additive one adds its light. With soft particles
// on, a quad that reaches down into the ground fades out towards it instead
// of being cut off along a hard line. Systems drawn on a canvas are the
// canvas's to draw.

#include <cstdint>
#include <vector>

#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"

namespace engine {

// How much of a particle's colour a corner keeps with soft particles: a
// corner at or below the ground (y = 0) of a particle above it keeps none,
// one kSoftParticleFade or more above it all; a particle below the ground
// is left whole.
inline constexpr float kSoftParticleFade = 0.35f;
float SoftParticleFade(float cornerY, float particleY);

class ParticlePass final : public RenderPass {
 public:
  // The pass of the process, added to the renderers on first use.
  static ParticlePass& Shared();
  void DrawInCamera(Renderer& renderer, const Camera& camera) override;

 private:
  TextureHandle Dot(Renderer& renderer);
  std::vector<SpriteVertex> vertices_;
  std::vector<SpriteBatch> batches_;
  TextureHandle dot_ = 0;
  std::uint32_t dotBackend_ = 0;
};

}  // namespace engine
