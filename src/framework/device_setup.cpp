/*
 * Applies frame rate, canvas, version and platform settings to scene objects. The components work
 * independently and mostly act once, on creation or start. The canvas controller also checks the
 * screen on every update, but writes to the scaler only when the size has changed.
 */
#include "framework/device_setup.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace CorvatApp {

void SetTargetFrameRate::OnStart() {
  engine::Engine::Get().SetTargetFrameRate(frameRate);
  engine::World::Get().Destroy(*this);
}

void SetTargetFrameRate::Describe(engine::Describer<SetTargetFrameRate>& d) {
  d.Field("frameRate", &SetTargetFrameRate::frameRate);
}

std::optional<float> CanvasScalerController::MatchFor(engine::Vec2 screen) const {
  // Both values are divisors below, so a zero size yields no match.
  if (screen.x <= 0 || width <= 0) return std::nullopt;
  float r = height / width;
  float s = screen.y / screen.x;
  if (isMatchWidth) {
    // With the default 1080 by 1920, r is about 1.78. A 1080 by 2400 screen gives s of about 2.22
    // and matches the width (0); at 1536 by 2048, s is 1.33 and nothing is forced.
    if (s > r) return 0.0f;
  } else if (s < r) {
    return 1.0f;
  }
  return std::nullopt;
}

void CanvasScalerController::OnStart() {
  // The authored match has to be read before the first Apply, which may overwrite it.
  if (auto* scaler = Object().GetComponent<engine::ui::CanvasScaler>()) authoredMatch_ = scaler->matchWidthOrHeight;
  Apply();
}

void CanvasScalerController::Apply() {
  auto* scaler = Object().GetComponent<engine::ui::CanvasScaler>();
  auto* ui = engine::ui::UiSystem::Current();
  if (!scaler || !ui) return;
  const engine::Vec2 screen = ui->ScreenSize();
  // The size is recorded only once a scaler and UI system were found, so until then every update
  // tries again.
  if (screen == appliedFor_) return;
  appliedFor_ = screen;
  scaler->matchWidthOrHeight = MatchFor(screen).value_or(authoredMatch_);
}

void CanvasScalerController::Describe(engine::Describer<CanvasScalerController>& d) {
  d.Field("width", &CanvasScalerController::width);
  d.Field("height", &CanvasScalerController::height);
  d.Field("isMatchWidth", &CanvasScalerController::isMatchWidth);
}

std::string AppVersionSetter::VersionLabel(const std::string& version) {
  return "Ver. " + version;
}

void AppVersionSetter::OnStart() {
  if (engine::ui::Text* t = text.Get()) t->text = VersionLabel(Platform::Current().AppVersion());
}

void AppVersionSetter::Describe(engine::Describer<AppVersionSetter>& d) {
  d.Field("text", &AppVersionSetter::text);
}

bool PlatformDependentArranger::ActsOn(RuntimePlatform platform) const {
  bool listed = std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
  // With isHit false the list names the exceptions: listed platforms are left alone and all others
  // acted on. An empty list then acts everywhere, and with isHit true nowhere.
  return listed == isHit;
}

void PlatformDependentArranger::OnCreate() {
  if (!ActsOn(Platform::Current().Id())) return;
  switch (type) {
    case Type::Remove: engine::World::Get().Destroy(Object()); break;
    case Type::Validate: Object().SetActive(true); break;
    case Type::Invalidate: Object().SetActive(false); break;
    case Type::ValidateComponents:
    case Type::InvalidateComponents:
      for (auto& c : targetComponents) {
        // Both component actions share this loop; the comparison yields true for validating and
        // false for invalidating. Empty references are skipped.
        if (c) c->SetEnabled(type == Type::ValidateComponents);
      }
      break;
  }
}

void PlatformDependentArranger::Describe(engine::Describer<PlatformDependentArranger>& d) {
  d.Field("isHit", &PlatformDependentArranger::isHit);
  d.Field("platforms", &PlatformDependentArranger::platforms);
  // Authored as "action": in a component's entry, "type" names the component.
  d.Field("action", &PlatformDependentArranger::type);
  d.Field("targetComponents", &PlatformDependentArranger::targetComponents);
}

}  // namespace CorvatApp
