// What the runner watches after every frame it steps: each move of the
// transition screen, and sprites the stage camera would draw under its
// shapes although they stand up from the ground.

#include "runner.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/content/field_traits.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "framework/transition_screen.h"

namespace playtest {

bool StandsUpFromGround(const engine::SpriteRenderer& s) {
  const engine::Sprite* sprite = s.GetSprite();
  if (!sprite) return false;
  const float kFlat = std::cos(glm::radians(1.0f));
  constexpr float kGroundTop = 0.051f;
  const engine::Mat4& m = s.Object().LocalToWorld();
  // The quad's axes as the renderer lays it out, a flip turning its axis round.
  const engine::Vec3 ax = engine::Vec3(m[0]) * (s.FlipX() ? -1.0f : 1.0f);
  const engine::Vec3 ay = engine::Vec3(m[1]) * (s.FlipY() ? -1.0f : 1.0f);
  const engine::Vec3 normal = glm::cross(ax, ay);
  const float length = glm::length(normal);
  if (length < 1e-8f || std::abs(normal.y) >= kFlat * length) return false;
  const engine::Vec2 size = s.DrawMode() == engine::SpriteDrawMode::Sliced ? s.Size() : sprite->WorldSize();
  const engine::Vec2 low = -sprite->pivot * size, high = low + size;
  const float top = m[3].y + std::max(ax.y * low.x, ax.y * high.x) + std::max(ay.y * low.y, ay.y * high.y);
  return top > kGroundTop;
}

void Runner::NoteStandingGround() {
  for (const engine::Camera* camera : engine::Camera::AllCameras()) {
    if (!camera->groundFirst || !camera->IsActiveAndEnabled()) continue;
    // A wash is no quad where the camera clears its colour.
    const bool washes = camera->clearFlags == engine::CameraClear::SolidColor;
    for (const engine::SpriteRenderer* s : engine::RenderList<engine::SpriteRenderer>::All()) {
      if (s->SortingLayer() >= 0 || (s->Wash() && washes) || !s->IsActiveAndEnabled() ||
          !camera->Sees(s->Object().Layer()) || !StandsUpFromGround(*s))
        continue;
      std::string path = s->Object().Path();
      if (std::find(standingGround_.begin(), standingGround_.end(), path) == standingGround_.end())
        standingGround_.push_back(std::move(path));
    }
  }
}

void Runner::NoteTransition() {
  // Each move of the transition screen, by the style that covers the screen.
  auto* screen = CorvatApp::TransitionScreen::Instance();
  const bool moving = screen && !screen->finished();
  if (moving && !transitionMoving_) {
    for (const auto& e : EnumNames(CorvatApp::TransitionScreen::TransitionType{}))
      if (e.value == screen->OutTransitionType()) transitionsSeen_.push_back(std::string(e.name));
  }
  transitionMoving_ = moving;
}

}  // namespace playtest
