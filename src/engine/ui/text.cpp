/*
 * Lays out strings for canvas rects and world planes, and keeps each result until its inputs
 * change. Both Layout() methods pass their own TextLook to a TextLayoutCache, which returns the
 * stored layout or rebuilds it and records the new key. The returned pointer leads into that
 * cache, so a later rebuild changes what it shows.
 */
#include "engine/ui/text.h"

#include "engine/scene/scene_object.h"
#include "engine/text/font_asset.h"
#include "engine/text/font_library.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {
namespace {

// Covers the font and the fields copied into TextStyle; the string is compared separately, and the
// outline is left out because it does not enter the layout. A new field that affects layout must
// be added here, to the style and to the key copy.
bool SameLook(const TextLook& a, const TextLook& b) {
  return a.font == b.font && a.fontSize == b.fontSize && a.autoSize == b.autoSize && a.fontSizeMin == b.fontSizeMin &&
         a.fontSizeMax == b.fontSizeMax && a.horizontal == b.horizontal && a.vertical == b.vertical &&
         a.wrap == b.wrap && a.lineSpacing == b.lineSpacing;
}

}  // namespace

std::optional<std::pair<Color, float>> TextLook::OutlineOf() const {
  if (!outline) return std::nullopt;
  static const text::TextOutlineStyle house;
  const text::TextOutlineStyle& s = outlineStyle ? *outlineStyle : house;
  if (s.width <= 0) return std::nullopt;
  return std::pair{s.color, s.width};
}

// The scale is not part of the key, so one cache must keep to one scale, as the two callers do
// with their constants.
const text::TextLayout* TextLayoutCache::Get(const TextLook& look, Vec2 size, float scale) {
  if (!look.font) return nullptr;
  text::FontLibrary& library = text::FontLibrary::Current();
  if (valid_ && size == size_ && library_ == library.Id() && SameLook(look, key_) && look.text == text_) {
    return &layout_;
  }
  // A font that cannot be had leaves the old layout and key untouched, and the next call with this
  // look tries again.
  const text::Font* font = library.Get(*look.font);
  if (!font) return nullptr;
  text::TextStyle style;
  style.size = look.fontSize * scale;
  style.autoSize = look.autoSize;
  style.minSize = look.fontSizeMin * scale;
  style.maxSize = look.fontSizeMax * scale;
  style.horizontal = look.horizontal;
  style.vertical = look.vertical;
  style.wrap = look.wrap;
  style.lineSpacing = look.lineSpacing;
  layout_ = text::LayoutText(look.text, *font, library.Atlas(), style, size);
  // Copied field by field, without the string, which is kept in text_.
  key_.font = look.font;
  key_.fontSize = look.fontSize;
  key_.autoSize = look.autoSize;
  key_.fontSizeMin = look.fontSizeMin;
  key_.fontSizeMax = look.fontSizeMax;
  key_.horizontal = look.horizontal;
  key_.vertical = look.vertical;
  key_.wrap = look.wrap;
  key_.lineSpacing = look.lineSpacing;
  text_ = look.text;
  size_ = size;
  library_ = library.Id();
  valid_ = true;
  return &layout_;
}

const text::TextLayout* Text::Layout() {
  auto* rt = Object().GetComponent<RectTransform>();
  if (!rt) return nullptr;
  return cache_.Get(*this, rt->Size(), 1);
}

void Text::Describe(Describer<Text>& d) {
  Graphic::Describe(d);
  TextLook::DescribeLook(d);
}

TextMesh::~TextMesh() {
  // The list works with this object's address, so it must be taken out before the memory goes,
  // even if OnDisable already did so.
  RenderList<TextMesh>::Remove(this);
}

const text::TextLayout* TextMesh::Layout() {
  // Scales the rect and font sizes alike: the default 4 by 1 rect becomes 400 by 100 pixels, and a
  // fontSize of 0.5 becomes 50.
  return cache_.Get(*this, size * kPixelsPerUnit, kPixelsPerUnit);
}

void TextMesh::Describe(Describer<TextMesh>& d) {
  TextLook::DescribeLook(d);
  d.Field("color", &TextMesh::color);
  d.Field("size", &TextMesh::size);
  d.Field("pivot", &TextMesh::pivot);
  d.Field("sortingOrder", &TextMesh::sortingOrder);
}

}  // namespace engine::ui
