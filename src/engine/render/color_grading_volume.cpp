/*
 * Tests whether a point lies in a volume and combines the volumes around it into one grade.
 * Resolve starts from the default grade and multiplies in the factors of each enabled volume that
 * holds the point, so the order of the list does not matter; it returns false when none did.
 */
#include "engine/render/color_grading_volume.h"

#include <algorithm>

#include "engine/content/describe.h"
#include "engine/scene/scene_object.h"

namespace engine {

ColorGradingVolume::~ColorGradingVolume() {
  RenderList<ColorGradingVolume>::Remove(this);
}

void ColorGradingVolume::Describe(Describer<ColorGradingVolume>& d) {
  d.Field("global", &ColorGradingVolume::global_);
  d.Field("size", &ColorGradingVolume::size_);
  d.Field("weight", &ColorGradingVolume::weight_);
  d.Field("filter", &ColorGradingVolume::filter_);
  d.Field("saturation", &ColorGradingVolume::saturation_);
  d.Field("contrast", &ColorGradingVolume::contrast_);
}

bool ColorGradingVolume::Contains(const Vec3& point) const {
  if (global_) return true;
  Vec3 local = Object().InverseTransformPoint(point);
  Vec3 half = size_ * 0.5f;
  return glm::all(glm::lessThanEqual(glm::abs(local), half));
}

bool ColorGradingVolume::Resolve(const Vec3& point, GradingParams& out) {
  bool any = false;
  out = {};
  for (ColorGradingVolume* v : RenderList<ColorGradingVolume>::All()) {
    float w = std::clamp(v->weight_, 0.0f, 1.0f);
    if (w <= 0 || !v->IsActiveAndEnabled() || !v->Contains(point)) continue;
    any = true;
    // The factor moves from 1 to the volume's value as the weight grows: a filter of 0.6 at weight
    // 0.5 multiplies by 0.8.
    out.filter.r *= 1 + (v->filter_.r - 1) * w;
    out.filter.g *= 1 + (v->filter_.g - 1) * w;
    out.filter.b *= 1 + (v->filter_.b - 1) * w;
    out.saturation *= 1 + (v->saturation_ - 1) * w;
    out.contrast *= 1 + (v->contrast_ - 1) * w;
  }
  return any;
}

}  // namespace engine
