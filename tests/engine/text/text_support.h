#pragma once
// The game's fonts as installed on this machine, loaded once for all text
// tests, and a small software renderer that draws laid-out quads from the
// distance-field atlas, so that tests can look at pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace text_testing {

inline constexpr const char* kLatinFontPath = "/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf";
inline constexpr const char* kCjkFontPath = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
// Faces of the CJK collection.
inline constexpr int kJapaneseFace = 0, kKoreanFace = 1, kSimplifiedFace = 2, kTraditionalFace = 3;

// M PLUS 1 ExtraBold alone.
std::shared_ptr<engine::text::Font> LatinFont();
// Noto Sans CJK Bold, Simplified Chinese face.
std::shared_ptr<engine::text::Font> ChineseFont();
// M PLUS 1 ExtraBold falling back to Noto Sans CJK Bold, Korean face.
std::shared_ptr<engine::text::Font> LatinWithKoreanFallback();

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> gray;  // rows top-down; 0 background, 255 glyph fill
  std::uint8_t At(int x, int y) const { return gray[static_cast<std::size_t>(y * width + x)]; }
  // Writes a binary PGM.
  bool WritePgm(const std::string& path) const;
};

// Draws the quads of `layout` over a picture of the rectangle's size, the
// fill at 255 and a one-em-tenth outline at 110.
Picture Render(const engine::text::TextLayout& layout, const engine::text::GlyphAtlas& atlas, int width, int height);

}  // namespace text_testing
