/*
 * Opens font data, shapes text with it and draws its glyphs as signed distance fields. FromBytes
 * gives the same bytes to FreeType, which rasterises, and to HarfBuzz, which shapes and supplies
 * metrics. Shape returns glyph indices with positions in ems, and RenderSdf turns such an index
 * into a picture at the font's fixed pixel size. LoadFont reads fonts from a bundle and links
 * their fallbacks. Shape reuses one buffer and RenderSdf one glyph slot per font, so calls on the
 * same font must not overlap.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/content/bundle.h"
#include "engine/core/log.h"
#include "engine/text/font_asset.h"

namespace engine::text {
namespace {

// Atomic, so fonts made on several threads still get different ids.
std::atomic<std::uint32_t> nextFontId{1};

// One FreeType library for all fonts; it outlives every face made from it.
FT_Library Library() {
  // Set up once, on first use. A failure is remembered as null, and FromBytes then turns down
  // every font.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) return static_cast<FT_Library>(nullptr);
    return l;
  }();
  return lib;
}

// Stands for infinity but is finite, so that the difference of two such values is 0 and not NaN.
constexpr float kFar = 1e20f;

// One pass of the exact squared distance transform over a row or a column
// (Felzenszwalb and Huttenlocher): grid[i] becomes min_j (grid[j] + (i - j)^2).
void DistanceTransform1d(float* grid, int offset, int stride, int length, std::vector<float>& f, std::vector<int>& v,
                         std::vector<float>& z) {
  // Each cell j is a parabola of height f[j] standing at j. v lists those that form the lower
  // envelope, and v[k] is the lowest from z[k] to z[k + 1]; z therefore needs one element more
  // than the others.
  v[0] = 0;
  z[0] = -kFar;
  z[1] = kFar;
  f[0] = grid[offset];
  for (int q = 1, k = 0; q < length; ++q) {
    f[static_cast<std::size_t>(q)] = grid[offset + q * stride];
    float s = 0;
    // s is where the new parabola crosses the last one kept. If that is at or before the last
    // one's own start, the last one is hidden and dropped. For the grid 0, 1e20, 1 the third cell
    // drops the second, then meets the first at (1 - 0 + 4) / 4 = 1.25, and the result is 0, 1, 1.
    do {
      int r = v[static_cast<std::size_t>(k)];
      s = (f[static_cast<std::size_t>(q)] - f[static_cast<std::size_t>(r)] + static_cast<float>(q * q - r * r)) /
          static_cast<float>(2 * (q - r));
    } while (s <= z[static_cast<std::size_t>(k)] && --k > -1);
    ++k;
    v[static_cast<std::size_t>(k)] = q;
    z[static_cast<std::size_t>(k)] = s;
    z[static_cast<std::size_t>(k) + 1] = kFar;
  }
  // k only moves forward, which keeps the pass linear. Heights come from f because the grid is
  // being overwritten.
  for (int q = 0, k = 0; q < length; ++q) {
    while (z[static_cast<std::size_t>(k) + 1] < static_cast<float>(q))
      ++k;
    int r = v[static_cast<std::size_t>(k)];
    grid[offset + q * stride] = f[static_cast<std::size_t>(r)] + static_cast<float>((q - r) * (q - r));
  }
}

// Squared distances split by axis, so a column pass followed by a row pass gives the full result.
// With the only zero at (0, 0), the columns leave 16 at (0, 4), and the rows then give 16 + 9 = 25
// at (3, 4).
void DistanceTransform2d(std::vector<float>& grid, int width, int height) {
  int n = std::max(width, height);
  std::vector<float> f(static_cast<std::size_t>(n)), z(static_cast<std::size_t>(n) + 1);
  std::vector<int> v(static_cast<std::size_t>(n));
  for (int x = 0; x < width; ++x)
    DistanceTransform1d(grid.data(), x, width, height, f, v, z);
  for (int y = 0; y < height; ++y)
    DistanceTransform1d(grid.data(), y * width, 1, width, f, v, z);
}

// The signed distance field of a coverage picture. Partly covered pixels
// start at their estimated distance to the edge (half a pixel from the
// centre when half covered), which keeps the field smooth along curves.
// Output: 128 on the edge, more inside, the range 0..255 spanning 2 * spread.
void DistanceField(const std::vector<float>& coverage, int width, int height, float spread,
                   std::vector<std::uint8_t>& out) {
  std::size_t n = coverage.size();
  std::vector<float> outer(n), inner(n);
  for (std::size_t i = 0; i < n; ++i) {
    float a = coverage[i];
    if (a >= 1.0f) {
      outer[i] = 0;
      inner[i] = kFar;
    } else if (a <= 0.0f) {
      outer[i] = kFar;
      inner[i] = 0;
    } else {
      // Coverage 0.25 puts the centre 0.25 outside the edge, so outer starts at 0.0625 and inner
      // at 0; coverage 0.75 does the reverse.
      float d = 0.5f - a;
      outer[i] = d > 0 ? d * d : 0;
      inner[i] = d < 0 ? d * d : 0;
    }
  }
  DistanceTransform2d(outer, width, height);
  DistanceTransform2d(inner, width, height);
  out.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    float distance = std::sqrt(outer[i]) - std::sqrt(inner[i]);  // positive outside
    // With a spread of 8, a pixel 2 outside gives 127.5 - 2 / 16 * 255 = 95.6, stored as 96.
    // Distances beyond the spread are clamped to 0 or 255.
    float v = 127.5f - distance / (2 * spread) * 255.0f;
    out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
  }
}

}  // namespace

struct Font::Impl {
  // The FreeType face and the HarfBuzz blob point into this string without a copy, so it must not
  // change while they exist. As a member it is destroyed after the destructor's body has released
  // them.
  std::string bytes;
  FT_Face face = nullptr;
  hb_blob_t* blob = nullptr;
  hb_face_t* hbFace = nullptr;
  hb_font_t* hbFont = nullptr;
  hb_buffer_t* buffer = nullptr;  // reused by every shaping call

  // The null checks matter because FromBytes can give up halfway and leave some handles unset.
  ~Impl() {
    if (buffer) hb_buffer_destroy(buffer);
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (blob) hb_blob_destroy(blob);
    if (face) FT_Done_Face(face);
  }
};

// Defined here, where Impl is a complete type, as its unique_ptr needs that to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromBytes(std::string bytes, int faceIndex, SdfSettings sdf) {
  std::shared_ptr<Font> font(new Font());
  font->impl_ = std::make_unique<Impl>();
  Impl& m = *font->impl_;
  m.bytes = std::move(bytes);
  FT_Library lib = Library();
  if (!lib || FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(m.bytes.data()),
                                 static_cast<FT_Long>(m.bytes.size()), faceIndex, &m.face) != 0) {
    m.face = nullptr;
    Log::Error("font: the data is not a font face (face {})", faceIndex);
    return nullptr;
  }
  if (!FT_IS_SCALABLE(m.face)) {
    Log::Error("font: the face has no outlines");
    return nullptr;
  }
  // The limits are applied before the values are stored, so the rendering code can divide by the
  // spread without a check for zero.
  sdf.pixelSize = std::clamp(sdf.pixelSize, 8, 256);
  sdf.spread = std::clamp(sdf.spread, 2, 32);
  font->sdf_ = sdf;
  font->id_ = nextFontId++;
  // A width of 0 tells FreeType to use the height for both.
  if (FT_Set_Pixel_Sizes(m.face, 0, static_cast<FT_UInt>(sdf.pixelSize)) != 0) {
    Log::Error("font: the face cannot be set to {} px", sdf.pixelSize);
    return nullptr;
  }
  m.blob =
      hb_blob_create(m.bytes.data(), static_cast<unsigned>(m.bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  m.hbFace = hb_face_create(m.blob, static_cast<unsigned>(faceIndex));
  m.hbFont = hb_font_create(m.hbFace);
  int upem = static_cast<int>(hb_face_get_upem(m.hbFace));
  font->unitsPerEm_ = upem > 0 ? upem : 1000;
  // With the scale equal to the units per em, HarfBuzz answers in font units, and dividing by em
  // gives sizes independent of pixels: an advance of 500 at 1000 units per em becomes 0.5.
  hb_font_set_scale(m.hbFont, font->unitsPerEm_, font->unitsPerEm_);
  m.buffer = hb_buffer_create();

  // Typographic metrics when the font has them, else the horizontal header's.
  hb_position_t asc = 0, desc = 0, gap = 0;
  float em = static_cast<float>(font->unitsPerEm_);
  // Ascender and descender are taken as a pair or not at all, so the two sources are not mixed. A
  // missing line gap alone counts as 0.
  if (hb_ot_metrics_get_position(m.hbFont, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &asc) &&
      hb_ot_metrics_get_position(m.hbFont, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &desc)) {
    hb_ot_metrics_get_position(m.hbFont, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &gap);
    font->ascender_ = static_cast<float>(asc) / em;
    font->descender_ = static_cast<float>(desc) / em;
    font->lineGap_ = static_cast<float>(gap) / em;
  } else {
    font->ascender_ = static_cast<float>(m.face->ascender) / em;
    font->descender_ = static_cast<float>(m.face->descender) / em;
  }
  return font;
}

std::shared_ptr<Font> Font::FromFile(const std::string& path, int faceIndex, SdfSettings sdf) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("font: cannot read {}", path);
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return FromBytes(ss.str(), faceIndex, sdf);
}

std::string Font::FamilyName() const {
  return impl_->face->family_name ? impl_->face->family_name : "";
}

bool Font::HasGlyph(char32_t cp) const {
  hb_codepoint_t g = 0;
  // Glyph 0 is the font's mark for a missing character. Only this font is asked, not its fallback.
  return hb_font_get_nominal_glyph(impl_->hbFont, cp, &g) && g != 0;
}

void Font::Shape(std::u32string_view text, std::size_t start, std::size_t length, std::string_view language,
                 std::vector<ShapedGlyph>& out) const {
  hb_buffer_t* buf = impl_->buffer;
  hb_buffer_clear_contents(buf);
  // The whole text is handed over with the run's bounds, so HarfBuzz can take the characters
  // around the run into account. Cluster values are therefore indices into the whole text, not
  // into the run.
  hb_buffer_add_utf32(buf, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                      static_cast<unsigned>(start), static_cast<int>(length));
  if (!language.empty())
    hb_buffer_set_language(buf, hb_language_from_string(language.data(), static_cast<int>(language.size())));
  // Fills in what is still unset: the script from the text, and the language if none was given.
  // The direction is overridden after this call, as it would otherwise follow the guessed script.
  hb_buffer_guess_segment_properties(buf);
  // Every supported language runs left to right, also when a run starts
  // with a neutral character.
  hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
  hb_shape(impl_->hbFont, buf, nullptr, 0);
  unsigned n = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
  float em = static_cast<float>(unitsPerEm_);
  for (unsigned i = 0; i < n; ++i) {
    // After shaping, the codepoint field holds a glyph index, the one RenderSdf takes. Glyphs are
    // appended, so out may already hold earlier runs.
    out.push_back(ShapedGlyph{info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) / em,
                              static_cast<float>(pos[i].x_offset) / em, static_cast<float>(pos[i].y_offset) / em});
  }
}

std::optional<SdfGlyph> Font::RenderSdf(std::uint32_t glyph) const {
  if (glyph == kReplacementGlyph) return RenderReplacement();
  FT_Face face = impl_->face;
  // Without hinting the outline keeps its designed shape, and embedded bitmaps are skipped because
  // the field needs an outline.
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
  // A glyph without contours, such as a space, has no picture and ends here.
  if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->outline.n_contours == 0) return std::nullopt;
  // Rasterise with anti-aliasing, then measure distances on the coverage:
  // outlines whose contours overlap (common in CJK fonts) give a clean field
  // this way, and it is far cheaper than measuring against the curves.
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
  const FT_Bitmap& bm = face->glyph->bitmap;
  if (bm.width == 0 || bm.rows == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return std::nullopt;
  const int spread = sdf_.spread;
  SdfGlyph out;
  out.inkLeft = face->glyph->bitmap_left;
  out.inkTop = face->glyph->bitmap_top;
  out.inkWidth = static_cast<int>(bm.width);
  out.inkHeight = static_cast<int>(bm.rows);
  // The margin on each side gives the field room to fade out. Ink of 20 by 30 with a spread of 8
  // makes a picture of 36 by 46. The top edge moves up by adding, since y points up.
  out.width = out.inkWidth + 2 * spread;
  out.height = out.inkHeight + 2 * spread;
  out.left = out.inkLeft - spread;
  out.top = out.inkTop + spread;
  std::vector<float> coverage(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0.0f);
  for (int y = 0; y < out.inkHeight; ++y) {
    // Rows are stepped by the pitch, which may be larger than the width.
    const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
    float* dst = coverage.data() + static_cast<std::ptrdiff_t>(y + spread) * out.width + spread;
    for (int x = 0; x < out.inkWidth; ++x)
      dst[x] = static_cast<float>(row[x]) / 255.0f;
  }
  DistanceField(coverage, out.width, out.height, static_cast<float>(spread), out.pixels);
  return out;
}

std::optional<SdfGlyph> Font::RenderReplacement() const {
  const float px = static_cast<float>(sdf_.pixelSize), spread = static_cast<float>(sdf_.spread);
  const float r = 0.48f * px;  // half the diamond's diagonal
  hb_codepoint_t qGlyph = 0;
  // qGlyph stays 0 when the font has no question mark, and the diamond is then drawn solid.
  hb_font_get_nominal_glyph(impl_->hbFont, '?', &qGlyph);
  std::optional<SdfGlyph> q = qGlyph ? RenderSdf(qGlyph) : std::nullopt;

  SdfGlyph out;
  // For 40 pixels and a spread of 4, r is 19.2 and the side is 46.4 rounded up to 47; left is -3.2
  // rounded down to -4.
  int side = static_cast<int>(std::ceil(2 * r + 2 * spread));
  out.width = out.height = side;
  // The diamond sits on the x-height's middle, as the mark does in text fonts.
  float cx = 0.5f * px, cy = 0.33f * px;
  out.left = static_cast<int>(std::floor(cx - r - spread));
  out.top = static_cast<int>(std::ceil(cy + r + spread));
  out.inkLeft = static_cast<int>(std::floor(cx - r));
  out.inkTop = static_cast<int>(std::ceil(cy + r));
  out.inkWidth = out.inkHeight = static_cast<int>(std::ceil(2 * r));
  // The question mark, centred in the diamond.
  float qLeft = 0, qTop = 0;
  if (q) {
    // The left edge of the mark's padded picture in pen space. With ink 20 wide, a margin of 4 and
    // cx at 20 it is 20 - 10 - 4 = 6. The mark's own bearings cancel out.
    qLeft = cx - static_cast<float>(q->inkWidth) * 0.5f - static_cast<float>(q->inkLeft - q->left);
    qTop = cy + static_cast<float>(q->inkHeight) * 0.5f + static_cast<float>(q->top - q->inkTop);
  }
  out.pixels.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Pixel centre in pen space (y up).
      float px0 = static_cast<float>(out.left + x) + 0.5f, py0 = static_cast<float>(out.top - y) - 0.5f;
      // The diamond's edge is where the two offsets add up to r, and dividing by the square root
      // of 2 turns the remainder into a distance at right angles to it. Positive means inside, the
      // opposite of distance in DistanceField. Beyond a corner the value falls short of the true
      // distance.
      float d = (r - (std::abs(px0 - cx) + std::abs(py0 - cy))) * 0.70710678f;
      if (q) {
        int qx = static_cast<int>(std::floor(px0 - qLeft)), qy = static_cast<int>(std::floor(qTop - py0));
        // Outside the mark's picture a pixel counts as a full spread away from it.
        float dq = -spread;
        if (qx >= 0 && qy >= 0 && qx < q->width && qy < q->height) {
          const std::size_t at =
              static_cast<std::size_t>(qy) * static_cast<std::size_t>(q->width) + static_cast<std::size_t>(qx);
          // Undoes the scaling of DistanceField: 255 becomes plus spread, 0 becomes minus spread.
          dq = (static_cast<float>(q->pixels[at]) / 255.0f - 0.5f) * 2 * spread;
        }
        // The smaller value keeps what is inside the diamond and outside the mark, which cuts the
        // mark out. A pixel 3 inside the mark gets -3 at most, however deep in the diamond it
        // lies.
        d = std::min(d, -dq);
      }
      float v = 127.5f + d / (2 * spread) * 255.0f;
      out.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(side) + static_cast<std::size_t>(x)] =
          static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
    }
  }
  return out;
}

std::shared_ptr<Font> LoadFont(const FontAsset& asset, const Bundle& bundle) {
  auto bytes = bundle.Read(asset.file);
  if (!bytes) {
    Log::Error("font: the bundle {} has no entry {}", bundle.Name(), asset.file);
    return nullptr;
  }
  auto font = Font::FromBytes(std::move(*bytes), asset.faceIndex, SdfSettings{asset.sdfSize, asset.spread});
  if (!font) return nullptr;
  // A chain of fallbacks is short; a loop in it is an authoring error.
  int depth = 0;
  Font* tail = font.get();
  // At most four fallbacks are opened, so a loop between two assets ends after each has been
  // opened twice more at most. Each fallback keeps its own size and spread.
  for (const FontAsset* fb = asset.fallback; fb && depth < 4; fb = fb->fallback, ++depth) {
    auto next =
        Font::FromBytes(bundle.Read(fb->file).value_or(""), fb->faceIndex, SdfSettings{fb->sdfSize, fb->spread});
    // A fallback that cannot be opened ends the chain, but the font and the fallbacks before it
    // are still returned.
    if (!next) break;
    // tail is a plain pointer, so the loop relies on the font before it to keep next alive.
    tail->SetFallback(next);
    tail = next.get();
  }
  return font;
}

}  // namespace engine::text
