#pragma once
// The compiled description of a font: which entry of the "fontsdf" bundle
// holds its (subset) bytes, how its distance fields are made, its metrics and
// the font that supplies what it lacks. The content compiler writes these.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"
#include "engine/core/math.h"

namespace engine::text {

class FontAsset final : public DataAsset {
 public:
  static constexpr const char* kBundle = "fontsdf";

  std::string file;   // entry of the "fontsdf" bundle
  int faceIndex = 0;  // face within the file
  int sdfSize = 48;   // pixel size at which glyph fields are made
  int spread = 6;     // field range on each side of the edge, in pixels at sdfSize
  int unitsPerEm = 1000;
  float ascender = 0.88f;    // in ems, positive
  float descender = -0.12f;  // in ems, negative
  float lineGap = 0;
  std::vector<std::string> languages;  // the languages it serves
  const FontAsset* fallback = nullptr;

  static void Describe(Describer<FontAsset>& d) {
    d.Field("file", &FontAsset::file).Required();
    d.Field("faceIndex", &FontAsset::faceIndex);
    d.Field("sdfSize", &FontAsset::sdfSize);
    d.Field("spread", &FontAsset::spread);
    d.Field("unitsPerEm", &FontAsset::unitsPerEm);
    d.Field("ascender", &FontAsset::ascender);
    d.Field("descender", &FontAsset::descender);
    d.Field("lineGap", &FontAsset::lineGap);
    d.Field("languages", &FontAsset::languages);
    d.Field("fallback", &FontAsset::fallback);
  }
};

// The outline a text material draws around glyphs: its colour and its width
// in ems of the text's size (so that it scales with the text). The width is
// limited by the font's field range: spread / sdfSize ems at most.
class TextOutlineStyle final : public DataAsset {
 public:
  Color color = Color::FromHex(0x4a2c1aff);
  float width = 0.08f;

  static void Describe(Describer<TextOutlineStyle>& d) {
    d.Field("color", &TextOutlineStyle::color);
    d.Field("width", &TextOutlineStyle::width);
  }
};

}  // namespace engine::text
