#pragma once
// A font face made from bytes: its metrics, its character map, shaping of a
// run of text and signed-distance-field pictures of its glyphs. A font may
// name a fallback that supplies the characters it lacks. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Bundle;
}

namespace engine::text {

class FontAsset;

// How glyph pictures are made: rasterised at `pixelSize`, with the distance
// to the edge stored over `spread` pixels on either side of it.
struct SdfSettings {
  int pixelSize = 48;
  int spread = 6;
};

// One shaped glyph; positions are in ems of the font.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  std::uint32_t cluster = 0;  // index of its first code point in the shaped text
  float advance = 0;
  float offsetX = 0, offsetY = 0;
};

// A glyph's distance field: 0 far outside, 255 far inside, 128 on the edge.
// Rows run top-down; `left` and `top` place it from the pen at the baseline,
// in pixels at the font's SDF size.
struct SdfGlyph {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<std::uint8_t> pixels;
  // The outline's own box, without the field's margin, placed the same way.
  int inkLeft = 0, inkTop = 0, inkWidth = 0, inkHeight = 0;
};

class Font {
 public:
  // Stands for U+FFFD where no font of the chain has it: a diamond with the
  // font's own question mark cut out of it, one em wide.
  static constexpr std::uint32_t kReplacementGlyph = 0xFFFFFFFFu;
  static constexpr float kReplacementAdvance = 1.0f;

  // Null, with an error logged, when the bytes are not a font.
  static std::shared_ptr<Font> FromBytes(std::string bytes, int faceIndex = 0, SdfSettings sdf = {});
  static std::shared_ptr<Font> FromFile(const std::string& path, int faceIndex = 0, SdfSettings sdf = {});
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Unique for the life of the process; keys the glyph atlas.
  std::uint32_t Id() const { return id_; }
  std::string FamilyName() const;
  // Vertical metrics in ems: the ascender is positive, the descender negative.
  float Ascender() const { return ascender_; }
  float Descender() const { return descender_; }
  float LineGap() const { return lineGap_; }
  int UnitsPerEm() const { return unitsPerEm_; }
  const SdfSettings& Sdf() const { return sdf_; }

  bool HasGlyph(char32_t cp) const;
  void SetFallback(std::shared_ptr<const Font> fallback) { fallback_ = std::move(fallback); }
  const Font* Fallback() const { return fallback_.get(); }

  // Shapes text[start, start + length), the rest being context. `language`
  // is a tag such as "en", "zh-Hans" or "ko"; empty lets the text decide.
  void Shape(std::u32string_view text, std::size_t start, std::size_t length, std::string_view language,
             std::vector<ShapedGlyph>& out) const;
  // The distance field of a glyph; nullopt when it has no outline (a space).
  std::optional<SdfGlyph> RenderSdf(std::uint32_t glyph) const;

 private:
  Font() = default;
  std::optional<SdfGlyph> RenderReplacement() const;
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::uint32_t id_ = 0;
  SdfSettings sdf_;
  float ascender_ = 0.8f, descender_ = -0.2f, lineGap_ = 0;
  int unitsPerEm_ = 1000;
  std::shared_ptr<const Font> fallback_;
};

// The runtime font of a compiled font asset, its fallbacks included, with the
// bytes read from `bundle`. Null, with an error logged, when an entry is missing.
std::shared_ptr<Font> LoadFont(const FontAsset& asset, const Bundle& bundle);

}  // namespace engine::text
