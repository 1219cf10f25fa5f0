#pragma once
// Things a canvas shows. A Graphic has a colour and may catch pointer rays;
// the renderer draws Images, RawImages and texts in hierarchy order within
// their canvas, inside the rects of their masks.

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/render_backend.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Sprite;
}

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;
  // Multiplied with the colour when drawn; widgets set it to show their state.
  Color tint;

  template <class T>
  static void Describe(Describer<T>& d) {
    d.Field("color", &Graphic::color);
    d.Field("raycastTarget", &Graphic::raycastTarget);
  }
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };
constexpr auto EnumNames(ImageType) {
  return std::array{EnumName<ImageType>{"Simple", ImageType::Simple}, EnumName<ImageType>{"Sliced", ImageType::Sliced},
                    EnumName<ImageType>{"Filled", ImageType::Filled}};
}
constexpr auto EnumNames(FillMethod) {
  return std::array{EnumName<FillMethod>{"Horizontal", FillMethod::Horizontal},
                    EnumName<FillMethod>{"Vertical", FillMethod::Vertical},
                    EnumName<FillMethod>{"Radial90", FillMethod::Radial90},
                    EnumName<FillMethod>{"Radial180", FillMethod::Radial180},
                    EnumName<FillMethod>{"Radial360", FillMethod::Radial360}};
}

class Image : public Graphic {
 public:
  const Sprite* sprite = nullptr;  // none draws the colour alone
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  static void Describe(Describer<Image>& d);
};

// A picture that is not a sprite: a texture set by code (a render target, a photo).
class RawImage : public Graphic {
 public:
  Vec4 uvRect{0, 0, 1, 1};
  // What to show: a texture of the running renderer, set by code and owned
  // elsewhere; 0 draws the colour alone.
  TextureHandle texture = 0;
  static void Describe(Describer<RawImage>& d);
};

// Clips the graphics below it to its own rect. With an alpha threshold above
// 0 it clips them to its picture as well: to where the alpha of the picture's
// sprite reaches the threshold, or, inverted, to the rest of its rect. The
// picture is the Image on the mask's own object unless `picture` names one
// elsewhere, which may move and scale on its own (a hole opening over a cover
// that stays put); such a picture below the mask, like the mask's own, shows
// only with `showMaskGraphic`. A mask without a pictured sprite clips to its
// rect alone.
// Shapes clip on overlay and camera canvases; in world space no mask clips.
class Mask : public Component {
 public:
  // Whether the picture is drawn as well as clipping.
  bool showMaskGraphic = true;
  float alphaThreshold = 0;  // 0: the rect alone
  bool inverted = false;
  Ref<Image> picture;

  // The Image whose alpha clips, or null when this mask clips to its rect alone.
  const Image* Shape() const;
  static void Describe(Describer<Mask>& d);
};

}  // namespace engine::ui
