/*
 * OnEnable registers the component as a render pass at most once; drawing_ remembers that, so
 * repeated StopDrawing calls remove it once.
 */
#include "engine/render/drawing_component.h"

#include "engine/core/engine.h"

namespace engine {

void DrawingComponent::OnEnable() {
  if (drawing_) return;
  if (builds_ == Builds::DevelopmentOnly && (!Engine::Exists() || !Engine::Get().IsDevelopment())) return;
  AddRenderPass(this);
  drawing_ = true;
}

void DrawingComponent::StopDrawing() {
  if (!drawing_) return;
  RemoveRenderPass(this);
  drawing_ = false;
}

}  // namespace engine
