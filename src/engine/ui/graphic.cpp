/*
 * Lists the authored fields of the graphics and the mask, and works out for a mask which Image, if
 * any, cuts its shape.
 */
#include "engine/ui/graphic.h"

#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::Describe(Describer<Image>& d) {
  Graphic::Describe(d);
  d.Field("sprite", &Image::sprite);
  // "type" names the component itself in authored files.
  d.Field("imageType", &Image::type);
  d.Field("fillMethod", &Image::fillMethod);
  d.Field("fillAmount", &Image::fillAmount);
  d.Field("fillOrigin", &Image::fillOrigin);
  d.Field("fillClockwise", &Image::fillClockwise);
  d.Field("preserveAspect", &Image::preserveAspect);
}

void RawImage::Describe(Describer<RawImage>& d) {
  Graphic::Describe(d);
  d.Field("uvRect", &RawImage::uvRect);
}

const Image* Mask::Shape() const {
  // At 0 or below, every alpha would reach the threshold, so the picture could cut nothing away.
  if (alphaThreshold <= 0) return nullptr;
  // A named picture that is gone leaves the rect, not the mask's own image.
  const Image* image = picture.IsSet() ? picture.Get() : Object().GetComponent<Image>();
  // Checked on each call, so an image that is disabled or loses its sprite turns the mask back to
  // its plain rect.
  if (!image || !image->sprite || !image->IsActiveAndEnabled()) return nullptr;
  if (!image->Object().GetComponent<RectTransform>()) return nullptr;
  return image;
}

void Mask::Describe(Describer<Mask>& d) {
  d.Field("showMaskGraphic", &Mask::showMaskGraphic);
  d.Field("alphaThreshold", &Mask::alphaThreshold);
  d.Field("inverted", &Mask::inverted);
  d.Field("picture", &Mask::picture);
}

}  // namespace engine::ui
