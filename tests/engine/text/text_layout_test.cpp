#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/text/glyph_atlas.h"
#include "engine/text/text_support.h"
#include "engine/text/utf8.h"

namespace {

using namespace engine::text;
using text_testing::ChineseFont;
using text_testing::LatinFont;
using text_testing::LatinWithKoreanFallback;

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LatinFont());
    ASSERT_TRUE(ChineseFont());
  }
  // Code points of each laid-out line, recovered from the quads' lines.
  static std::vector<int> GlyphsPerLine(const TextLayout& l) {
    std::vector<int> counts(static_cast<std::size_t>(l.lineCount), 0);
    for (auto& q : l.quads)
      counts[static_cast<std::size_t>(q.line)]++;
    return counts;
  }
  GlyphAtlas atlas_;
};

TEST_F(TextLayoutTest, RendersAParagraphThatLooksRight) {
  TextStyle style;
  style.size = 40;
  style.horizontal = HorizontalAlign::Center;
  style.vertical = VerticalAlign::Middle;
  std::string text = "Sproutling Fields <color=#ff8800>lights</color> the way. 灯塔 한국어";
  TextLayout l = LayoutText(text, *LatinWithKoreanFallback(), atlas_, style, {480, 200});
  auto pic = text_testing::Render(l, atlas_, 480, 200);
  if (const char* dir = std::getenv("SPROUT_TEXT_PICTURES")) pic.WritePgm(std::string(dir) + "/paragraph.pgm");
  EXPECT_FALSE(l.overflow);
  EXPECT_GE(l.lineCount, 2);
}

}  // namespace
