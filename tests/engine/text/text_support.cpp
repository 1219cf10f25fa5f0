/*
 * Loads the test fonts on first use and draws laid-out quads into a grey picture by sampling the
 * atlas's distance field. Render maps each pixel centre inside a quad to a place on its page, and
 * the sampled value decides between fill, outline and background. The layout must have been made
 * with the same atlas, because its quads refer to pages by number.
 */
#include "engine/text/text_support.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace text_testing {

using engine::text::Font;

std::shared_ptr<Font> LatinFont() {
  // The static keeps the first result for the whole run, so a failed load stays null and is not
  // tried again.
  static std::shared_ptr<Font> font = Font::FromFile(kLatinFontPath);
  return font;
}

std::shared_ptr<Font> ChineseFont() {
  static std::shared_ptr<Font> font = Font::FromFile(kCjkFontPath, kSimplifiedFace);
  return font;
}

std::shared_ptr<Font> LatinWithKoreanFallback() {
  static std::shared_ptr<Font> font = [] {
    // Loads a Latin font of its own, since setting a fallback on the shared one would change what
    // LatinFont returns.
    auto f = Font::FromFile(kLatinFontPath);
    if (f) f->SetFallback(Font::FromFile(kCjkFontPath, kKoreanFace));
    return f;
  }();
  return font;
}

bool Picture::WritePgm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  out << "P5\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(gray.data()), static_cast<std::streamsize>(gray.size()));
  return static_cast<bool>(out);
}

namespace {
float Sample(const engine::text::GlyphAtlas::Page& page, float u, float v) {
  // Texel centres lie at half steps: on a page of 256, u = 0.5 gives 127.5, an even blend of
  // texels 127 and 128.
  float x = u * static_cast<float>(page.size) - 0.5f, y = v * static_cast<float>(page.size) - 0.5f;
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int px, int py) {
    // Clamping repeats the border texels where a sample reaches past the page.
    px = std::clamp(px, 0, page.size - 1);
    py = std::clamp(py, 0, page.size - 1);
    return static_cast<float>(page.pixels[static_cast<std::size_t>(py * page.size + px)]) / 255.0f;
  };
  float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
  float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}
}  // namespace

Picture Render(const engine::text::TextLayout& layout, const engine::text::GlyphAtlas& atlas, int width, int height) {
  Picture pic;
  pic.width = width;
  pic.height = height;
  pic.gray.assign(static_cast<std::size_t>(width * height), 0);
  auto pages = atlas.Pages();
  for (auto& q : layout.quads) {
    const auto& page = pages[static_cast<std::size_t>(q.page)];
    int px0 = std::max(0, static_cast<int>(std::floor(q.rect.x0)));
    int px1 = std::min(width, static_cast<int>(std::ceil(q.rect.x1)));
    int py0 = std::max(0, static_cast<int>(std::floor(q.rect.y0)));
    int py1 = std::min(height, static_cast<int>(std::ceil(q.rect.y1)));
    for (int y = py0; y < py1; ++y) {
      for (int x = px0; x < px1; ++x) {
        float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        // Measured down from the quad's top, because v grows downwards and y upwards.
        float tu = (cx - q.rect.x0) / q.rect.Width(), tv = (q.rect.y1 - cy) / q.rect.Height();
        float v = Sample(page, q.u0 + (q.u1 - q.u0) * tu, q.v0 + (q.v1 - q.v0) * tv);
        std::uint8_t value = v >= 0.5f ? 255 : (v >= engine::text::OutlineEdgeValue(0.1f, layout.size, q) ? 110 : 0);
        auto& dst = pic.gray[static_cast<std::size_t>((height - 1 - y) * width + x)];
        // Keeping the larger value stops a neighbour's outline or empty margin from wiping out
        // fill already drawn.
        dst = std::max(dst, value);
      }
    }
  }
  return pic;
}

}  // namespace text_testing
