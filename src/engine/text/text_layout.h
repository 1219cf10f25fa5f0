#pragma once
// Lays a text out in a rectangle: tags, shaping with fallback fonts, line
// breaking, alignment and shrinking to fit. The result is a plain list of
// quads that a UI or 3D text component hands to the renderer as it is.
//
// Coordinates are pixels in the rectangle's own space: (0, 0) is its bottom
// left corner and y goes up, as on screen.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/field_traits.h"
#include "engine/core/math.h"

namespace engine::text {

class Font;
class GlyphAtlas;

enum class HorizontalAlign { Left, Center, Right, Justified };
enum class VerticalAlign { Top, Middle, Bottom };

constexpr auto EnumNames(HorizontalAlign) {
  return std::array{EnumName<HorizontalAlign>{"Left", HorizontalAlign::Left},
                    EnumName<HorizontalAlign>{"Center", HorizontalAlign::Center},
                    EnumName<HorizontalAlign>{"Right", HorizontalAlign::Right},
                    EnumName<HorizontalAlign>{"Justified", HorizontalAlign::Justified}};
}
constexpr auto EnumNames(VerticalAlign) {
  return std::array{EnumName<VerticalAlign>{"Top", VerticalAlign::Top},
                    EnumName<VerticalAlign>{"Middle", VerticalAlign::Middle},
                    EnumName<VerticalAlign>{"Bottom", VerticalAlign::Bottom}};
}

struct TextStyle {
  float size = 36;  // pixels per em
  // Shrink to fit: the largest size from maxSize down to minSize at which the
  // text fits; `size` is then not used.
  bool autoSize = false;
  float minSize = 28, maxSize = 48;
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  float lineSpacing = 1;  // times the font's line height
  bool wrap = true;
  Color color;
  // Language tag for shaping and line breaking ("en", "zh-Hans", "zh-Hant",
  // "ja", "ko"); empty lets the text decide.
  std::string language;
};

struct TextRect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x0, y0 bottom left; x1, y1 top right
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
};

struct GlyphQuad {
  int page = 0;  // page of the glyph atlas
  // Texture coordinates in [0, 1]: (u0, v0) at the glyph's top left in the
  // page (rows run top-down), (u1, v1) at its bottom right.
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  TextRect rect;  // on screen; rect.y1 pairs with v0
  Color color;
  // Screen pixels spanned by the field's value range 0..255 at this size: a
  // shader turns a sampled value d into a distance (d - 0.5) * sdfRange.
  float sdfRange = 1;
  int line = 0;
  int index = 0;  // its code point's place in the shown text, tags removed
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  TextRect bounds;  // the line boxes: widest line by the lines' ascent to descent
  TextRect ink;     // the union of the glyphs' outlines (no field margin)
  int lineCount = 0;
  float size = 0;         // the size used, after shrinking to fit
  bool overflow = false;  // a line is wider, or the lines taller, than the rectangle
};

// The field value (0..1) at the outer edge of an outline `widthEm` ems wide
// around a quad's glyph drawn at `size`: a text material fills where the
// sampled value is at least 0.5 and outlines down to this value. An outline
// wider than the field's range is held to the range.
inline float OutlineEdgeValue(float widthEm, float size, const GlyphQuad& quad) {
  float v = 0.5f - widthEm * size / quad.sdfRange;
  return v < 0.0f ? 0.0f : (v > 0.5f ? 0.5f : v);
}

// `font` may carry fallbacks. Glyphs are made in `atlas` as needed.
TextLayout LayoutText(std::string_view utf8, const Font& font, GlyphAtlas& atlas, const TextStyle& style,
                      Vec2 rectSize);

// Whether the text fits its rectangle with nothing clipped: no overflow, and
// every glyph's outline inside the rectangle.
bool TextFits(std::string_view utf8, const Font& font, GlyphAtlas& atlas, const TextStyle& style, Vec2 rectSize);

}  // namespace engine::text
