#include "engine/render/atlas_page.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Pages are stored in bands of rows inflated on several threads; what comes
// back is the page as stored, halved as asked, and a page in the older single
// stream still reads.

namespace {
using namespace engine;

std::vector<std::uint8_t> Pattern(int width, int height) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < px.size(); ++i)
    px[i] = static_cast<std::uint8_t>((i * 7919u) >> 3 ^ i);
  return px;
}

std::string Put32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i)
    s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  return s;
}

TEST(AtlasPage, BandsComeBackAsStoredAndHalvedAsAsked) {
  // One band, several with a short last one, and an odd size.
  for (auto [w, h] : {std::pair{16, 16}, std::pair{300, 200}, std::pair{37, 129}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const std::vector<std::uint8_t> px = Pattern(w, h);
    const std::string stored = EncodeAtlasPage(w, h, px);
    auto page = DecodeAtlasPage(stored);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, w);
    EXPECT_EQ(page->height, h);
    EXPECT_EQ(page->pixels, px);
    AtlasPageImage expected = *page;
    HalveAtlasPage(expected);
    HalveAtlasPage(expected);
    auto halved = DecodeAtlasPage(stored, 2);
    ASSERT_TRUE(halved);
    EXPECT_EQ(halved->width, expected.width);
    EXPECT_EQ(halved->height, expected.height);
    EXPECT_EQ(halved->pixels, expected.pixels);
  }
}

TEST(AtlasPage, ASingleStreamPageStillReads) {
  const std::vector<std::uint8_t> px = Pattern(20, 10);
  uLongf bound = compressBound(static_cast<uLong>(px.size()));
  std::string packed(bound, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &bound, px.data(), static_cast<uLong>(px.size()), 6);
  packed.resize(bound);
  const std::string stored = "SFA1" + Put32(20) + Put32(10) + Put32(static_cast<std::uint32_t>(px.size())) + packed;
  auto page = DecodeAtlasPage(stored);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->pixels, px);
}

TEST(AtlasPage, DamagedPagesAreRefused) {
  const std::string stored = EncodeAtlasPage(64, 150, Pattern(64, 150));
  std::string flipped = stored;
  flipped[flipped.size() / 2] ^= 0x5a;
  std::string badBands = stored;
  badBands[20] = 9;  // a count of bands the height does not have
  // Rows a band so many that the count of bands wraps round to none: read,
  // that would hand back a blank page as good.
  std::string wrapped = stored;
  for (int i = 16; i < 20; ++i)
    wrapped[static_cast<std::size_t>(i)] = static_cast<char>(0xff);
  for (int i = 20; i < 24; ++i)
    wrapped[static_cast<std::size_t>(i)] = 0;
  for (const std::string& bad : {stored.substr(0, stored.size() - 3), flipped, badBands, wrapped, stored.substr(0, 22),
                                 std::string("SFA3") + stored.substr(4)}) {
    EXPECT_FALSE(DecodeAtlasPage(bad));
  }
}

}  // namespace

TEST(AtlasPageScale, EachPixelIsTheMeanOfTheAreaItCovers) {
  // Three columns to two: the middle column is shared half and half.
  AtlasPageImage page{3, 1, {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255}};
  ScaleAtlasPage(page, 2, 1);
  ASSERT_EQ(page.width, 2);
  ASSERT_EQ(page.height, 1);
  EXPECT_EQ(page.pixels, (std::vector<std::uint8_t>{30, 30, 30, 255, 150, 150, 150, 255}));
  // Far smaller too: each pixel covers more input pixels than a few, whole
  // and in part. A row of 0, 20, 40 ... made `to` pixels wide.
  struct Case {
    int from, to;
    std::vector<std::uint8_t> grey;
  };
  for (const Case& c : {Case{12, 2, {50, 170}}, Case{10, 3, {24, 90, 156}}, Case{8, 1, {70}}}) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    AtlasPageImage row{c.from, 1, {}};
    for (int x = 0; x < c.from; ++x)
      row.pixels.insert(row.pixels.end(), {static_cast<std::uint8_t>(x * 20), 0, 0, 255});
    ScaleAtlasPage(row, c.to, 1);
    ASSERT_EQ(row.width, c.to);
    std::vector<std::uint8_t> grey;
    for (int x = 0; x < c.to; ++x) {
      grey.push_back(row.pixels[static_cast<std::size_t>(x) * 4]);
      EXPECT_EQ(row.pixels[static_cast<std::size_t>(x) * 4 + 3], 255);
    }
    EXPECT_EQ(grey, c.grey);
  }
  // A page of one colour keeps it to its edges, and is never made larger.
  AtlasPageImage flat{1024, 96, std::vector<std::uint8_t>(std::size_t{1024} * 96 * 4, 200)};
  ScaleAtlasPage(flat, 683, 200);
  ASSERT_EQ(flat.width, 683);
  ASSERT_EQ(flat.height, 96);
  EXPECT_TRUE(std::all_of(flat.pixels.begin(), flat.pixels.end(), [](std::uint8_t v) { return v == 200; }));
  // Down to a tenth, across the bands of rows that are made apart.
  AtlasPageImage tall{300, 700, std::vector<std::uint8_t>(std::size_t{300} * 700 * 4, 90)};
  ScaleAtlasPage(tall, 29, 70);
  ASSERT_EQ(tall.width, 29);
  ASSERT_EQ(tall.height, 70);
  EXPECT_TRUE(std::all_of(tall.pixels.begin(), tall.pixels.end(), [](std::uint8_t v) { return v == 90; }));
}

namespace {
TEST(AtlasPageMipLevel, AnEvenSizeIsHalvedAndAnOddOneSpreadsOverTheWholeLevel) {
  // Of an even size, the level is the page halved.
  const std::vector<std::uint8_t> px = Pattern(64, 32);
  AtlasPageImage halved{64, 32, px};
  HalveAtlasPage(halved);
  const AtlasPageImage level = NextMipLevel(px, 64, 32);
  EXPECT_EQ(level.width, 32);
  EXPECT_EQ(level.height, 16);
  EXPECT_EQ(level.pixels, halved.pixels);

  // Five columns, the last red and the rest white: the level's two pixels lie
  // over the whole row, so the right one takes some of the red that halving
  // would leave out, and the left none of it.
  std::vector<std::uint8_t> row(std::size_t{5} * 4, 255);
  row[4 * 4 + 1] = row[4 * 4 + 2] = 0;
  const AtlasPageImage odd = NextMipLevel(row, 5, 1);
  ASSERT_EQ(odd.width, 2);
  ASSERT_EQ(odd.height, 1);
  EXPECT_EQ(odd.pixels[1], 255);
  EXPECT_NEAR(odd.pixels[4 + 1], 191, 1);
  EXPECT_EQ(odd.pixels[4 + 0], 255);
}
}  // namespace
