#pragma once
// Single-channel pages of glyph distance fields, filled as glyphs are first
// needed and shared by every font. A page that is full is kept and a new one
// opened, so a glyph's place never moves. The renderer uploads a page again
// when its version changes.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine::text {

class Font;

class GlyphAtlas {
 public:
  struct Page {
    int size = 0;                      // width and height in pixels
    std::vector<std::uint8_t> pixels;  // rows top-down
    std::uint32_t version = 0;         // bumped whenever pixels change
  };
  struct Glyph {
    int page = -1;  // -1: nothing to draw (a space)
    int x = 0, y = 0, width = 0, height = 0;
    int left = 0, top = 0;  // from the pen at the baseline, in pixels at the font's SDF size
    int inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;  // the outline's box, placed alike
    float sdfSize = 48, spread = 6;
  };

  explicit GlyphAtlas(int pageSize = 1024);

  // The glyph's place, made on first use.
  const Glyph& Get(const Font& font, std::uint32_t glyph);
  std::span<const Page> Pages() const { return pages_; }
  std::size_t GlyphCount() const { return glyphs_.size(); }
  int PageSize() const { return pageSize_; }

 private:
  bool Place(int w, int h, int& page, int& x, int& y);

  int pageSize_;
  std::vector<Page> pages_;
  // Shelves of the newest page: each row of glyphs of similar height.
  struct Shelf {
    int y, height, x;
  };
  std::vector<Shelf> shelves_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
};

}  // namespace engine::text
