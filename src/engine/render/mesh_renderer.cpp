#include "engine/render/mesh_renderer.h"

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

MeshHandle MeshRenderer::Mesh() const {
  Renderer* r = Renderer::Current();
  if (!r) return 0;
  if (meshEpoch_ != r->Epoch() || mesh_ == 0) {
    mesh_ = r->PrimitiveMesh(shape_);
    meshEpoch_ = r->Epoch();
  }
  return mesh_;
}

}  // namespace engine
