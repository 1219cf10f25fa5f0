#pragma once
// The producer of sprites: every SVG under assets/ becomes a sprite at its
// path without the extension, rasterised and packed onto atlas pages.
//
// Side files, both optional:
//
//   NAME.sprite.yaml beside NAME.svg sets how one sprite is made:
//     pivot: [0.5, 0.1]        # fraction of the size from the bottom left (default the centre)
//     border: [12, 12, 12, 12] # nine-slice insets in SVG pixels: left, bottom, right, top
//     scale: 4                 # raster pixels per SVG pixel (default 2: crisp on high-density
//                              # screens at 1920 x 1080)
//     detail: 4                # also a copy this many times sharper, on a page of its own,
//                              # which the renderer loads and draws only while the sprite is
//                              # shown larger than its own pixels (a crop over a rank block)
//     pixelsPerUnit: 100       # SVG pixels in one world unit (default 100)
//
//   NAME.family.yaml beside NAME.svg makes that SVG a template for a set of
//   sprites instead of a sprite of its own:
//     layers: [leaf, fruitSmall, fruitBig]   # ids of <g> groups that variants switch
//     defaults: { pivot: [0.5, 0.1] }        # sprite settings for every variant
//     variants:
//       - name: Crop_Tomato_1                # the sprite <folder>/Crop_Tomato_1
//         keep: [leaf]                       # of the switchable groups, those shown
//       - name: Crop_Pumpkin_3
//         replace: { "#e8463c": "#f39a2b" }  # text replaced in the SVG, colours mostly
//         keep: [leaf, fruitBig]
//         scale: 4                           # any sprite setting, over the defaults
//     Groups whose id is not listed under `layers` are always shown.
//
// The sprites of one folder share pages ("atlas/<folder>/<n>"). Each
// rasterisation is cached by the SVG text it was made from and its scale.

#include "producer.h"

namespace content_compiler {

class SvgAtlasProducer final : public Producer {
 public:
  const char* Name() const override { return "svg atlas"; }
  bool Accepts(const std::string& relPath) const override;
  void Declare(const std::vector<SourceFile>& files, ContentIndex& index, Diagnostics& diag) override;
  void Produce(const std::vector<SourceFile>& files, const ContentIndex& index, ProduceContext& ctx) override;
};

}  // namespace content_compiler
