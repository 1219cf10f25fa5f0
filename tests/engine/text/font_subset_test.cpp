/*
 * Runs the font producer over a small temporary assets folder, checks the cut fonts that come out,
 * and then checks the fonts in the built content directory. A producer test writes its text files
 * first; Run then declares and produces, and leaves the assets, index and diagnostics in the
 * fixture for the test to read. Expected character sets are worked out from the installed source
 * fonts, not listed by hand. The manifest reader and the coverage check are also called directly,
 * with diagnostics of their own. The shipped-font test goes through the content database and its
 * font bundle instead.
 */
#include "fonts/font_subset.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/register_types.h"
#include "engine/content/bundle.h"
#include "engine/content/database.h"
#include "engine/text/font.h"
#include "engine/text/font_asset.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_support.h"
#include "engine/text/utf8.h"
#include "fonts/font_producer.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace content_compiler;
using namespace content_compiler::fonts;

// Binary mode keeps the font bytes unchanged. A file that cannot be opened reads as an empty
// string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<char32_t> CharsOf(std::u32string_view s) {
  return std::set<char32_t>(s.begin(), s.end());
}

// A small assets folder with a manifest and text files, run through the font
// producer as the compiler runs it.
class TextFontProducerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders. Removing the folder first clears what an interrupted run may have left there.
    dir_ = fs::temp_directory_path() / ("sprout-fonts-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // Latin names Korean as its fallback before Korean is declared, so a fallback must be allowed
    // to point further down the list.
    Write("Fonts/fonts.yaml", std::string("fonts:\n") +                                   //
                                  "  - name: Latin\n" +                                   //
                                  "    source: " + text_testing::kLatinFontPath + "\n" +  //
                                  "    languages: [En]\n" +                               //
                                  "    fallback: Korean\n" +                              //
                                  "  - name: Korean\n" +                                  //
                                  "    source: " + text_testing::kCjkFontPath + "\n" +    //
                                  "    face: 1\n" +                                       //
                                  "    languages: [Ko]\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Replaces a file that is already there, so a test can put its own manifest over the one from
  // SetUp. The stream is a temporary and closes at the end of its statement, so the text is on
  // disk before anything reads it.
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  // Declares and produces; the made entries by name.
  std::map<std::string, std::string> Run() {
    auto producer = MakeFontProducer();
    // The text files are not in this list; the manifest's path is the only one the producer is
    // given.
    std::vector<SourceFile> files{{"Fonts/fonts.yaml", (dir_ / "Fonts/fonts.yaml").string()}};
    producer->Declare(files, index_, diag_);
    ProduceContext ctx(diag_, "", 1);
    producer->Produce(files, index_, ctx);
    // Kept in the fixture because ctx ends with this call.
    assets_ = ctx.Assets();
    std::map<std::string, std::string> entries;
    for (auto& e : ctx.Entries()) {
      EXPECT_EQ(e.bundle, "fontsdf");
      entries[e.name] = e.data;
    }
    return entries;
  }

  fs::path dir_;
  ContentIndex index_;
  Diagnostics diag_;
  std::vector<ProduceContext::Asset> assets_;
};

TEST_F(TextFontProducerTest, EachFontKeepsExactlyTheCharactersOfItsLanguagesTexts) {
  Write("Texts/Menu/En.yaml", "- id: Start\n  text: \"Café au lait\"\n");
  Write("Texts/Menu/Ko.yaml", "- id: Start\n  text: \"등대 灯\"\n");
  auto entries = Run();
  ASSERT_TRUE(diag_.errors.empty()) << diag_.errors.front();
  ASSERT_EQ(entries.size(), 2u);

  // The Korean source is face 1 of a collection, as the manifest says, while a cut entry holds one
  // font and is read at face 0.
  auto sourceLatin = FontCharacters(ReadAll(text_testing::kLatinFontPath), 0);
  auto sourceKorean = FontCharacters(ReadAll(text_testing::kCjkFontPath), 1);
  // The Latin font serves English; Korean reaches it only as the fallback
  // of English, so Korean texts add nothing to it.
  std::set<char32_t> latinWanted = BasicCharacters(), koreanWanted = BasicCharacters();
  // The string joins the text and the id Start, so the id's letters count as wanted too.
  for (char32_t c : CharsOf(U"Café au laitStart"))
    latinWanted.insert(c);
  // Korean starts from the Latin set because, as the fallback of English, it must also cover the
  // English texts.
  koreanWanted = latinWanted;
  for (char32_t c : CharsOf(U"등대 灯"))
    koreanWanted.insert(c);
  std::set<char32_t> latinExpected, koreanExpected;
  // A cut font can keep only what its source has, so wanted characters that the source lacks are
  // dropped from the expectation.
  std::set_intersection(latinWanted.begin(), latinWanted.end(), sourceLatin.begin(), sourceLatin.end(),
                        std::inserter(latinExpected, latinExpected.end()));
  std::set_intersection(koreanWanted.begin(), koreanWanted.end(), sourceKorean.begin(), sourceKorean.end(),
                        std::inserter(koreanExpected, koreanExpected.end()));
  // Comparing whole sets catches a character too many as well as one too few.
  EXPECT_EQ(FontCharacters(entries["Latin.otf"], 0), latinExpected);
  EXPECT_EQ(FontCharacters(entries["Korean.otf"], 0), koreanExpected);
  EXPECT_FALSE(FontCharacters(entries["Latin.otf"], 0).count(U'灯'));  // M PLUS has it, but no English text uses it
  // The size bound catches data left in the file for characters that are no longer mapped, which
  // the character sets would not show.
  EXPECT_LT(entries["Korean.otf"].size(), 60'000u);

  // The cut fonts draw the texts, with the fallback filling in.
  auto latin = engine::text::Font::FromBytes(entries["Latin.otf"]);
  auto korean = engine::text::Font::FromBytes(entries["Korean.otf"]);
  ASSERT_TRUE(latin && korean);
  latin->SetFallback(korean);
  engine::text::GlyphAtlas atlas;
  // Six quads are the four letters of Café and two syllables; the space between them draws
  // nothing.
  engine::text::TextLayout l = engine::text::LayoutText("Café 등대", *latin, atlas, {}, {1000, 100});
  EXPECT_EQ(l.quads.size(), 6u);
  // Kerning survives the cut.
  auto source = text_testing::LatinFont();
  engine::text::TextStyle unwrapped;
  unwrapped.wrap = false;
  // T and o are a kerned pair, so the widths agree only if the cut font kept the pair's
  // adjustment.
  EXPECT_FLOAT_EQ(engine::text::LayoutText("To", *latin, atlas, unwrapped, {1000, 100}).bounds.Width(),
                  engine::text::LayoutText("To", *source, atlas, unwrapped, {1000, 100}).bounds.Width());
  EXPECT_TRUE(korean->HasGlyph(U'등'));
  EXPECT_FALSE(korean->HasGlyph(U'빛'));

  // The assets describe the entries.
  ASSERT_EQ(assets_.size(), 2u);
  // Assets come in the manifest's order, Latin first. The fallback field holds the asset path,
  // Fonts/Korean, not the bare name from the manifest.
  EXPECT_EQ(assets_[0].path, "Fonts/Latin");
  EXPECT_EQ(assets_[0].type, "FontAsset");
  EXPECT_EQ(assets_[0].fields["file"].AsString(), "Latin.otf");
  EXPECT_EQ(assets_[0].fields["fallback"].AsString(), "Fonts/Korean");
  EXPECT_NEAR(assets_[0].fields["ascender"].AsFloat(), latin->Ascender(), 1e-4);
  EXPECT_EQ(index_.assetTypes["Fonts/Korean"], "FontAsset");
}

TEST_F(TextFontProducerTest, RefusesATextWhoseCharactersTheLanguagesFontsLack) {
  // Tibetan is in neither font.
  Write("Texts/Menu/Ko.yaml", "- id: Start\n  text: \"등대\"\n- id: Odd\n  text: \"등\u0F40\"\n");
  Run();
  ASSERT_EQ(diag_.errors.size(), 1u);
  EXPECT_NE(diag_.errors[0].find("Texts/Menu/Ko.yaml:4: the Ko font lacks"), std::string::npos) << diag_.errors[0];
  EXPECT_NE(diag_.errors[0].find("U+0F40"), std::string::npos);

  // The same check, as the text tables call it.
  Diagnostics diag;
  // Read with fresh diagnostics so that the error from Run is not counted below.
  auto manifest = ReadManifest((dir_ / "Fonts/fonts.yaml").string(), diag);
  ASSERT_TRUE(manifest);
  auto coverage = GlyphCoverage::FromManifest(*manifest, diag);
  EXPECT_TRUE(coverage.CheckText("En", "Seeds 씨앗", "t.yaml", 3, diag));  // Hangul from the fallback
  // Latin letters alone do not help here: no font in the manifest lists Fr, so the check fails
  // before the characters matter.
  EXPECT_FALSE(coverage.CheckText("Fr", "Graines", "t.yaml", 5, diag));
  // A lacking character is listed once however often it occurs; U+0F40 is in this text twice.
  EXPECT_EQ(coverage.Missing("Ko", "a\u0F40b\u0F40"), std::vector<char32_t>{0x0F40});
  ASSERT_EQ(diag.errors.size(), 1u);
  // Searching backwards from position 0 can only match at the start, so this tests a prefix.
  EXPECT_EQ(diag.errors[0].rfind("t.yaml:5: no font serves the language 'Fr'", 0), 0u) << diag.errors[0];
}

TEST_F(TextFontProducerTest, RefusesABadManifestWithItsLine) {
  struct Case {
    std::string manifest, error;
  };
  // Errors about a font as a whole carry the line of its name, 2 in these manifests, while an
  // unknown field carries its own line, 4 for size. A font that falls back to itself is the
  // shortest possible loop.
  for (const Case& c :
       {Case{"fonts:\n  - name: A\n    source: /nowhere/a.otf\n", ":2: no font file at /nowhere/a.otf"},
        Case{"fonts:\n  - name: A\n    source: /nowhere/a.otf\n    fallback: B\n", ":2: no font named 'B'"},
        Case{"fonts:\n  - name: A\n    sorce: x\n", ":2: a font needs 'source'"},
        Case{"fonts:\n  - name: A\n    source: x\n    size: 3\n", ":4: unknown font field 'size'"},
        Case{"fonts:\n  - name: ../A\n    source: x\n", ":2: a font name is one word"},
        Case{"fonts:\n  - name: A\n    source: x\n    fallback: A\n", ":2: the fallbacks of 'A' go round"},
        Case{"fonts: 3\n", "expected 'fonts'"}}) {
    Write("Fonts/fonts.yaml", c.manifest);
    Diagnostics diag;
    EXPECT_FALSE(ReadManifest((dir_ / "Fonts/fonts.yaml").string(), diag)) << c.manifest;
    // One manifest can break several rules: the second case has both a missing file and an unknown
    // fallback. The wanted message may therefore stand anywhere in the list.
    bool found = false;
    for (auto& e : diag.errors)
      found = found || e.find(c.error) != std::string::npos;
    EXPECT_TRUE(found) << c.manifest << (diag.errors.empty() ? "" : diag.errors.front());
  }
}

class TextShippedFontsTest : public testing_support::EngineTest {};

TEST_F(TextShippedFontsTest, EveryLanguageHasAFontThatDrawsTheBasicSet) {
  app::RegisterTypes();
  engine::ContentDatabase db(testing_support::ContentDir());
  auto bundle = engine::Bundle::Open(db.BundleDirectory() + "/" + engine::text::FontAsset::kBundle);
  ASSERT_TRUE(bundle);
  for (const char* name : {"MPlus1ExtraBold", "NotoSansCJKkrBold", "NotoSansCJKscBold", "NotoSansCJKtcBold"}) {
    const auto* asset = db.Load<engine::text::FontAsset>(std::string("Fonts/") + name);
    ASSERT_TRUE(asset) << name;
    auto font = engine::text::LoadFont(*asset, *bundle);
    ASSERT_TRUE(font) << name;
    // These are the printable ASCII characters, 0x21 to 0x7E, without the space, which has nothing
    // to draw.
    for (char32_t c = 0x21; c < 0x7F; ++c)
      EXPECT_TRUE(font->HasGlyph(c)) << name << " " << static_cast<int>(c);
    // The ascender is a share of the em, which layout multiplies by the text size.
    EXPECT_GT(font->Ascender(), 0.8f);
  }
  const auto* outline = db.Load<engine::text::TextOutlineStyle>("Fonts/Outline");
  ASSERT_TRUE(outline);
  // The hex value is red, green, blue and then alpha, so the final ff makes the outline opaque.
  EXPECT_EQ(outline->color, engine::Color::FromHex(0x4a2c1aff));
}

}  // namespace
