/*
 * Times paragraph layout in English and Chinese, the making of new glyphs, and layout that shrinks
 * text to a rectangle. One atlas and one style serve the layout runs in turn, so a change to the
 * style must come after the runs that should not see it. LayoutMicros warms the atlas before it
 * starts its clock, and TextBenchmarks turns its microseconds into the report's milliseconds.
 */
#include "bench_text.h"

#include <chrono>
#include <string>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The first `count` code points of `text`, repeated as needed.
std::string Paragraph(std::u32string_view text, std::size_t count) {
  // `text` must not be empty when `count` is above 0, or the loop adds nothing and does not end. A
  // text of 150 code points with a count of 200 gives the whole text and then its first 50.
  std::u32string out;
  while (out.size() < count)
    out += text.substr(0, count - out.size());
  return engine::text::EncodeUtf8(out);
}

double LayoutMicros(const std::string& text, const engine::text::Font& font, engine::text::GlyphAtlas& atlas,
                    const engine::text::TextStyle& style, engine::Vec2 rect) {
  engine::text::LayoutText(text, font, atlas, style, rect);  // makes the glyphs
  constexpr int kRuns = 2000;
  // The sum gives the loop a result that is used, so that the layouts cannot be optimised away; a
  // sum of 0 returns -1 in place of a time.
  std::size_t quads = 0;
  auto start = Clock::now();
  for (int i = 0; i < kRuns; ++i)
    quads += engine::text::LayoutText(text, font, atlas, style, rect).quads.size();
  double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRuns;
  return quads ? us : -1;
}

}  // namespace

void TextBenchmarks(Report& report) {
  auto latin = engine::text::Font::FromFile("/usr/share/fonts/opentype/mplus/Mplus1-ExtraBold.otf");
  auto chinese = engine::text::Font::FromFile("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2);
  // Without both fonts the group adds no rows.
  if (!latin || !chinese) return;
  engine::text::GlyphAtlas atlas;
  engine::text::TextStyle style;
  style.size = 36;
  style.horizontal = engine::text::HorizontalAlign::Justified;
  std::string english = Paragraph(
      U"An island's lighthouse has gone dark; eight seeds will light it again, and the Sproutlings help. "
      U"<color=#ff8800>Harvest</color> ripe crops and ship them before the time runs out. ",
      200);
  std::string chineseText = Paragraph(
      U"岛上的灯塔熄灭了。八颗种子会让它重新亮起来，小芽精灵们也会帮忙。在时间结束之前收获成熟的作物并把它们运走。",
      200);
  report.Add({"text: lay out 200 English characters, cached",
              LayoutMicros(english, *latin, atlas, style, {900, 600}) / 1000.0, 1.0, "ms"});
  report.Add({"text: lay out 200 Chinese characters, cached",
              LayoutMicros(chineseText, *chinese, atlas, style, {900, 600}) / 1000.0, 1.0, "ms"});
  // A screen's first frame in a new language makes its glyphs' fields.
  {
    engine::text::GlyphAtlas fresh;
    constexpr std::uint32_t kGlyphs = 300;
    auto start = Clock::now();
    // A new atlas and 300 different ids, 1000 to 1299, mean that no request repeats an earlier
    // one.
    for (std::uint32_t g = 1000; g < 1000 + kGlyphs; ++g)
      fresh.Get(*chinese, g);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kGlyphs;
    report.Add({"text: make one Chinese glyph's field", ms, 0.5, "ms"});
  }
  style.autoSize = true;
  style.minSize = 12;
  style.maxSize = 72;
  report.Add({"text: shrink 200 English characters to fit",
              LayoutMicros(english, *latin, atlas, style, {600, 200}) / 1000.0, 1.0, "ms"});
}

}  // namespace bench
