/*
 * The destructor takes the shadow out of the render list it joins when enabled, and Describe pairs
 * a name with each authored field.
 */
#include "engine/render/blob_shadow.h"

#include "engine/content/describe.h"

namespace engine {

BlobShadow::~BlobShadow() {
  RenderList<BlobShadow>::Remove(this);
}

void BlobShadow::Describe(Describer<BlobShadow>& d) {
  d.Field("size", &BlobShadow::size_);
  d.Field("opacity", &BlobShadow::opacity_);
  d.Field("groundHeight", &BlobShadow::groundHeight_);
  d.Field("sortingLayer", &BlobShadow::sortingLayer_);
  d.Field("sortingOrder", &BlobShadow::sortingOrder_);
}

}  // namespace engine
