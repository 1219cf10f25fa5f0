/*
 * Lays out short texts in the installed fonts and checks line breaks, alignment, sizing, colours,
 * decoding, kerning, fallback and the packing of the atlas. The layout tests hand LayoutText a
 * string and a rectangle and read back the quads, which carry their line and the index of their
 * character in the shown text. Rectangle coordinates grow upwards, while rows of a rendered
 * picture run downwards, so the pixel tests flip y. Line widths that depend on the font are
 * measured with NaturalWidth, so the expected breaks do not rest on fixed numbers.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_support.h"
#include "engine/text/utf8.h"

namespace {

using namespace engine::text;
using text_testing::ChineseFont;
using text_testing::LatinFont;
using text_testing::LatinWithKoreanFallback;

class TextLayoutTest : public ::testing::Test {
 protected:
  // The tests dereference these fonts without checking them. A fatal failure here keeps the test
  // body from running when a font is not installed.
  void SetUp() override {
    ASSERT_TRUE(LatinFont());
    ASSERT_TRUE(ChineseFont());
    ASSERT_TRUE(LatinWithKoreanFallback());
  }
  // The shown text of each line, from its first drawn character to its last.
  static std::vector<std::string> Lines(const TextLayout& l, std::string_view utf8) {
    // Tags are taken out first because a quad's index counts shown characters: in
    // "a<color=red>b</color>" the b has index 1.
    std::u32string shown = ParseRichText(DecodeUtf8(utf8), {}).chars;
    // A span starts inverted, with a huge first and a last of -1, so the first quad of a line sets
    // both ends. A line without quads stays inverted and comes out below as an empty string.
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(l.lineCount), {1 << 30, -1});
    for (auto& q : l.quads) {
      auto& s = spans[static_cast<std::size_t>(q.line)];
      s.first = std::min(s.first, q.index);
      s.second = std::max(s.second, q.index);
    }
    std::vector<std::string> out;
    // Spaces have no quads, so those at the ends of a line fall away, while those between two
    // drawn characters are kept by the substring.
    for (auto [a, b] : spans)
      out.push_back(b < a ? ""
                          : EncodeUtf8(shown.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a + 1))));
    return out;
  }
  // With wrapping off and a vast rectangle the text stays on one line, so the result is its full
  // advance width at that size.
  float NaturalWidth(std::string_view text, const Font& font, float size = 40) {
    TextStyle style;
    style.size = size;
    style.wrap = false;
    return LayoutText(text, font, atlas_, style, {1e6f, 1e6f}).bounds.Width();
  }
  GlyphAtlas atlas_;
};

TEST_F(TextLayoutTest, EnglishWrapsAtSpacesAndCutsAWordLongerThanTheLine) {
  TextStyle style;
  style.size = 40;
  // The 2 units to spare keep rounding from pushing "lighthouse" down, and are too few to let
  // "has" onto the first line.
  float width = NaturalWidth("The lighthouse", *LatinFont()) + 2;
  std::string text = "The lighthouse has gone dark";
  TextLayout l = LayoutText(text, *LatinFont(), atlas_, style, {width, 400});
  EXPECT_EQ(Lines(l, text), (std::vector<std::string>{"The lighthouse", "has gone dark"}));
  EXPECT_FALSE(l.overflow);

  // One word wider than the line is cut between letters, never overflowing.
  std::string word = "Sproutlingsproutlingsproutling";
  l = LayoutText(word, *LatinFont(), atlas_, style, {200, 400});
  // How many letters fit depends on the font, so only a lower bound is given for the lines.
  EXPECT_GE(l.lineCount, 3);
  EXPECT_FALSE(l.overflow);
  std::string joined;
  for (auto& line : Lines(l, word))
    joined += line;
  // Joining the lines must give the word back, which shows that a cut neither drops nor repeats a
  // letter.
  EXPECT_EQ(joined, word);
  // A quad includes a margin around its glyph, so its right edge may pass 200. The limit is
  // therefore put on the left edges and on the layout's width.
  for (auto& q : l.quads)
    EXPECT_LE(q.rect.x0, 200);
  EXPECT_LE(l.bounds.Width(), 200.01f);

  // A line break in the text always starts a new line.
  l = LayoutText("one\ntwo", *LatinFont(), atlas_, style, {1000, 400});
  EXPECT_EQ(Lines(l, "one\ntwo"), (std::vector<std::string>{"one", "two"}));
}

TEST_F(TextLayoutTest, ChineseBreaksBetweenCharactersButNotBeforeClosingPunctuation) {
  TextStyle style;
  style.size = 40;
  style.language = "zh-Hans";
  // Five characters a line; the sixth place of the first line is a full stop,
  // which may not begin a line, so the character before it moves down with it.
  std::string text = "灯塔熄灭了。种子会点亮它";
  float width = NaturalWidth("灯塔熄灭了", *ChineseFont()) + 1;
  TextLayout l = LayoutText(text, *ChineseFont(), atlas_, style, {width, 400});
  auto lines = Lines(l, text);
  // The twelve characters split into 4, 5 and 3. The first line gives up 了, and the second then
  // fills its five places.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "灯塔熄灭");
  EXPECT_EQ(lines[1], "了。种子会");
  EXPECT_EQ(lines[2], "点亮它");
  for (auto& line : lines)
    EXPECT_NE(line.rfind("。", 0), 0u) << line;
  EXPECT_FALSE(l.overflow);
}

// Named Korean, or left to the text, which the interface's texts are.
TEST_F(TextLayoutTest, KoreanWrapsBetweenWords) {
  // The width has room for "등대가 다", so breaking between syllables would put 다 on the first line
  // and need only two lines. Breaking at spaces gives three, because "다시 빛나요" is also too wide for
  // one.
  for (const char* language : {"ko", ""}) {
    SCOPED_TRACE(language);
    TextStyle style;
    style.size = 40;
    style.language = language;
    std::string text = "등대가 다시 빛나요";
    float width = NaturalWidth("등대가 다", *LatinWithKoreanFallback()) + 1;
    TextLayout l = LayoutText(text, *LatinWithKoreanFallback(), atlas_, style, {width, 400});
    EXPECT_EQ(Lines(l, text), (std::vector<std::string>{"등대가", "다시", "빛나요"}));
  }
}

TEST_F(TextLayoutTest, AlignmentPlacesTheLinesInTheRectangle) {
  const float w = 600, h = 300;
  struct Case {
    HorizontalAlign horizontal;
    VerticalAlign vertical;
    float x0Share, topShare;  // of the spare width and height
  };
  for (Case c : {Case{HorizontalAlign::Left, VerticalAlign::Top, 0, 0},
                 Case{HorizontalAlign::Center, VerticalAlign::Middle, 0.5f, 0.5f},
                 Case{HorizontalAlign::Right, VerticalAlign::Bottom, 1, 1}}) {
    TextStyle style;
    style.size = 40;
    style.horizontal = c.horizontal;
    style.vertical = c.vertical;
    TextLayout l = LayoutText("Seeds", *LatinFont(), atlas_, style, {w, h});
    // If the text were 100 wide in the 600, 500 would be spare: centred text would start at 250
    // and right-aligned text at 500. Vertically the share is taken down from the top, so 0 puts y1
    // at h and 1 puts the bounds on the floor.
    float spareW = w - l.bounds.Width(), spareH = h - l.bounds.Height();
    EXPECT_NEAR(l.bounds.x0, spareW * c.x0Share, 0.01f);
    EXPECT_NEAR(l.bounds.y1, h - spareH * c.topShare, 0.01f);
    // The height comes from the font's ascender and descender, not from the letters used. The
    // descender lies below the baseline and is negative, so subtracting it adds to the height.
    EXPECT_NEAR(l.bounds.Height(), (LatinFont()->Ascender() - LatinFont()->Descender()) * 40, 0.01f);
  }

  // Justified lines reach both edges except the last; Chinese spreads the
  // spare width between characters.
  for (auto [font, text] : {std::pair{LatinFont(), std::string("The seeds will light the lighthouse again")},
                            std::pair{ChineseFont(), std::string("八颗种子会让灯塔重新亮起来")}}) {
    TextStyle style;
    style.size = 40;
    style.horizontal = HorizontalAlign::Justified;
    TextLayout l = LayoutText(text, *font, atlas_, style, {330, 400});
    ASSERT_GE(l.lineCount, 2);
    // The same text set to the left is the reference for the last line, which justifying must
    // leave alone. Equal quad counts let the two layouts be compared index by index.
    style.horizontal = HorizontalAlign::Left;
    TextLayout left = LayoutText(text, *font, atlas_, style, {330, 400});
    ASSERT_EQ(left.quads.size(), l.quads.size());
    std::vector<float> right(static_cast<std::size_t>(l.lineCount), 0);
    for (auto& q : l.quads)
      right[static_cast<std::size_t>(q.line)] = std::max(right[static_cast<std::size_t>(q.line)], q.rect.x1);
    // This comes to 10 at size 40. A quad's right edge is expected near 335, half a margin past
    // the rectangle, and anything from 325 to 345 passes.
    float margin = 2.0f * 6 * 40 / 48;  // the field's margin around a glyph
    // Stops one short, since the last line need not reach the right edge.
    for (std::size_t i = 0; i + 1 < right.size(); ++i)
      EXPECT_NEAR(right[i], 330 + margin / 2, margin) << text << " line " << i;
    for (std::size_t i = 0; i < l.quads.size(); ++i) {
      if (l.quads[i].line == l.lineCount - 1) {
        EXPECT_EQ(l.quads[i].rect.x0, left.quads[i].rect.x0);
      }
    }
  }
}

TEST_F(TextLayoutTest, ShrinkToFitFindsTheLargestSizeThatFits) {
  TextStyle style;
  style.autoSize = true;
  style.minSize = 10;
  style.maxSize = 80;
  std::string text = "Harvest ripe crops and ship them before the time runs out";
  engine::Vec2 rect{400, 120};
  TextLayout l = LayoutText(text, *LatinFont(), atlas_, style, rect);
  EXPECT_FALSE(l.overflow);
  // A size strictly between the limits shows that neither was simply taken over.
  EXPECT_LT(l.size, 80);
  EXPECT_GT(l.size, 10);
  EXPECT_TRUE(TextFits(text, *LatinFont(), atlas_, style, rect));
  TextStyle larger = style;
  // The same text at a fixed size half a unit larger must overflow, which pins the found size to
  // within 0.5 of the largest that fits.
  larger.autoSize = false;
  larger.size = l.size + 0.5f;
  EXPECT_TRUE(LayoutText(text, *LatinFont(), atlas_, larger, rect).overflow);

  // A short text keeps the largest size; one that cannot fit stays at the
  // smallest and says so.
  EXPECT_EQ(LayoutText("Go", *LatinFont(), atlas_, style, rect).size, 80);
  TextLayout tooLong = LayoutText(text + " " + text + " " + text, *LatinFont(), atlas_, style, {100, 20});
  EXPECT_EQ(tooLong.size, 10);
  EXPECT_TRUE(tooLong.overflow);
}

TEST_F(TextLayoutTest, TextFitsRefusesClippedText) {
  TextStyle style;
  style.size = 40;
  // One unit of room is added for rounding where the text should fit, and 4 are taken away where
  // it should not.
  float width = NaturalWidth("Options", *LatinFont());
  float height = (LatinFont()->Ascender() - LatinFont()->Descender()) * 40;
  EXPECT_TRUE(TextFits("Options", *LatinFont(), atlas_, style, {width + 1, height + 1}));
  EXPECT_FALSE(TextFits("Options", *LatinFont(), atlas_, style, {width - 4, height + 1}));  // wraps: too tall
  // With wrapping off the word cannot go to a second line, so the first check fails on width
  // alone, with height to spare, and the second on height alone.
  style.wrap = false;
  EXPECT_FALSE(TextFits("Options", *LatinFont(), atlas_, style, {width - 4, 400}));
  EXPECT_FALSE(TextFits("Options", *LatinFont(), atlas_, style, {width + 1, height - 4}));
}

TEST_F(TextLayoutTest, ColourTagsColourTheirCharactersAndUnknownTagsStayText) {
  TextStyle style;
  style.size = 30;
  style.color = engine::Color::FromHex(0xffffffff);
  const auto orange = engine::Color::FromHex(0xff8800ff), green = engine::Color::FromHex(0x00ff0080);
  TextLayout l =
      LayoutText("a<color=#ff8800>b<color=#00ff0080>c</color>d</color>e", *LatinFont(), atlas_, style, {1000, 100});
  ASSERT_EQ(l.quads.size(), 5u);
  // Tags nest, and a closing tag brings back the colour that was in force before its opening one,
  // so d is orange again and e has the style's colour. Six digits mean full alpha; eight give the
  // alpha last.
  std::vector<engine::Color> expected{style.color, orange, green, orange, style.color};
  for (std::size_t i = 0; i < 5; ++i)
    EXPECT_EQ(l.quads[i].color, expected[i]) << i;

  struct Case {
    std::string text, shown;
  };
  // A tag that is not understood stays in the text together with its closing tag, and so does a
  // closing tag with nothing open. A valid tag that is never closed is still taken out.
  for (const Case& c :
       {Case{"<b>bold</b>", "<b>bold</b>"}, Case{"<color=#zz0000>x</color>", "<color=#zz0000>x</color>"},
        Case{"</color>x", "</color>x"}, Case{"<color=#123456>open", "open"}, Case{"a < b", "a < b"},
        Case{"<color=crimson>x</color>", "<color=crimson>x</color>"}}) {
    RichText r = ParseRichText(DecodeUtf8(c.text), {});
    EXPECT_EQ(EncodeUtf8(r.chars), c.shown) << c.text;
  }
  // A tag may name its colour.
  RichText named = ParseRichText(U"<color=red>r</color><color=white>w</color>", {});
  // There is one colour for each shown character, so two letters give two colours.
  EXPECT_EQ(named.colors,
            (std::vector<engine::Color>{engine::Color::FromHex(0xff0000ff), engine::Color::FromHex(0xffffffff)}));
  // The unknown tags are drawn as text: 3 characters, then 2, then 4 make 9 quads.
  EXPECT_EQ(LayoutText("<b>hi</b>", *LatinFont(), atlas_, style, {1000, 100}).quads.size(), 9u);
}

TEST_F(TextLayoutTest, InvalidUtf8BecomesReplacementMarks) {
  struct Case {
    std::string bytes;
    std::u32string decoded;
  };
  const char32_t M = kReplacementMark;
  // A sequence that starts well but is cut short becomes one mark, so e2 82 gives one. Bytes that
  // cannot begin or continue a valid sequence get a mark each, so ed a0 80 gives three. In the
  // second case the bracket is kept and not swallowed by the lead byte. The first literal is split
  // because a hex escape would otherwise take in the B as another digit.
  for (const Case& c : {Case{"A\xff"
                             "B",
                             {U'A', M, U'B'}},
                        Case{"\xc3(", {M, U'('}},                // a lead byte without its continuation
                        Case{"\xe2\x82", {M}},                   // cut short at the end
                        Case{"\xc0\xaf", {M, M}},                // an overlong form
                        Case{"\xed\xa0\x80", {M, M, M}},         // a surrogate
                        Case{"\xf4\x90\x80\x80", {M, M, M, M}},  // beyond U+10FFFF
                        Case{"\xe2\x82\xac\xf0\x9f\x8c\xb1", {U'\u20ac', U'\U0001F331'}}}) {
    EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
  }
  // Neither game font has U+FFFD, so the mark is drawn from the main font.
  TextStyle style;
  style.size = 40;
  TextLayout l = LayoutText(
      "A\xff"
      "B",
      *LatinWithKoreanFallback(), atlas_, style, {1000, 100});
  ASSERT_EQ(l.quads.size(), 3u);
  auto pic = text_testing::Render(l, atlas_, 1000, 100);
  const auto& mark = l.quads[1];
  // The diamond's centre is filled except where the question mark is cut out.
  int filled = 0, total = 0;
  // Picture rows run from the top, so the quad's upper edge y1 gives the first row, 100 - y1.
  for (int y = static_cast<int>(100 - mark.rect.y1); y < static_cast<int>(100 - mark.rect.y0); ++y) {
    for (int x = static_cast<int>(mark.rect.x0); x < static_cast<int>(mark.rect.x1); ++x) {
      total++;
      // Counts the fill only; outline pixels have the value 110.
      filled += pic.At(x, y) == 255;
    }
  }
  // A diamond covers at most half of the box around it, which gives the upper bound. The lower
  // bound rules out an empty or thin-lined glyph.
  EXPECT_GT(filled, total / 5);
  EXPECT_LT(filled, total / 2);
}

TEST_F(TextLayoutTest, LatinPairsAreKerned) {
  for (std::string pair : {"AV", "To", "Ty"}) {
    // The sum of the two widths is what the pair would take without kerning; the pair must be more
    // than one unit narrower.
    float apart = NaturalWidth(pair.substr(0, 1), *LatinFont()) + NaturalWidth(pair.substr(1), *LatinFont());
    EXPECT_LT(NaturalWidth(pair, *LatinFont()), apart - 1) << pair;
  }
}

TEST_F(TextLayoutTest, AtlasOpensPagesAsItFillsAndNeverMovesAGlyph) {
  // Pages of 256 are small enough for 150 glyphs to need more than two.
  GlyphAtlas atlas(256);
  std::vector<GlyphAtlas::Glyph> first;
  std::vector<std::uint32_t> ids;
  for (std::uint32_t g = 1; g <= 150; ++g) {
    // Some glyphs, such as spaces, have nothing to draw and take no place.
    if (atlas.Get(*ChineseFont(), g).page < 0) continue;
    first.push_back(atlas.Get(*ChineseFont(), g));
    // Kept in step with first: glyphs without a place are skipped, so a position in the list is
    // not the glyph id.
    ids.push_back(g);
  }
  ASSERT_GT(first.size(), 140u);
  ASSERT_GT(atlas.Pages().size(), 2u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const auto& a = first[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.width <= 256 && a.y + a.height <= 256) << i;
    for (std::size_t j = 0; j < i; ++j) {
      const auto& b = first[j];
      // Two places are apart if they are on different pages or if one ends before or exactly where
      // the other begins, across or down. Touching edges are allowed.
      bool apart = a.page != b.page || a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                   b.y + b.height <= a.y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  // An unchanged version after asking again shows that looking up a placed glyph does not alter
  // its page.
  auto version = atlas.Pages()[0].version;
  EXPECT_EQ(atlas.Get(*ChineseFont(), ids[6]).x, first[6].x);
  EXPECT_EQ(atlas.Pages()[0].version, version);
  // Glyphs with nothing to draw are counted as well, and repeated lookups add nothing, so the
  // count is the 150 ids asked for.
  EXPECT_EQ(atlas.GlyphCount(), 150u);
}

TEST_F(TextLayoutTest, BytesThatAreNoFontGiveNoFont) {
  // The error count runs on across tests, so only its growth is compared.
  auto errors = engine::Log::ErrorCount();
  EXPECT_FALSE(Font::FromBytes("definitely not a font"));
  EXPECT_FALSE(Font::FromFile("/nowhere/font.otf"));
  EXPECT_EQ(engine::Log::ErrorCount() - errors, 2u);
}

TEST_F(TextLayoutTest, MissingGlyphsComeFromTheFallbackFont) {
  // If the main font had the syllable or the fallback lacked it, the comparisons below would prove
  // nothing.
  ASSERT_FALSE(LatinFont()->HasGlyph(U'한'));
  ASSERT_TRUE(LatinWithKoreanFallback()->Fallback()->HasGlyph(U'한'));
  TextStyle style;
  style.size = 40;
  TextLayout alone = LayoutText("a한", *LatinFont(), atlas_, style, {1000, 100});
  TextLayout withFallback = LayoutText("a한", *LatinWithKoreanFallback(), atlas_, style, {1000, 100});
  ASSERT_EQ(withFallback.quads.size(), 2u);
  // The syllable takes the fallback's advance; alone, the main font draws
  // its half-em missing-glyph box.
  float advanceAlone = NaturalWidth("a한", *LatinFont()) - NaturalWidth("a", *LatinFont());
  float advanceFallback = NaturalWidth("a한", *LatinWithKoreanFallback()) - NaturalWidth("a", *LatinFont());
  // Taking off the width of "a" leaves the syllable's own advance, which must equal its width in
  // the fallback font by itself.
  EXPECT_NEAR(advanceFallback, NaturalWidth("한", *LatinWithKoreanFallback()->Fallback()), 0.01f);
  EXPECT_NEAR(advanceAlone, 20, 0.5f);
  // Different atlas coordinates show that the two layouts draw different glyphs for the same
  // character.
  EXPECT_NE(alone.quads.back().u0, withFallback.quads.back().u0);
}

TEST_F(TextLayoutTest, DrawnGlyphsMatchTheirReportedInk) {
  TextStyle style;
  style.size = 64;
  std::string text = "Sproutling <color=#ff8800>灯塔</color> 한국어";
  TextLayout l = LayoutText(text, *LatinWithKoreanFallback(), atlas_, style, {900, 120});
  auto pic = text_testing::Render(l, atlas_, 900, 120);
  // Writes the picture for viewing only when the variable names a folder; the checks do not depend
  // on it.
  if (const char* dir = std::getenv("SPROUT_TEXT_PICTURES")) pic.WritePgm(std::string(dir) + "/paragraph.pgm");
  // The box starts inverted, so the first filled pixel sets its four sides, and a blank picture
  // fails the checks below.
  int x0 = 900, x1 = -1, y0 = 120, y1 = -1;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 900; ++x) {
      if (pic.At(x, y) != 255) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x);
      // Turns a row counted from the top into a height from the bottom: row 0 becomes 119 and row
      // 119 becomes 0.
      y0 = std::min(y0, 119 - y);
      y1 = std::max(y1, 119 - y);
    }
  }
  // The upper ends get 1 added because a pixel covers the span up to the next one, while ink is
  // given by its edges. Two pixels are allowed for rounding.
  EXPECT_NEAR(static_cast<float>(x0), l.ink.x0, 2);
  EXPECT_NEAR(static_cast<float>(x1 + 1), l.ink.x1, 2);
  EXPECT_NEAR(static_cast<float>(y0), l.ink.y0, 2);
  EXPECT_NEAR(static_cast<float>(y1 + 1), l.ink.y1, 2);
}

}  // namespace
