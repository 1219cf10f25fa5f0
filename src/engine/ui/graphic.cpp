#include "engine/ui/graphic.h"

#include "engine/render/sprite.h"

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

void Mask::Describe(Describer<Mask>& d) {
  d.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine::ui
