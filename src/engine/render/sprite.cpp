/*
 * Lists a sprite's content fields and resolves its atlas page to a texture handle, kept until the
 * renderer's epoch changes.
 */
#include "engine/render/sprite.h"

#include "engine/content/describe.h"
#include "engine/render/renderer.h"

namespace engine {

void Sprite::Describe(Describer<Sprite>& d) {
  d.Field("page", &Sprite::page).Required();
  d.Field("uv", &Sprite::uv);
  d.Field("size", &Sprite::size);
  d.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
  d.Field("pivot", &Sprite::pivot);
  d.Field("border", &Sprite::border);
  d.Field("detailPage", &Sprite::detailPage);
  d.Field("detailSize", &Sprite::detailSize);
}

TextureHandle Sprite::Texture() const {
  Renderer* r = Renderer::Current();
  if (!r) return 0;
  if (textureEpoch_ != r->Epoch()) {
    texture_ = r->PageTexture(page);
    // Read again after PageTexture, which may itself advance the epoch; the earlier value would
    // force another lookup.
    textureEpoch_ = r->Epoch();
  }
  r->MarkDrawn(texture_);
  return texture_;
}

}  // namespace engine
