/*
 * Lays out UTF-8 text in a rectangle as coloured glyph quads, with y growing upwards from the
 * bottom edge. Prepare does the work that is independent of size once, in ems: markup, font
 * choice, shaping and break opportunities. BreakLines and Measure then run for each size tried.
 * With the size settled, LayoutText aligns the lines and walks the glyphs in one pass, fetching
 * their pictures from the atlas.
 */
#include "engine/text/text_layout.h"

#include <linebreak.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

namespace engine::text {
namespace {

// Slack for rounding, so that text exactly as wide or high as its limit still fits.
constexpr float kEpsilon = 0.01f;

bool IsNewline(char32_t c) {
  return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029;
}
// The zero-width space is not among these, so it gets no share of a justified line's spare width.
bool IsSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}
// Characters that draw nothing and may take the font of their neighbours.
bool IsInvisible(char32_t c) {
  return c < 0x20 || IsNewline(c) || c == 0x200B || c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF ||
         (c >= 0xFE00 && c <= 0xFE0F);
}
bool IsHangul(char32_t c) {
  return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

struct Glyph {
  ShapedGlyph shaped;
  const Font* font;
};

// A half-open range of code points; end is also where the next line begins.
struct Line {
  std::size_t begin = 0, end = 0;
  float width = 0;  // without trailing spaces, in ems
  // Ended by a mandatory break, not by wrapping; such a line is not justified.
  bool hard = false;
};

// Everything about the text that does not depend on its size.
struct Prepared {
  RichText rich;
  std::vector<Glyph> glyphs;
  // A cluster's whole advance sits on its first code point and the rest hold zero, so summing a
  // range needs no glyphs.
  std::vector<float> advance;      // per code point, in ems
  std::vector<char> clusterStart;  // whether a code point starts a cluster
  std::vector<char> breaks;        // libunibreak's verdict after each code point
};

void InitLineBreaking() {
  static bool done = [] {
    init_linebreak();
    return true;
  }();
  (void)done;
}

// The glyphs keep raw pointers into the fallback chain, so the fonts must outlive the result.
// Empty visible text returns early with empty arrays, from which BreakLines makes no lines.
Prepared Prepare(std::string_view utf8, const Font& main, const TextStyle& style) {
  Prepared p;
  std::u32string decoded = DecodeUtf8(utf8);
  p.rich = ParseRichText(decoded, style.color);
  const std::u32string& s = p.rich.chars;
  std::size_t n = s.size();
  if (n == 0) return p;

  // Each code point takes the first font of the chain that has it; invisible
  // ones go with the preceding character so that runs stay long.
  std::vector<const Font*> fontOf(n, &main);
  // Null until a font is chosen, so an invisible character at the very start searches the chain
  // itself.
  const Font* previous = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    char32_t c = s[i];
    if (IsInvisible(c) && previous) {
      fontOf[i] = previous;
      continue;
    }
    // A character that no font has stays with the main font.
    const Font* chosen = &main;
    for (const Font* f = &main; f; f = f->Fallback()) {
      if (f->HasGlyph(c)) {
        chosen = f;
        break;
      }
    }
    fontOf[i] = chosen;
    previous = chosen;
  }

  p.glyphs.reserve(n);
  std::vector<ShapedGlyph> shaped;
  for (std::size_t start = 0; start < n;) {
    std::size_t end = start + 1;
    while (end < n && fontOf[end] == fontOf[start])
      ++end;
    shaped.clear();
    // Each run is shaped with the whole text as context, and its clusters are used below as
    // indexes into the whole text, not into the run.
    fontOf[start]->Shape(s, start, end - start, style.language, shaped);
    for (auto& g : shaped)
      p.glyphs.push_back(Glyph{g, fontOf[start]});
    start = end;
  }

  // A replacement mark that no font has is drawn by the main font itself.
  bool anyHasMark = false;
  for (const Font* f = &main; f; f = f->Fallback())
    anyHasMark = anyHasMark || f->HasGlyph(kReplacementMark);
  if (!anyHasMark) {
    for (auto& g : p.glyphs) {
      // Glyph 0 is the missing-glyph slot of OpenType fonts, so marks that were shaped to a real
      // glyph are left alone.
      if (s[std::min<std::size_t>(g.shaped.cluster, n - 1)] == kReplacementMark && g.shaped.glyph == 0) {
        g.font = &main;
        g.shaped.glyph = Font::kReplacementGlyph;
        g.shaped.advance = Font::kReplacementAdvance;
        g.shaped.offsetX = g.shaped.offsetY = 0;
      }
    }
  }

  p.advance.assign(n, 0.0f);
  p.clusterStart.assign(n, 0);
  for (auto& g : p.glyphs) {
    // Clamped so that a cluster past the end cannot write outside the arrays.
    std::size_t c = std::min<std::size_t>(g.shaped.cluster, n - 1);
    // Adds up when one cluster has several glyphs. A two-letter ligature 0.6 wide gives advances
    // 0.6 and 0, and starts 1 and 0.
    p.advance[c] += g.shaped.advance;
    p.clusterStart[c] = 1;
  }
  p.clusterStart[0] = 1;

  InitLineBreaking();
  p.breaks.assign(n, LINEBREAK_NOBREAK);
  // Only the first two characters go to the line breaker: "zh-Hans" becomes "zh".
  std::string lang = style.language.substr(0, std::min<std::size_t>(style.language.size(), 2));
  set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(s.data()), n, lang.empty() ? nullptr : lang.c_str(),
                       p.breaks.data());
  // Without a language the text decides: Hangul in it is Korean, which spaces its words.
  bool keepHangulWords = lang == "ko" || (lang.empty() && std::any_of(s.begin(), s.end(), IsHangul));
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // No wrapping inside a cluster, since its single glyph could not be divided between lines.
    // Mandatory breaks are kept.
    if (!p.clusterStart[i + 1] && p.breaks[i] == LINEBREAK_ALLOWBREAK) p.breaks[i] = LINEBREAK_NOBREAK;
    // Korean wraps between words, not between the syllables of one.
    if (keepHangulWords && IsHangul(s[i]) && IsHangul(s[i + 1]) && p.breaks[i] == LINEBREAK_ALLOWBREAK)
      p.breaks[i] = LINEBREAK_NOBREAK;
  }
  return p;
}

// Trailing spaces and newlines do not count, so they neither cause overflow nor shift centred or
// right-aligned lines.
float TrimmedWidth(const Prepared& p, std::size_t begin, std::size_t end) {
  const std::u32string& s = p.rich.chars;
  while (end > begin && (IsSpace(s[end - 1]) || IsNewline(s[end - 1])))
    --end;
  float w = 0;
  for (std::size_t i = begin; i < end; ++i)
    w += p.advance[i];
  return w;
}

// Greedy filling: a line ends at the last break opportunity that fits; a word
// wider than the line is cut between clusters. Spaces may hang past the end.
void BreakLines(const Prepared& p, float maxWidthEm, bool wrap, std::vector<Line>& lines) {
  // The caller reuses this vector for each size it tries.
  lines.clear();
  const std::u32string& s = p.rich.chars;
  std::size_t n = s.size();
  std::size_t start = 0;
  while (start < n) {
    float x = 0;
    std::size_t lastOpportunity = std::numeric_limits<std::size_t>::max();
    std::size_t end = n;
    bool hard = false;
    for (std::size_t i = start; i < n; ++i) {
      float w = p.advance[i];
      // Requiring i > start gives each line at least one code point, so the loop advances even
      // when the width is smaller than one character. With a limit of 2 ems and 0.5 per character,
      // "aaa bbb" reaches 2.0 after the space; the next b exceeds the limit and the line ends
      // after the space, with a trimmed width of 1.5.
      if (wrap && i > start && !IsSpace(s[i]) && !IsNewline(s[i]) && x + w > maxWidthEm + kEpsilon &&
          p.clusterStart[i]) {
        if (lastOpportunity != std::numeric_limits<std::size_t>::max()) {
          // The opportunity is the code point that the break follows, hence the one added.
          end = lastOpportunity + 1;
        } else {
          end = i;
        }
        break;
      }
      x += w;
      // The end of the text is not a hard break, so a final newline adds no empty line.
      if (p.breaks[i] == LINEBREAK_MUSTBREAK && i + 1 < n) {
        end = i + 1;
        hard = true;
        break;
      }
      if (p.breaks[i] == LINEBREAK_ALLOWBREAK) lastOpportunity = i;
    }
    lines.push_back(Line{start, end, TrimmedWidth(p, start, end), hard});
    start = end;
  }
}

struct Metrics {
  float lineHeight, ascent, blockHeight, widest;
};

// Line spacing stretches the distance between baselines but not the first line's box. Ascender
// 0.88, descender -0.12, no gap, size 20 and spacing 1.5 give a box of 20 and a line height of 30,
// so three lines take 2 * 30 + 20 = 80. No lines measure as high as one.
Metrics Measure(const Font& font, const TextStyle& style, float size, const std::vector<Line>& lines) {
  Metrics m;
  m.ascent = font.Ascender() * size;
  float boxHeight = (font.Ascender() - font.Descender()) * size;
  m.lineHeight = (font.Ascender() - font.Descender() + font.LineGap()) * size * style.lineSpacing;
  std::size_t count = std::max<std::size_t>(lines.size(), 1);
  m.blockHeight = static_cast<float>(count - 1) * m.lineHeight + boxHeight;
  m.widest = 0;
  for (auto& l : lines)
    m.widest = std::max(m.widest, l.width * size);
  return m;
}

bool Fits(const Metrics& m, Vec2 rect) {
  return m.widest <= rect.x + kEpsilon && m.blockHeight <= rect.y + kEpsilon;
}

}  // namespace

TextLayout LayoutText(std::string_view utf8, const Font& font, GlyphAtlas& atlas, const TextStyle& style,
                      Vec2 rectSize) {
  TextLayout out;
  Prepared p = Prepare(utf8, font, style);
  std::vector<Line> lines;

  float size = style.size;
  auto tryAt = [&](float s) {
    // Dividing by the size turns the width into ems, so the prepared advances serve at any size:
    // 300 wide at size 20 is 15 ems.
    BreakLines(p, rectSize.x / s, style.wrap, lines);
    return Fits(Measure(font, style, s, lines), rectSize);
  };
  if (style.autoSize) {
    // The limits may come in either order and are raised to at least 1; style.size plays no part
    // when sizing is automatic.
    float lo = std::max(1.0f, std::min(style.minSize, style.maxSize));
    float hi = std::max(lo, std::max(style.minSize, style.maxSize));
    if (tryAt(hi)) {
      size = hi;
    } else if (!tryAt(lo)) {
      // Even the smallest size is too big; it is used all the same and overflow reports it.
      size = lo;
    } else {
      // lo fits and hi does not: narrow down to a quarter pixel.
      while (hi - lo > 0.25f) {
        float mid = (lo + hi) * 0.5f;
        if (tryAt(mid)) {
          lo = mid;
        } else {
          hi = mid;
        }
      }
      size = lo;
    }
  }
  // A fixed size of zero or less would otherwise spoil the division below.
  size = std::max(size, 1.0f);
  // The lines still hold the last trial, which may be a size that was rejected, so they are broken
  // again at the final one.
  BreakLines(p, rectSize.x / size, style.wrap, lines);
  Metrics m = Measure(font, style, size, lines);
  out.size = size;
  out.lineCount = static_cast<int>(lines.size());
  out.overflow = !Fits(m, rectSize);

  float top = rectSize.y;
  // With a rectangle 100 high and a block of 40, the middle puts the top at 70 and the bottom at
  // 30.
  if (style.vertical == VerticalAlign::Middle) top = (rectSize.y + m.blockHeight) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) top = m.blockHeight;
  out.bounds =
      TextRect{std::numeric_limits<float>::max(), top - m.blockHeight, std::numeric_limits<float>::lowest(), top};
  // Starts inverted, so the first glyph drawn sets all four sides and a box still inverted at the
  // end means nothing was drawn.
  float inkX0 = std::numeric_limits<float>::max(), inkY0 = inkX0;
  float inkX1 = std::numeric_limits<float>::lowest(), inkY1 = inkX1;

  const std::u32string& s = p.rich.chars;
  out.quads.reserve(s.size());
  // Not reset per line: each line carries on from the glyph where the previous one stopped.
  std::size_t gi = 0;
  float pageSize = static_cast<float>(atlas.PageSize());
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    float width = line.width * size;
    float x = 0;
    switch (style.horizontal) {
      case HorizontalAlign::Left:
      case HorizontalAlign::Justified: break;
      case HorizontalAlign::Center: x = (rectSize.x - width) * 0.5f; break;
      case HorizontalAlign::Right: x = rectSize.x - width; break;
    }
    out.bounds.x0 = std::min(out.bounds.x0, x);
    out.bounds.x1 = std::max(out.bounds.x1, x + width);

    // Justified lines share the spare width among their spaces or, in
    // scripts without spaces, among the gaps between characters. The last
    // line of a paragraph keeps its natural spacing.
    std::size_t visibleEnd = line.end;
    while (visibleEnd > line.begin && (IsSpace(s[visibleEnd - 1]) || IsNewline(s[visibleEnd - 1])))
      --visibleEnd;
    float perSpace = 0, perGap = 0;
    bool lastOfParagraph = line.hard || li + 1 == lines.size();
    if (style.horizontal == HorizontalAlign::Justified && style.wrap && !lastOfParagraph && rectSize.x - width > 0) {
      int spaces = 0, gaps = 0;
      for (std::size_t i = line.begin; i < visibleEnd; ++i) {
        if (IsSpace(s[i])) ++spaces;
        if (i > line.begin && p.clusterStart[i]) ++gaps;
      }
      // Spaces take all the spare width if there are any: 30 over three spaces is 10 each.
      // Otherwise five clusters have four gaps, and a spare 8 adds 2 to each.
      if (spaces > 0) {
        perSpace = (rectSize.x - width) / static_cast<float>(spaces);
      } else if (gaps > 0) {
        perGap = (rectSize.x - width) / static_cast<float>(gaps);
      }
    }

    // The first baseline lies one ascent below the top, and later ones follow a line height apart.
    float baseline = top - m.ascent - static_cast<float>(li) * m.lineHeight;
    std::size_t lastCluster = std::numeric_limits<std::size_t>::max();
    for (; gi < p.glyphs.size() && p.glyphs[gi].shaped.cluster < line.end; ++gi) {
      const Glyph& g = p.glyphs[gi];
      std::size_t c = g.shaped.cluster;
      char32_t cp = s[c];
      // Extra width is added once per cluster, not once for each of its glyphs.
      bool newCluster = c != lastCluster;
      lastCluster = c;
      if (newCluster && c > line.begin && c < visibleEnd && perGap > 0) x += perGap;
      // Hanging spaces and invisible characters get no quad, though their advance still moves the
      // pen.
      if (c < visibleEnd && !IsSpace(cp) && !IsInvisible(cp)) {
        const GlyphAtlas::Glyph& a = atlas.Get(*g.font, g.shaped.glyph);
        if (a.page >= 0) {
          // From field pixels to text size: a field made at 48 and drawn at 24 is scaled by 0.5.
          float scale = size / a.sdfSize;
          float penX = x + g.shaped.offsetX * size;
          float penY = baseline + g.shaped.offsetY * size;
          GlyphQuad q;
          q.page = a.page;
          q.u0 = static_cast<float>(a.x) / pageSize;
          // Atlas rows run downwards while y grows upwards, so v0 belongs to the rectangle's y1
          // and v1 to its y0.
          q.v0 = static_cast<float>(a.y) / pageSize;
          q.u1 = static_cast<float>(a.x + a.width) / pageSize;
          q.v1 = static_cast<float>(a.y + a.height) / pageSize;
          q.rect.x0 = penX + static_cast<float>(a.left) * scale;
          q.rect.y1 = penY + static_cast<float>(a.top) * scale;
          q.rect.x1 = q.rect.x0 + static_cast<float>(a.width) * scale;
          q.rect.y0 = q.rect.y1 - static_cast<float>(a.height) * scale;
          q.color = p.rich.colors[c];
          // The field covers the spread on both sides of the edge: 6 at scale 0.5 gives a range of
          // 6.
          q.sdfRange = 2.0f * a.spread * scale;
          q.line = static_cast<int>(li);
          // Counts code points of the visible text, after the tags are removed.
          q.index = static_cast<int>(c);
          out.quads.push_back(q);
          float ix0 = penX + static_cast<float>(a.inkLeft) * scale;
          float iy1 = penY + static_cast<float>(a.inkTop) * scale;
          inkX0 = std::min(inkX0, ix0);
          inkX1 = std::max(inkX1, ix0 + static_cast<float>(a.inkWidth) * scale);
          inkY1 = std::max(inkY1, iy1);
          inkY0 = std::min(inkY0, iy1 - static_cast<float>(a.inkHeight) * scale);
        }
      }
      x += g.shaped.advance * size;
      if (newCluster && perSpace > 0 && IsSpace(cp) && c < visibleEnd) x += perSpace;
    }
  }
  // Without lines the horizontal bounds are still inverted.
  if (lines.empty()) out.bounds.x0 = out.bounds.x1 = 0;
  if (inkX0 <= inkX1) {
    out.ink = TextRect{inkX0, inkY0, inkX1, inkY1};
  } else {
    // With nothing drawn, the ink is an empty box at the block's top left.
    out.ink = TextRect{out.bounds.x0, top, out.bounds.x0, top};
  }
  return out;
}

// Stricter than overflow, which looks at advances and font heights: ink that leans or rises out of
// the rectangle fails here too. It runs a full layout, so it also adds the glyphs it draws to the
// atlas.
bool TextFits(std::string_view utf8, const Font& font, GlyphAtlas& atlas, const TextStyle& style, Vec2 rectSize) {
  TextLayout l = LayoutText(utf8, font, atlas, style, rectSize);
  if (l.overflow) return false;
  // Without quads the ink box is only a placeholder, so it is not tested.
  if (l.quads.empty()) return true;
  return l.ink.x0 >= -kEpsilon && l.ink.y0 >= -kEpsilon && l.ink.x1 <= rectSize.x + kEpsilon &&
         l.ink.y1 <= rectSize.y + kEpsilon;
}

}  // namespace engine::text
