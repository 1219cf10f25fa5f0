/*
 * Packs glyph distance fields into square pages and remembers where each one went. On a miss, Get
 * renders the field, asks Place for a spot, copies the rows there and raises the page's version.
 * Place fills shelves on the newest page and opens another page when none has room.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>

#include "engine/text/font.h"

namespace engine::text {
namespace {
constexpr int kPadding = 1;  // keeps neighbours out of each other's filtering
}

// The minimum keeps the largest glyph size, the page less its padding, well above zero.
GlyphAtlas::GlyphAtlas(int pageSize) : pageSize_(std::max(pageSize, 64)) {}

const GlyphAtlas::Glyph& GlyphAtlas::Get(const Font& font, std::uint32_t glyph) {
  // Font id in the high half, glyph in the low: font 2, glyph 5 gives 0x200000005.
  std::uint64_t key = (static_cast<std::uint64_t>(font.Id()) << 32) | glyph;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  Glyph g;
  g.sdfSize = static_cast<float>(font.Sdf().pixelSize);
  g.spread = static_cast<float>(font.Sdf().spread);
  if (auto sdf = font.RenderSdf(glyph)) {
    // Crops an oversized field to what an empty page can hold: 1022 pixels of 1024.
    int w = std::min(sdf->width, pageSize_ - 2 * kPadding);
    int h = std::min(sdf->height, pageSize_ - 2 * kPadding);
    if (Place(w, h, g.page, g.x, g.y)) {
      Page& page = pages_[static_cast<std::size_t>(g.page)];
      for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = sdf->pixels.data() + static_cast<std::ptrdiff_t>(row) * sdf->width;
        std::copy(src, src + w, page.pixels.begin() + static_cast<std::ptrdiff_t>(g.y + row) * page.size + g.x);
      }
      page.version++;
      g.width = w;
      g.height = h;
      g.left = sdf->left;
      g.top = sdf->top;
      g.inkLeft = sdf->inkLeft;
      g.inkTop = sdf->inkTop;
      g.inkWidth = sdf->inkWidth;
      g.inkHeight = sdf->inkHeight;
    }
  }
  // Glyphs without a field are stored too, with page -1, so they are not rendered again.
  return glyphs_.emplace(key, g).first->second;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
  int pw = w + kPadding, ph = h + kPadding;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!pages_.empty()) {
      // The lowest shelf that is tall enough, without wasting much height.
      Shelf* best = nullptr;
      for (auto& s : shelves_) {
        // For a padded height of 30 this accepts shelves 30 to 42 high.
        if (s.height >= ph && s.height <= ph + ph / 3 + 2 && s.x + pw <= pageSize_ &&
            (!best || s.height < best->height))
          best = &s;
      }
      if (!best) {
        int top = shelves_.empty() ? kPadding : shelves_.back().y + shelves_.back().height;
        if (top + ph <= pageSize_) {
          shelves_.push_back(Shelf{top, ph, kPadding});
          best = &shelves_.back();
        }
      }
      if (best) {
        page = static_cast<int>(pages_.size()) - 1;
        x = best->x;
        y = best->y;
        best->x += pw;
        return true;
      }
    }
    Page p;
    p.size = pageSize_;
    p.pixels.assign(static_cast<std::size_t>(pageSize_) * static_cast<std::size_t>(pageSize_), 0);
    pages_.push_back(std::move(p));
    // The shelves described the previous page; the second attempt starts at the top of the new
    // one.
    shelves_.clear();
  }
  return false;
}

}  // namespace engine::text
