#pragma once
// A canvas is the root of a user-interface tree: its rect is the screen (in
// canvas units), the scaler chooses how many pixels a unit is, and canvas
// groups fade and gate whole subtrees.

#include <vector>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine::ui {

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
constexpr auto EnumNames(RenderMode) {
  return std::array{EnumName<RenderMode>{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                    EnumName<RenderMode>{"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                    EnumName<RenderMode>{"WorldSpace", RenderMode::WorldSpace}};
}

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Component> worldCamera;  // the camera of a camera canvas
  float planeDistance = 100;
  int sortingOrder = 0;
  bool overrideSorting = false;  // a nested canvas that sorts on its own

  // Pixels per canvas unit, as the scaler last set it.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float f) { scaleFactor_ = f; }
  bool IsRoot() const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Describer<Canvas>& d);

 private:
  float scaleFactor_ = 1;
};

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
constexpr auto EnumNames(ScaleMode) {
  return std::array{EnumName<ScaleMode>{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                    EnumName<ScaleMode>{"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
}

// Chooses the canvas's scale from the screen: with ScaleWithScreenSize, the
// reference resolution is fitted by blending (in log space) between matching
// the width (0) and the height (1).
class CanvasScaler : public Component {
 public:
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // ConstantPixelSize

  float ScaleFor(Vec2 screen) const;
  static void Describe(Describer<CanvasScaler>& d);
};

// Alpha and input switches for a subtree; nested groups multiply.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void Describe(Describer<CanvasGroup>& d);
};

// What the groups above an object allow: alpha times alpha, and both switches.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
GroupState GroupStateOf(const SceneObject& object);

// Canvases register themselves while enabled.
std::vector<Canvas*>& LiveCanvases();

}  // namespace engine::ui
