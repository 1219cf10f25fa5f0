#pragma once
// Texts: `Text` shows a string in its rect on a canvas, `TextMesh` shows one
// on its object's plane in the world (x right, y up, one unit a world unit).
// Both lay out through the shared glyph atlas only when their string, style
// or size changes, and draw as distance-field glyphs with an optional outline.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/describe.h"
#include "engine/core/math.h"
#include "engine/render/render_list.h"
#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine::text {
class FontAsset;
class TextOutlineStyle;
}  // namespace engine::text

namespace engine::ui {

// What both texts author: the string (with colour tags), its font and its look.
struct TextLook {
  std::string text;
  const text::FontAsset* font = nullptr;
  float fontSize = 36;
  bool autoSize = false;  // shrink to fit, between the two sizes
  float fontSizeMin = 28, fontSizeMax = 48;
  text::HorizontalAlign horizontal = text::HorizontalAlign::Left;
  text::VerticalAlign vertical = text::VerticalAlign::Top;
  bool wrap = true;
  float lineSpacing = 1;
  bool outline = false;
  const text::TextOutlineStyle* outlineStyle = nullptr;  // the house outline when null

  // The outline's colour and width in ems, or nullopt when it has none.
  std::optional<std::pair<Color, float>> OutlineOf() const;

  template <class T>
  static void DescribeLook(Describer<T>& d) {
    d.Field("text", &TextLook::text);
    d.Field("font", &TextLook::font);
    d.Field("fontSize", &TextLook::fontSize);
    d.Field("autoSize", &TextLook::autoSize);
    d.Field("fontSizeMin", &TextLook::fontSizeMin);
    d.Field("fontSizeMax", &TextLook::fontSizeMax);
    d.Field("horizontalAlignment", &TextLook::horizontal);
    d.Field("verticalAlignment", &TextLook::vertical);
    d.Field("wrap", &TextLook::wrap);
    d.Field("lineSpacing", &TextLook::lineSpacing);
    d.Field("outline", &TextLook::outline);
    d.Field("outlineStyle", &TextLook::outlineStyle);
  }
};

// A laid-out text, redone only when what it depends on changes.
class TextLayoutCache {
 public:
  // The layout of `look` in a rect of `size`, its font sizes times `scale`;
  // null when it has no font. Its colours are white but for colour tags.
  const text::TextLayout* Get(const TextLook& look, Vec2 size, float scale);
  void Invalidate() { valid_ = false; }

 private:
  text::TextLayout layout_;
  std::string text_;
  TextLook key_;
  Vec2 size_{-1};
  std::uint64_t library_ = 0;
  bool valid_ = false;
};

// The layout's colours are white with the tags' colours; the graphic's
// colour and tint multiply them when drawn.
class Text : public Graphic, public TextLook {
 public:
  // The layout the text draws, in its rect's own space (origin at the rect's
  // bottom left, canvas units); null without a font.
  const text::TextLayout* Layout();

  static void Describe(Describer<Text>& d);

 private:
  TextLayoutCache cache_;
};

// fontSize, fontSizeMin and fontSizeMax are in world units.
class TextMesh final : public Component, public TextLook {
 public:
  // The layout runs at this many pixels to a world unit.
  static constexpr float kPixelsPerUnit = 100;

  Color color;
  Vec2 size{4, 1};  // the text's rect in world units
  Vec2 pivot{0.5f, 0.5f};
  // World texts seen by one camera draw in this order, lowest first; equal
  // orders keep the order in which they were enabled.
  int sortingOrder = 0;

  ~TextMesh() override;
  // In pixels of kPixelsPerUnit, origin at the rect's bottom left.
  const text::TextLayout* Layout();
  std::uint64_t Sequence() const { return renderHook_.sequence; }

  void OnEnable() override { RenderList<TextMesh>::Add(this); }
  void OnDisable() override { RenderList<TextMesh>::Remove(this); }
  static void Describe(Describer<TextMesh>& d);

 private:
  friend class RenderList<TextMesh>;
  RenderList<TextMesh>::Hook renderHook_;
  TextLayoutCache cache_;
};

}  // namespace engine::ui
