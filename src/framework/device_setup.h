#pragma once
// Small components that adapt the device when a scene starts: the frame rate,
// the canvas scaler's match for tall and wide screens, the version label and
// the objects that exist only on some platforms.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "framework/platform/platform.h"

namespace CorvatApp {

// Sets the engine's target frame rate, then removes itself.
class SetTargetFrameRate : public engine::Component {
 public:
  int frameRate = 60;

  void OnStart() override;
  static void Describe(engine::Describer<SetTargetFrameRate>& d);
};

// Beside a canvas scaler: matches the width on screens taller than the
// reference, or the height on screens wider than it. It follows the screen
// when the window changes shape, returning to the scaler's authored match
// where neither applies: on a desktop the window is resized or switched to
// full screen while the game runs, which a match set once at start would
// leave laid out for the old shape.
class CanvasScalerController : public engine::Component {
 public:
  float width = 1080;
  float height = 1920;
  bool isMatchWidth = true;

  float Width() const { return width; }
  float Height() const { return height; }
  // The match to set for a screen, or none to leave the scaler's own.
  std::optional<float> MatchFor(engine::Vec2 screen) const;

  void OnStart() override;
  void OnUpdate() override { Apply(); }
  static void Describe(engine::Describer<CanvasScalerController>& d);

 private:
  void Apply();

  float authoredMatch_ = 0;
  engine::Vec2 appliedFor_{0, 0};
};

// Shows "Ver. x.y.z" in its text, when it has one.
class AppVersionSetter : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> text;

  static std::string VersionLabel(const std::string& version);
  void OnStart() override;
  static void Describe(engine::Describer<AppVersionSetter>& d);
};

class PlatformDependentArranger : public engine::Component {
 public:
  enum class Type : int { Remove = 0, Validate = 1, Invalidate = 2, ValidateComponents = 3, InvalidateComponents = 4 };

  bool isHit = true;
  std::vector<RuntimePlatform> platforms;
  Type type = Type::Remove;
  std::vector<engine::Ref<engine::Component>> targetComponents;

  // Whether it acts on `platform`: being listed must equal isHit.
  bool ActsOn(RuntimePlatform platform) const;

  void OnCreate() override;
  static void Describe(engine::Describer<PlatformDependentArranger>& d);
};

constexpr auto EnumNames(PlatformDependentArranger::Type) {
  using T = PlatformDependentArranger::Type;
  using N = engine::EnumName<T>;
  return std::array{N{"Remove", T::Remove}, N{"Validate", T::Validate}, N{"Invalidate", T::Invalidate},
                    N{"ValidateComponents", T::ValidateComponents}, N{"InvalidateComponents", T::InvalidateComponents}};
}

}  // namespace CorvatApp
