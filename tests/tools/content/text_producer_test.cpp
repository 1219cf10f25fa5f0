/*
 * Runs the text producer over a throwaway assets folder and checks the tables it packs and the
 * errors it reports, then opens the built content to check that the shipped tables agree with each
 * other. The fixture writes a valid folder before each test. A test changes files in it, calls
 * Produce, and looks at the returned tables and at the diagnostics, which that call clears and
 * refills. The last test leaves this folder alone and reads real bundles instead.
 */
#include "texts/text_producer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/register_types.h"
#include "engine/content/bundle.h"
#include "engine/content/database.h"
#include "engine/text/text_support.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/text_asset_list_data.h"
#include "framework/text/text_table_asset.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace content_compiler;
using CorvatApp::TextTableAsset;

// A small assets folder: English and French offered, the others not; one
// font that draws Latin letters only, for every language.
class TextProducerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test processes running side by side out of each other's
    // folder.
    dir_ = fs::temp_directory_path() / ("sprout-textprod-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown may have left files here, and the recursive scan in Produce
    // would pick them up.
    fs::remove_all(dir_);
    Write("Fonts/fonts.yaml", std::string("fonts:\n  - name: Latin\n    source: ") + text_testing::kLatinFontPath +
                                  "\n    languages: [Ja, En, Fr, De, It, Es, Zh_ch, Zh_tw, Ko, pt]\n");
    Write("Texts/Languages.asset.yaml",
          "type: LocaleListData\nlanguages: [Ja, En, Fr, De, It, Es, Zh_ch, Zh_tw, Ko, pt]\n"
          "defaultLanguageUS: En\nlanguageListUS: [Ja, En, Fr]\n");
    Write("Texts/List.asset.yaml", "type: TextAssetListData\nTextAssets: [MenuTexts]\n");
    Write("Texts/MenuTexts/En.yaml", "Back: Back\nPage: \"{0}/{1}\"\nHello: Hello, friend!\n");
    Write("Texts/MenuTexts/Fr.yaml", "Back: Retour\nPage: \"{0}/{1}\"\nHello: Bonjour, l'ami !\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir_ / rel).parent_path());
    // The stream is a temporary, so the file is closed at the end of this statement and Produce
    // reads it whole. Opening it truncates, so a second Write to the same path replaces the text.
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  void Remove(const std::string& rel) { fs::remove(dir_ / rel); }

  // Runs the producer over the text files as the compiler would.
  std::map<std::string, TextTableAsset> Produce() {
    // Errors of an earlier call must not linger, or a later case in the same test could pass on
    // them.
    diag_ = {};
    ContentIndex index;
    // The index is filled by hand; its keys are the asset paths without the .asset.yaml ending, so
    // they must follow the names SetUp writes.
    index.assetTypes["Texts/Languages"] = "LocaleListData";
    index.assetTypes["Texts/List"] = "TextAssetListData";
    auto producer = texts::MakeTextProducer();
    std::vector<SourceFile> files;
    for (auto& e : fs::recursive_directory_iterator(dir_)) {
      std::string rel = fs::relative(e.path(), dir_).generic_string();
      if (e.is_regular_file() && producer->Accepts(rel)) files.push_back({rel, e.path().string()});
    }
    // Directory iteration has no fixed order; sorting gives the producer the same input order on
    // each run.
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.relPath < b.relPath; });
    producer->Declare(files, index, diag_);
    ProduceContext ctx(diag_, "", 1);
    producer->Produce(files, index, ctx);
    std::map<std::string, TextTableAsset> out;
    for (auto& e : ctx.Entries()) {
      // MenuTexts is the only listed key, so its lower-cased name is the one bundle expected;
      // entries within it are named by language.
      EXPECT_EQ(e.bundle, "menutexts");
      auto table = TextTableAsset::Decode(e.data);
      EXPECT_TRUE(table) << e.name;
      if (table) out[e.name] = *table;
    }
    return out;
  }
  // Matches any part of a message, so a test can leave out the leading path.
  bool HasError(const std::string& part) const {
    for (auto& e : diag_.errors) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::string Errors() const {
    std::string s;
    for (auto& e : diag_.errors)
      s += e + "\n";
    return s;
  }

  fs::path dir_;
  Diagnostics diag_;
};

TEST_F(TextProducerTest, PacksEachLanguageAndLendsEnglishToThoseNobodyChooses) {
  auto tables = Produce();
  EXPECT_TRUE(diag_.errors.empty()) << Errors();
  // Ten is the length of the language list, though only En and Fr have files: Ja, for one, comes
  // out with the English texts.
  ASSERT_EQ(tables.size(), 10u);
  EXPECT_EQ(tables["Fr"].Find("Back"), "Retour");
  EXPECT_EQ(tables["Fr"].Texts.front().id, "Back") << "pairs keep their order";
  EXPECT_EQ(tables["Ja"].Find("Hello"), "Hello, friend!");
  EXPECT_EQ(tables["En"].Find("Page"), "{0}/{1}");
}

TEST_F(TextProducerTest, RefusesTablesThatDoNotMatchTheEnglishOne) {
  // Each case replaces the French file and leaves the English one as it was. The first drops
  // 'Hello', so the error points at Fr.yaml:1 and also at En.yaml:3, where the English text
  // stands.
  struct Case {
    const char* french;
    std::vector<std::string> errors;
  } cases[] = {
      {"Back: Retour\nPage: \"{0}/{1}\"\n", {"Fr.yaml:1: the text id 'Hello' is missing", "En.yaml:3"}},
      {"Back: Retour\nPage: \"{0}/{1}\"\nHello: Salut\nBye: Salut\n", {"Fr.yaml:4: unknown text id 'Bye'"}},
      {"Back: Retour\nPage: \"{0}\"\nHello: Salut\n", {"Fr.yaml:2: the text of 'Page' must keep the placeholders"}},
      {"Back: Retour\nPage: \"{0}/{1}\"\nHello: Salut 🌱\n", {"Fr.yaml:3: the Fr font lacks '🌱' (U+1F331)"}},
      {"Back: Retour\nPage: \"{0}/{1}\"\nHello: 12\n", {"Fr.yaml:3: the text of 'Hello' must be a string"}},
      {"Back: Retour\nBack: Retour\n", {"'Back' is given twice"}},
  };
  for (auto& c : cases) {
    Write("Texts/MenuTexts/Fr.yaml", c.french);
    auto tables = Produce();
    for (auto& e : c.errors)
      EXPECT_TRUE(HasError(e)) << c.french << "\nwanted: " << e << "\ngot: " << Errors();
    // One bad text keeps the whole French table out of the output, not just that entry.
    EXPECT_FALSE(tables.count("Fr")) << c.french;
  }
}

TEST_F(TextProducerTest, RefusesMissingTablesAndStrayFiles) {
  // Four separate faults go into one run, so this also checks that the producer carries on after
  // the first error.
  Remove("Texts/MenuTexts/Fr.yaml");
  Write("Texts/GameTexts/En.yaml", "Go: Go!\n");
  Write("Texts/MenuTexts/Xx.yaml", "Back: Back\n");
  Write("Texts/Loose.yaml", "Back: Back\n");
  Produce();
  EXPECT_TRUE(HasError("the texts 'MenuTexts' have no Fr table")) << Errors();
  EXPECT_TRUE(HasError("GameTexts/En.yaml:1: 'GameTexts' is not a key of the text-asset list")) << Errors();
  EXPECT_TRUE(HasError("'Xx' is not a language of the language list")) << Errors();
  EXPECT_TRUE(HasError("Loose.yaml:1: a text table is Texts/<Key>/<Language>.yaml")) << Errors();

  Remove("Texts/MenuTexts/En.yaml");
  Produce();
  EXPECT_TRUE(HasError("List.asset.yaml:2: the texts 'MenuTexts' have no En table")) << Errors();
}

// Every shipped key holds a table for every language, each with the ids of
// the English one.
class TextShippedTablesTest : public testing_support::EngineTest {};

TEST_F(TextShippedTablesTest, EveryLanguageHasEveryText) {
  app::RegisterTypes();
  engine::ContentDatabase db(testing_support::ContentDir());
  const auto* languages = db.Load<CorvatApp::LocaleListData>("Texts/LocaleList");
  const auto* keys = db.Load<CorvatApp::TextAssetListData>("Texts/TextAssetList");
  ASSERT_TRUE(languages && keys);
  for (auto& key : keys->TextAssets) {
    auto bundle = engine::Bundle::Open(db.BundleDirectory() + "/" + CorvatApp::TextAssetListData::BundleName(key));
    ASSERT_TRUE(bundle) << key;
    auto english = TextTableAsset::Decode(bundle->Read("En").value_or(""));
    ASSERT_TRUE(english) << key;
    EXPECT_FALSE(english->Texts.empty()) << key;
    for (auto& language : languages->languages) {
      auto table = TextTableAsset::Decode(bundle->Read(language).value_or(""));
      ASSERT_TRUE(table) << key << " " << language;
      // This has to stop the test: the loop below indexes both tables by the English count and
      // would run past the end of a shorter one.
      ASSERT_EQ(table->Texts.size(), english->Texts.size()) << key << " " << language;
      for (std::size_t i = 0; i < english->Texts.size(); ++i) {
        // Ids are compared by position, so a table with the same ids in another order fails as
        // well.
        EXPECT_EQ(table->Texts[i].id, english->Texts[i].id) << key << " " << language;
        EXPECT_FALSE(table->Texts[i].text.empty()) << key << " " << language << " " << table->Texts[i].id;
      }
    }
  }
}

}  // namespace
