/*
 * Turns the live particles of each enabled system into quads in world space and sends them to the
 * back-end in a single DrawSprites call per camera. Systems are walked in the order Enabled()
 * gives, and neighbours with the same texture share a batch. The one shared pass registers itself
 * with the renderers on first use, and reuses its vertex and batch buffers from camera to camera.
 */
#include "engine/render/particle_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

ParticlePass* shared = nullptr;

std::uint32_t Pack(const Color& c, bool additive) {
  auto q = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Alpha is clamped before it multiplies the colour, and the additive case drops it only
  // afterwards, so fading alpha dims additive particles too. Red 1 at alpha 0.5 packs as red 128,
  // with alpha 128 when blended or 0 when additive.
  float a = std::clamp(c.a, 0.0f, 1.0f);
  // Premultiplied; an alpha of 0 makes the blend add.
  return q(c.r * a) | q(c.g * a) << 8 | q(c.b * a) << 16 | (additive ? 0u : q(a) << 24);
}

}  // namespace

float SoftParticleFade(float cornerY, float particleY) {
  if (particleY < 0) return 1;
  // For a particle above the ground, a corner at height 0.07 keeps 0.07 / 0.35 = 0.2 of its alpha.
  return std::clamp(cornerY / kSoftParticleFade, 0.0f, 1.0f);
}

ParticlePass& ParticlePass::Shared() {
  if (!shared) {
    shared = new ParticlePass();  // lives for the process, like the pass list
    shared->vertices_.reserve(4096);
    shared->batches_.reserve(32);
    AddRenderPass(shared);
  }
  return *shared;
}

TextureHandle ParticlePass::Dot(Renderer& renderer) {
  // Kept while the back-end that made it lives; released pages leave it alone.
  if (dot_ && dotBackend_ == renderer.BackendId()) return dot_;
  // The distance runs from 0 at the centre to 1 at the middle of each side, so the corners, beyond
  // 1, clamp to fully transparent.
  constexpr int kSize = 64;
  std::vector<std::uint8_t> rgba(std::size_t{kSize} * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
      float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      float a = std::clamp(1 - d, 0.0f, 1.0f);
      a = a * a * (3 - 2 * a);  // soft all the way to the rim
      auto v = static_cast<std::uint8_t>(std::lround(a * 255));
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
      p[0] = p[1] = p[2] = p[3] = v;  // premultiplied white
    }
  }
  dot_ = renderer.Backend().CreateTexture(kSize, kSize, rgba.data(), true);
  dotBackend_ = renderer.BackendId();
  return dot_;
}

void ParticlePass::DrawInCamera(Renderer& renderer, const Camera& camera) {
  const auto& systems = anim::ParticleSystem::Enabled();
  if (systems.empty()) return;
  // Clearing keeps the capacity, so a warmed-up pass need not allocate again.
  vertices_.clear();
  batches_.clear();
  // Billboards face the camera: its right and up in the world.
  Quat q = camera.Object().Rotation();
  Vec3 right = q * Vec3(1, 0, 0);
  Vec3 up = q * Vec3(0, 1, 0);
  const bool soft = Screen::Settings().quality.softParticles;
  for (anim::ParticleSystem* ps : systems) {
    if (ps->drawOnCanvas || !ps->IsActiveAndEnabled() || !camera.Sees(ps->Object().Layer()) || ps->ParticleCount() == 0)
      continue;
    TextureHandle texture = ps->sprite ? ps->sprite->Texture() : Dot(renderer);
    Vec4 uv = ps->sprite ? ps->sprite->uv : Vec4(0, 0, 1, 1);
    // Only the last batch can be extended, which keeps the systems' order: textures A, B, A make
    // three batches. Four vertices make a quad, hence the division for the first quad's index.
    if (batches_.empty() || batches_.back().texture != texture) {
      batches_.push_back(SpriteBatch{texture, static_cast<std::uint32_t>(vertices_.size() / 4), 0});
    }
    for (const anim::ParticleView& p : ps->Particles()) {
      float half = p.size * 0.5f;
      float s = std::sin(glm::radians(p.rotation)), c = std::cos(glm::radians(p.rotation));
      // Turns the billboard's axes within its own plane, from right towards up. At 90 degrees `r`
      // points along the camera's up and `u` along its left.
      Vec3 r = (right * c + up * s) * half;
      Vec3 u = (up * c - right * s) * half;
      const std::uint32_t color = Pack(p.color, ps->additive);
      Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
      // Corners run from the lower left to the lower right, upper right and upper left. Texture
      // rows start at the top, so the lower corners take `uv.w`.
      Vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
      for (int i = 0; i < 4; ++i) {
        std::uint32_t c = color;
        if (soft) {
          // The fade is worked out per corner, so one quad can be clear at its foot and full at
          // its head, with the colour interpolated between.
          Color faded = p.color;
          faded.a *= SoftParticleFade(corners[i].y, p.position.y);
          c = Pack(faded, ps->additive);
        }
        vertices_.push_back(SpriteVertex{corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, c});
      }
      batches_.back().quadCount++;
    }
  }
  if (!vertices_.empty()) renderer.Backend().DrawSprites(camera.ViewProjection(), vertices_, batches_);
}

}  // namespace engine
