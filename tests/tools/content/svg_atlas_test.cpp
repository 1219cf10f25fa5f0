/*
 * Checks the way from SVG sources to sprites on shared atlas pages, first step by step and then
 * through the whole producer. The plain tests cover dropping and recolouring parts of an SVG, and
 * packing pictures with padding. The fixture tests write sources to a temporary directory, run the
 * producer over them and read colours back from the finished pages. Two of them run it twice over
 * the same cache directory, to see that a later build takes its pictures from there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "art/atlas_packer.h"
#include "art/svg_atlas_producer.h"
#include "art/svg_layers.h"
#include "engine/render/atlas_page.h"

namespace {
using namespace content_compiler;
namespace fs = std::filesystem;
using engine::content::Node;

// The sample holds the cases that a plain text search would get wrong: ids in single quotes, a
// group nested in the one to drop, a self-closing group, a data-id attribute, and an element whose
// name merely begins with g. Dropping leaf must take everything up to its own closing tag, not up
// to the first one.
TEST(RenderAtlasSvgLayers, DropsWholeGroupsByIdAndReplacesTokens) {
  const std::string svg =
      "<svg><g id=\"keep\"><circle/></g>"
      "<g id='leaf' fill=\"#e8463c\"><g><path/></g><g id=\"inner\"/></g>"
      "<g data-id=\"leaf\"><rect/></g>"
      "<g id=\"solo\"/><gx id=\"leaf\"/></svg>";
  struct Case {
    std::set<std::string> drop;
    std::string expected;
  } cases[] = {
      {{}, svg},
      {{"leaf"},
       "<svg><g id=\"keep\"><circle/></g><g data-id=\"leaf\"><rect/></g><g id=\"solo\"/><gx id=\"leaf\"/></svg>"},
      {{"solo", "keep"},
       "<svg><g id='leaf' fill=\"#e8463c\"><g><path/></g><g id=\"inner\"/></g><g data-id=\"leaf\"><rect/></g>"
       "<gx id=\"leaf\"/></svg>"},
  };
  for (const Case& c : cases) {
    std::set<std::string> found;
    EXPECT_EQ(DropGroups(svg, c.drop, found), c.expected);
    // The ids are collected even for groups that are dropped: the last case removes keep and solo
    // and still finds both. The caller can thus tell a layer that was left out from one the file
    // does not have.
    EXPECT_TRUE(found.count("keep") && found.count("solo"));
  }
  std::set<std::string> found;
  DropGroups(svg, {}, found);
  EXPECT_EQ(found, (std::set<std::string>{"keep", "leaf", "inner", "solo"}));
  // Replacements apply once, left to right: swapped colours stay swapped.
  EXPECT_EQ(ReplaceTokens("#aaa #bbb #aaa", {{"#aaa", "#bbb"}, {"#bbb", "#aaa"}}), "#bbb #aaa #bbb");
}

TEST(RenderAtlasPacker, PlacesWithoutOverlapAndExtrudesEdges) {
  std::mt19937 rng(7);
  std::vector<std::pair<int, int>> sizes;
  // Sides run from 8 to 247 pixels, and the fixed seed makes a failure repeatable. The wide
  // picture added afterwards forces the largest page size used here.
  for (int i = 0; i < 300; ++i)
    sizes.emplace_back(8 + static_cast<int>(rng() % 240), 8 + static_cast<int>(rng() % 240));
  sizes.emplace_back(3000, 100);  // needs a 4096 page
  AtlasLayout layout = PackAtlas(sizes);
  EXPECT_EQ(layout.pageSize, 4096);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const auto& a = layout.placements[i];
    ASSERT_GE(a.page, 0);
    EXPECT_GE(a.x, kAtlasPadding);
    EXPECT_GE(a.y, kAtlasPadding);
    // Inside the page as cut, which is never larger than the square.
    const auto [width, height] = layout.pageExtents[static_cast<std::size_t>(a.page)];
    EXPECT_LE(width, layout.pageSize);
    EXPECT_LE(height, layout.pageSize);
    EXPECT_LE(a.x + sizes[i].first + kAtlasPadding, width);
    EXPECT_LE(a.y + sizes[i].second + kAtlasPadding, height);
    for (std::size_t j = 0; j < i; ++j) {
      const auto& b = layout.placements[j];
      if (a.page != b.page) continue;
      // Every picture has its own padding on all sides, so neighbours must be two paddings apart.
      // One padding between them would let the repeated edge of one run into the other's. Being
      // clear along either axis is enough.
      bool apart = a.x + sizes[i].first + 2 * kAtlasPadding <= b.x || b.x + sizes[j].first + 2 * kAtlasPadding <= a.x ||
                   a.y + sizes[i].second + 2 * kAtlasPadding <= b.y || b.y + sizes[j].second + 2 * kAtlasPadding <= a.y;
      ASSERT_TRUE(apart) << i << " and " << j << " overlap with their padding";
    }
  }
  // A few small pictures share the smallest page that holds them, and the
  // page is cut to them in steps of kPageCutStep.
  const AtlasLayout pair = PackAtlas({{100, 100}, {100, 100}});
  // Both pictures lie side by side, since a height of 112 cannot hold two of 100. The cut page
  // leaves 24 pixels across and 12 down for padding, while pageSize still gives the uncut square.
  EXPECT_EQ(pair.pageSize, 256);
  EXPECT_EQ(pair.pageExtents, (std::vector<std::pair<int, int>>{{224, 112}}));
  // A picture too large for any page gets page -1 in place of a position, so a caller has to check
  // the page before using the placement.
  EXPECT_EQ(PackAtlas({{5000, 10}}).placements[0].page, -1);

  // Edge pixels repeat into the padding.
  RasterImage img{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
  AtlasLayout one = PackAtlas({{2, 1}});
  RasterImage page = ComposePages(one, {&img})[0];
  auto at = [&](int x, int y) { return &page.pixels[(static_cast<std::size_t>(y) * page.width + x) * 4]; };
  // The picture is one red and one blue pixel. The right padding covers x + 2 to x + 1 +
  // kAtlasPadding, so x + 2 + kAtlasPadding is the first column that must stay clear.
  int x = one.placements[0].x, y = one.placements[0].y;
  EXPECT_EQ(at(x - kAtlasPadding, y)[0], 255) << "left edge extruded";
  EXPECT_EQ(at(x + 1 + kAtlasPadding, y - kAtlasPadding)[2], 255) << "top right corner extruded";
  EXPECT_EQ(at(x + 2 + kAtlasPadding, y)[3], 0) << "nothing past the padding";
}

// The cache directory lasts for the whole test, so a second Run in the same test acts as a later
// build over unchanged sources.
class RenderAtlasProducer : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("svg_atlas_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "assets/Art/Field");
    fs::create_directories(root_ / "cache");
  }
  void TearDown() override { fs::remove_all(root_); }
  // Each call also adds the file to the list handed to the producer, so a path is to be written
  // once per test. The directory must be one that SetUp has made.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(root_ / "assets" / rel) << text;
    files_.push_back({rel, (root_ / "assets" / rel).string()});
  }
  // Runs the producer as the compiler does.
  ProduceContext Run(Diagnostics& diag) {
    SvgAtlasProducer producer;
    ContentIndex index;
    std::vector<SourceFile> taken;
    for (auto& f : files_)
      if (producer.Accepts(f.relPath)) taken.push_back(f);
    producer.Declare(taken, index, diag);
    // The index is copied before Produce runs, so declared_ shows what Declare alone has entered.
    declared_ = index.assetTypes;
    ProduceContext ctx(diag, (root_ / "cache").string(), 4);
    producer.Produce(taken, index, ctx);
    return ctx;
  }
  static const Node* Asset(ProduceContext& ctx, const std::string& path) {
    for (auto& a : ctx.Assets())
      if (a.path == path) return &a.fields;
    return nullptr;
  }
  // The colour at the middle of a sprite, read from its page.
  static std::array<int, 4> Middle(ProduceContext& ctx, const Node& sprite) {
    // The uv values are fractions of the page, so the mean of two opposite edges times the page's
    // size gives the middle pixel. If the page is missing or cannot be decoded, the result is -1
    // throughout, which no real colour equals.
    for (auto& e : ctx.Entries()) {
      if (e.name != sprite["page"].AsString()) continue;
      auto page = engine::DecodeAtlasPage(e.data);
      if (!page) break;
      const auto& uv = sprite["uv"].Items();
      int x = static_cast<int>((uv[0].AsFloat() + uv[2].AsFloat()) / 2 * page->width);
      int y = static_cast<int>((uv[1].AsFloat() + uv[3].AsFloat()) / 2 * page->height);
      const std::uint8_t* p = &page->pixels[(static_cast<std::size_t>(y) * page->width + x) * 4];
      return {p[0], p[1], p[2], p[3]};
    }
    return {-1, -1, -1, -1};
  }

  fs::path root_;
  std::vector<SourceFile> files_;
  std::map<std::string, std::string> declared_;
};

TEST_F(RenderAtlasProducer, MakesSpritesAndFamiliesOnSharedPages) {
  Write("Art/Field/Dot.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect width='40' height='20' "
        "fill='#ff0000'/></svg>");
  Write("Art/Field/Dot.sprite.yaml", "pivot: [0.5, 0]\nborder: [4, 2, 4, 2]\nscale: 1\n");
  // A template: a ground that variants recolour, and a fruit layer shown by one.
  Write("Art/Field/Crop.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><rect width='32' height='32' "
        "fill='#00ff00'/><g id='fruit'><rect x='8' y='8' width='16' height='16' fill='#ffffff'/></g></svg>");
  Write("Art/Field/Crop.family.yaml",
        "layers: [fruit]\n"
        "variants:\n"
        "  - name: Crop_1\n"
        "  - name: Crop_2\n"
        "    keep: [fruit]\n"
        "  - name: Crop_Blue\n"
        "    replace: { '#00ff00': '#0000ff' }\n"
        "    scale: 3\n");
  Diagnostics diag;
  ProduceContext ctx = Run(diag);
  ASSERT_TRUE(diag.errors.empty()) << diag.errors[0];
  // Crop itself is not among the sprites: the SVG of a family serves as a template, and its
  // variants are declared under their own names in the same folder.
  EXPECT_EQ(declared_, (std::map<std::string, std::string>{{"Art/Field/Dot", "Sprite"},
                                                           {"Art/Field/Crop_1", "Sprite"},
                                                           {"Art/Field/Crop_2", "Sprite"},
                                                           {"Art/Field/Crop_Blue", "Sprite"}}));
  ASSERT_EQ(ctx.Assets().size(), 4u);
  ASSERT_EQ(ctx.Entries().size(), 2u) << "one folder, one page and its halved copy";
  {
    auto page = engine::DecodeAtlasPage(ctx.Entries()[0].data);
    ASSERT_TRUE(page);
    EXPECT_EQ(ctx.Entries()[1].name, engine::HalfPageEntry(ctx.Entries()[0].name));
    auto half = engine::DecodeAtlasPage(ctx.Entries()[1].data);
    ASSERT_TRUE(half);
    // The page is halved in place and then compared, so from here on page holds the smaller
    // picture.
    engine::HalveAtlasPage(*page);
    EXPECT_EQ(half->width, page->width);
    EXPECT_EQ(half->pixels, page->pixels) << "the page halved as the renderer would";
  }

  const Node& dot = *Asset(ctx, "Art/Field/Dot");
  EXPECT_EQ(dot["size"].Items()[0].AsFloat(), 40);
  EXPECT_EQ(dot["pixelsPerUnit"].AsFloat(), 100) << "100 SVG pixels to the unit at scale 1";
  EXPECT_EQ(dot["pivot"].Items()[1].AsFloat(), 0);
  EXPECT_EQ(dot["border"].Items()[0].AsFloat(), 4);
  EXPECT_EQ(Middle(ctx, dot), (std::array<int, 4>{255, 0, 0, 255}));

  const Node& c1 = *Asset(ctx, "Art/Field/Crop_1");
  // With no scale given, a side of 32 becomes 32 * 2 = 64 pixels at 200 to the unit. Crop_Blue
  // asks for 3 and gets 96. The pixels per unit rise with the scale, so the size in the world
  // stays the same.
  EXPECT_EQ(c1["size"].Items()[0].AsFloat(), 64) << "twice the SVG's pixels by default";
  EXPECT_EQ(c1["pixelsPerUnit"].AsFloat(), 200);
  EXPECT_EQ(Middle(ctx, c1), (std::array<int, 4>{0, 255, 0, 255})) << "the fruit layer left out";
  // The fruit covers 8 to 24 of the 32 pixels each way, so the middle is white where the layer is
  // kept and shows the ground where it is not.
  EXPECT_EQ(Middle(ctx, *Asset(ctx, "Art/Field/Crop_2")), (std::array<int, 4>{255, 255, 255, 255}));
  const Node& blue = *Asset(ctx, "Art/Field/Crop_Blue");
  EXPECT_EQ(blue["size"].Items()[0].AsFloat(), 96);
  EXPECT_EQ(Middle(ctx, blue), (std::array<int, 4>{0, 0, 255, 255}));

  // A second build takes every picture from the cache: spoil one cached
  // picture and the spoiled pixels come back.
  int spoiled = 0;
  for (auto& f : fs::directory_iterator(root_ / "cache/svg")) {
    if (f.path().extension() != ".page") continue;
    std::ifstream in(f.path(), std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto img = engine::DecodeAtlasPage(data);
    ASSERT_TRUE(img);
    // The dot is the one picture 40 pixels wide; the crops are 64 and 96. The value 77 occurs in
    // no source, so finding it later proves that the dot was read from the cache and not drawn
    // again.
    if (img->width != 40) continue;
    std::fill(img->pixels.begin(), img->pixels.end(), std::uint8_t{77});
    std::ofstream(f.path(), std::ios::binary) << engine::EncodeAtlasPage(img->width, img->height, img->pixels);
    ++spoiled;
  }
  ASSERT_EQ(spoiled, 1);
  Diagnostics again;
  ProduceContext second = Run(again);
  EXPECT_EQ(Middle(second, *Asset(second, "Art/Field/Dot")), (std::array<int, 4>{77, 77, 77, 77}));
  EXPECT_EQ(Middle(second, *Asset(second, "Art/Field/Crop_Blue")), (std::array<int, 4>{0, 0, 255, 255}));
}

TEST_F(RenderAtlasProducer, GivesASharperCopyAPageOfItsOwn) {
  Write("Art/Field/Big.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'><rect width='30' height='20' "
        "fill='#ffff00'/></svg>");
  Write("Art/Field/Big.sprite.yaml", "scale: 1\ndetail: 3\n");
  Write("Art/Field/Plain.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  Diagnostics diag;
  ProduceContext ctx = Run(diag);
  ASSERT_TRUE(diag.errors.empty()) << diag.errors[0];
  const Node& big = *Asset(ctx, "Art/Field/Big");
  EXPECT_EQ(big["size"].Items()[0].AsFloat(), 30) << "the sprite itself keeps its scale";
  ASSERT_EQ(big["detailPage"].AsString(), "atlas/Art/Field/Big.detail");
  // A detail of 3 makes the copy three times the sprite's size, 30 * 3 = 90 by 20 * 3 = 60, on a
  // page named after the sprite.
  EXPECT_EQ(big["detailSize"].Items()[0].AsFloat(), 90);
  EXPECT_EQ(big["detailSize"].Items()[1].AsFloat(), 60);
  EXPECT_TRUE(Asset(ctx, "Art/Field/Plain")->Find("detailPage") == nullptr) << "no copy unless asked";
  int copies = 0;
  for (auto& e : ctx.Entries()) {
    if (e.name != "atlas/Art/Field/Big.detail") continue;
    ++copies;
    auto page = engine::DecodeAtlasPage(e.data);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width, 90) << "the page is the copy, without padding";
    EXPECT_EQ(page->height, 60);
    // This is the green byte of the pixel at (45, 30), the middle of the copy, which is full in
    // yellow.
    EXPECT_EQ(page->pixels[(30 * 90 + 45) * 4 + 1], 255);
  }
  EXPECT_EQ(copies, 1);
}

TEST_F(RenderAtlasProducer, DrawsAPictureLargerThanASharedPageSmallerToFitOne) {
  // 1500 SVG pixels at the default scale of 2 would need a page of 4096.
  Write("Art/Field/Wide.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='1500' height='500'><rect width='1500' height='500' "
        "fill='#0000ff'/></svg>");
  Write("Art/Field/Mark.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><rect width='8' height='8'/></svg>");
  Diagnostics diag;
  ProduceContext ctx = Run(diag);
  ASSERT_TRUE(diag.errors.empty()) << diag.errors[0];
  const Node& wide = *Asset(ctx, "Art/Field/Wide");
  const double width = wide["size"].Items()[0].AsFloat();
  // The picture is shrunk until it and its padding just fill the width of a shared page, where the
  // default scale would have made it 3000 pixels wide.
  EXPECT_EQ(width, kSharedPageSize - 2 * kAtlasPadding);
  // The pixels per unit shrink along with the picture. At the default scale it would be 3000 / 200
  // = 15 units wide, and it has to stay 15 after the reduction.
  EXPECT_NEAR(width / wide["pixelsPerUnit"].AsFloat(), 1500.0 / 100.0, 1e-3) << "shown as large as before";
  for (auto& e : ctx.Entries()) {
    auto page = engine::DecodeAtlasPage(e.data);
    ASSERT_TRUE(page);
    EXPECT_LE(page->width, kSharedPageSize) << e.name;
  }
  EXPECT_EQ(Middle(ctx, wide), (std::array<int, 4>{0, 0, 255, 255}));

  // Another build sharing the cache takes the picture and the scale it was
  // drawn at from there, and finds no half-written file.
  Diagnostics again;
  ProduceContext second = Run(again);
  // The cached picture has to bring its reduced scale along. Without it, a build that draws
  // nothing could not know the sprite's true size.
  EXPECT_EQ((*Asset(second, "Art/Field/Wide"))["size"].Items()[0].AsFloat(), width);
  EXPECT_EQ(Middle(second, *Asset(second, "Art/Field/Wide")), (std::array<int, 4>{0, 0, 255, 255}));
  for (auto& f : fs::directory_iterator(root_ / "cache/svg"))
    EXPECT_NE(f.path().extension(), ".part") << f.path();
}

TEST_F(RenderAtlasProducer, RefusesBrokenSourcesWithFileAndLine) {
  // The sources hold several faults at once and the producer runs a single time, so it has to go
  // on after an error and report each one at its own line. One is listed both as a layer the
  // template lacks and others as faults inside the variants.
  Write("Art/Field/Crop.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><g id='a'/></svg>");
  Write("Art/Field/Crop.family.yaml",
        "layers: [a, b]\n"
        "colour: red\n"
        "variants:\n"
        "  - name: One\n"
        "    keep: [c]\n"
        "    pivot: [1]\n"
        "  - name: One\n");
  Write("Art/Field/Lonely.sprite.yaml", "pivot: [0, 0]\n");
  Write("Art/Field/Broken.svg", "<svg this is not");
  Write("Art/Field/Blunt.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'/>");
  Write("Art/Field/Blunt.sprite.yaml", "pivot: [0, 0]\ndetail: 0.5\n");
  Diagnostics diag;
  Run(diag);
  std::string all;
  for (auto& e : diag.errors)
    all += e + "\n";
  // The messages are searched for anywhere in the joined text because each begins with the path of
  // the temporary directory, which changes from run to run.
  for (const char* expected :
       {"Crop.family.yaml:1: the template has no <g id=\"b\">", "Crop.family.yaml:2: unknown family setting 'colour'",
        "Crop.family.yaml:5: 'c' is not one of the family's layers",
        "Crop.family.yaml:6: pivot takes a list of 2 numbers", "Crop.family.yaml:7: the variant 'One' is named twice",
        "Lonely.sprite.yaml:1: there is no Art/Field/Lonely.svg", "Broken.svg:1: Art/Field/Broken",
        "Blunt.sprite.yaml:2: detail must be above 1"}) {
    EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
  }
}

}  // namespace
