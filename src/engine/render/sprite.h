#pragma once
// A picture cut from an atlas page: the page's bundle entry, where on the page
// it lies, its size in pixels, how many pixels make one world unit, its pivot
// and its nine-slice border. The content compiler makes one for every SVG.
// A sprite drawn much larger than its pixels may carry a sharper copy of
// itself: a whole page that the renderer loads only while it needs it.

#include <cstdint>
#include <string>

#include "engine/content/data_asset.h"
#include "engine/core/math.h"
#include "engine/render/render_backend.h"

namespace engine {

template <class T>
class Describer;

class Sprite final : public DataAsset {
 public:
  static void Describe(Describer<Sprite>& d);

  std::string page;           // bundle entry of the atlas page
  Vec4 uv{0, 0, 1, 1};        // left, top, right, bottom on the page (v grows downwards)
  Vec2 size{100, 100};        // pixels
  float pixelsPerUnit = 100;  // pixels of the picture in one world unit
  Vec2 pivot{0.5f, 0.5f};     // fraction of the size, from the bottom left
  Vec4 border{0, 0, 0, 0};    // nine-slice insets in pixels: left, bottom, right, top
  std::string detailPage;     // bundle entry of the sharper copy; empty without one
  Vec2 detailSize{0, 0};      // its pixels

  bool HasDetail() const { return !detailPage.empty() && detailSize.x > size.x; }

  Vec2 WorldSize() const { return size / pixelsPerUnit; }

  // The page's texture in the running renderer, resolved once.
  TextureHandle Texture() const;

 private:
  mutable TextureHandle texture_ = 0;
  mutable std::uint32_t textureEpoch_ = 0;
};

}  // namespace engine
