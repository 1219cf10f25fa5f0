/*
 * Names the fields content can set on a sprite renderer and takes it off the render list when it
 * is destroyed.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/content/describe.h"
#include "engine/render/sprite.h"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
  // The sprite pass walks this list by pointer, so a destroyed renderer must not stay on it.
  RenderList<SpriteRenderer>::Remove(this);
}

void SpriteRenderer::Describe(Describer<SpriteRenderer>& d) {
  d.Field("sprite", &SpriteRenderer::sprite_);
  d.Field("color", &SpriteRenderer::color_);
  d.Field("flipX", &SpriteRenderer::flipX_);
  d.Field("flipY", &SpriteRenderer::flipY_);
  d.Field("sortingLayer", &SpriteRenderer::sortingLayer_);
  d.Field("sortingOrder", &SpriteRenderer::sortingOrder_);
  d.Field("drawMode", &SpriteRenderer::drawMode_);
  d.Field("size", &SpriteRenderer::size_);
  d.Field("additive", &SpriteRenderer::additive_);
  d.Field("wash", &SpriteRenderer::wash_);
}

}  // namespace engine
