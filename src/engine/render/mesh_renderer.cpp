/*
 * Resolves a shape to back-end mesh handles on demand and keeps them in a table by form and level,
 * which lasts until the shape or the renderer's epoch changes.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/content/describe.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace engine {

MeshRenderer::~MeshRenderer() {
  RenderList<MeshRenderer>::Remove(this);
}

void MeshRenderer::Describe(Describer<MeshRenderer>& d) {
  d.Field("shape", &MeshRenderer::shape_);
  d.Field("material", &MeshRenderer::material_);
  d.Field("sprite", &MeshRenderer::sprite_);
  d.Field("color", &MeshRenderer::color_);
  d.Field("outline", &MeshRenderer::outline_);
}

MeshHandle MeshRenderer::Mesh(int level, PrimitiveForm form) const {
  Renderer* r = Renderer::Current();
  if (!r) return 0;
  // Handles kept from another epoch must not reach the current renderer, so the whole table is
  // emptied.
  if (meshEpoch_ != r->Epoch()) {
    meshes_ = {};
    meshEpoch_ = r->Epoch();
  }
  level = std::clamp(level, 0, kPrimitiveLodLevels - 1);
  // A shape without such a copy (a box's sharp one) is drawn as itself.
  if (PrimitiveInForm(shape_, form) == shape_) form = PrimitiveForm::Whole;
  MeshHandle& h = meshes_[static_cast<std::size_t>(form)][static_cast<std::size_t>(level)];
  // 0 marks an empty slot, so a 0 returned here is asked for again next call.
  if (h == 0) h = r->PrimitiveMesh(PrimitiveInForm(PrimitiveLod(shape_, level), form));
  return h;
}

}  // namespace engine
