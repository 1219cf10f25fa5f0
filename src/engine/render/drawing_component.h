#pragma once
// A component that draws as one of the renderer's passes while it is enabled:
// added when it is enabled, taken out when it is disabled, destroyed or gone.
// One made for the development build draws nothing in a release build.

#include <cstdint>

#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace engine {

class DrawingComponent : public Component, public RenderPass {
 public:
  ~DrawingComponent() override { StopDrawing(); }
  void OnEnable() override;
  void OnDisable() override { StopDrawing(); }
  void OnDestroy() override { StopDrawing(); }
  // Whether it is among the renderer's passes now.
  bool IsDrawing() const { return drawing_; }

 protected:
  enum class Builds : std::uint8_t { Every, DevelopmentOnly };
  explicit DrawingComponent(Builds builds) : builds_(builds) {}

 private:
  void StopDrawing();

  Builds builds_;
  bool drawing_ = false;
};

}  // namespace engine
