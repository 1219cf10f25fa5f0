#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/content/bundle.h"
#include "framework/text/text_alias_replace_data.h"
#include "framework/text/text_dictionary_model.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
namespace fs = std::filesystem;

TextTableAsset Table(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  TextTableAsset t;
  for (auto& [id, text] : pairs)
    t.Add(id, text);
  return t;
}

// Two text bundles on disk: the menu texts in English and French, the game
// texts in English only. Both tables have an id "Title", so a bundle paired
// with the wrong key shows.
class TextDictionaryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = fs::temp_directory_path() / ("sprout-texts-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    WriteBundle("menutexts", {{"En", Table({{"Title", "Options"}, {"Back", "Back"}})},
                              {"Fr", Table({{"Title", "Options"}, {"Back", "Retour"}})}});
    WriteBundle("gametexts", {{"En", Table({{"Title", "Stage"}, {"Go", "Go!"}})}});
    list_.TextAssets = {"MenuTexts", "GameTexts"};
  }
  void TearDown() override {
    fs::remove_all(dir_);
    EngineTest::TearDown();
  }
  void WriteBundle(const std::string& name, std::vector<std::pair<std::string, TextTableAsset>> tables) {
    engine::BundleWriter w;
    for (auto& [language, table] : tables)
      w.Add(language, table.Encode());
    std::string error;
    ASSERT_TRUE(w.Write((dir_ / name).string(), error)) << error;
  }
  // The bundles come back in the reverse of the order asked for, as a bundle
  // manager that hands out already open bundles first may give them.
  TextBundleList Open() {
    auto names = model_.BundleNames();
    std::reverse(names.begin(), names.end());
    return OpenTextBundles(dir_.string(), names);
  }
  // Steps until the running load ends; the number of steps it took.
  int LoadToEnd() {
    int steps = 0;
    do {
      model_.Step();
      ++steps;
    } while (model_.IsRunning() && steps < 100);
    return steps;
  }

  fs::path dir_;
  TextAssetListData list_;
  TextDictionaryModel model_{list_};
};

TEST_F(TextDictionaryTest, LoadsTheLanguageAndPairsBundlesByName) {
  EXPECT_EQ(model_.BundleNames(), (std::vector<std::string>{"menutexts", "gametexts"}));
  model_.SetBundles(Open());
  std::vector<std::string> published;
  auto sub = model_.rpCurrentLanguage.AsObservable().Subscribe([&](const std::string& l) { published.push_back(l); });

  model_.WatchLanguage("En");
  model_.Step();
  EXPECT_TRUE(model_.IsRunning());
  EXPECT_FALSE(model_.Find("MenuTexts", "Title")) << "nothing is held before the first table arrives";
  LoadToEnd();
  EXPECT_FALSE(model_.IsRunning());
  EXPECT_EQ(published, (std::vector<std::string>{"", "En"}));
  EXPECT_EQ(model_.Find("MenuTexts", "Title"), "Options");
  EXPECT_EQ(model_.Find("GameTexts", "Title"), "Stage");
  EXPECT_EQ(model_.FindMenuText("Back"), "Back");

  // The same language seen again loads nothing.
  model_.WatchLanguage("En");
  model_.Step();
  EXPECT_FALSE(model_.IsRunning());
}

TEST_F(TextDictionaryTest, LookupFailures) {
  model_.SetBundles(Open());
  model_.WatchLanguage("Fr");
  LoadToEnd();
  model_.Step();
  ASSERT_EQ(model_.rpCurrentLanguage.Value(), "Fr");
  EXPECT_EQ(model_.Find("MenuTexts", "Back"), "Retour");
  // A key that is not loaded gives nothing, quietly: a label asks again later.
  EXPECT_FALSE(model_.Find("ResultTexts", "Back"));
  // An id the table lacks, and a key without a French table, are errors.
  ExpectErrors(2);
  EXPECT_FALSE(model_.Find("MenuTexts", "Missing"));
  EXPECT_FALSE(model_.Find("GameTexts", "Go"));
}

TEST_F(TextDictionaryTest, AChangeDuringALoadIsTakenUpWhenItEnds) {
  model_.SetBundles(Open());
  model_.WatchLanguage("En");
  model_.Step();
  model_.Step();
  ASSERT_TRUE(model_.IsRunning());
  model_.WatchLanguage("Fr");
  LoadToEnd();
  EXPECT_EQ(model_.rpCurrentLanguage.Value(), "En");
  model_.Step();
  EXPECT_TRUE(model_.IsRunning()) << "French follows at once";
  LoadToEnd();
  EXPECT_EQ(model_.rpCurrentLanguage.Value(), "Fr");
  EXPECT_EQ(model_.Find("MenuTexts", "Back"), "Retour");

  // Leaving a language and coming back to it during a load comes back to it.
  model_.WatchLanguage("En");
  model_.Step();
  model_.WatchLanguage("Fr");
  LoadToEnd();
  model_.WatchLanguage("Fr");
  model_.Step();
  EXPECT_TRUE(model_.IsRunning());
  LoadToEnd();
  EXPECT_EQ(model_.rpCurrentLanguage.Value(), "Fr");
  model_.Step();
  EXPECT_FALSE(model_.IsRunning());
}

// The manager watches the locale every frame before it steps the model; a
// language asked for by name must still be the one that loads, and stay.
TEST_F(TextDictionaryTest, ALanguageAskedForByNameLoadsWhileTheLocaleStaysAsItIs) {
  model_.SetBundles(Open());
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      model_.WatchLanguage("En");
      model_.Step();
    }
  };
  frames(10);
  ASSERT_EQ(model_.rpCurrentLanguage.Value(), "En");

  model_.SetTextDictionary("Fr");
  frames(10);
  EXPECT_EQ(model_.rpCurrentLanguage.Value(), "Fr");
  EXPECT_EQ(model_.Find("MenuTexts", "Back"), "Retour");

  // Asking for the loaded language loads it again.
  std::vector<std::string> published;
  auto sub = model_.rpCurrentLanguage.AsObservable().Subscribe([&](const std::string& l) { published.push_back(l); });
  model_.SetTextDictionary("Fr");
  frames(10);
  EXPECT_EQ(published, (std::vector<std::string>{"Fr", "", "Fr"}));

  // A change of the locale afterwards is followed again.
  for (int i = 0; i < 10; ++i) {
    model_.WatchLanguage("Fr");
    model_.Step();
  }
  frames(10);
  EXPECT_EQ(model_.rpCurrentLanguage.Value(), "En");
}

TEST_F(TextDictionaryTest, ALoadWaitsForTheBundles) {
  model_.WatchLanguage("En");
  for (int i = 0; i < 10; ++i)
    model_.Step();
  EXPECT_TRUE(model_.IsRunning());
  EXPECT_EQ(model_.rpCurrentLanguage.Value(), "");
  model_.SetBundles(Open());
  LoadToEnd();
  EXPECT_EQ(model_.Find("GameTexts", "Go"), "Go!");
}

TEST_F(TextDictionaryTest, AMissingBundleLeavesItsKeyWithoutTables) {
  fs::remove(dir_ / "gametexts");
  ExpectErrors(3);  // the bundle cannot be opened, is not there for its key, and a lookup fails
  model_.SetBundles(Open());
  model_.WatchLanguage("En");
  LoadToEnd();
  EXPECT_EQ(model_.Find("MenuTexts", "Title"), "Options");
  EXPECT_FALSE(model_.Find("GameTexts", "Title"));
}

TEST(TextTableTest, FirstPairWinsAndTextsSurviveTheBundleUnchanged) {
  auto t = Table({{"A", "first"}, {"B", "{0}/{1}\\n"}, {"A", "second"}, {"C", ""}});
  auto back = TextTableAsset::Decode(t.Encode());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Find("A"), "first");
  EXPECT_EQ(back->Find("B"), "{0}/{1}\\n");
  EXPECT_EQ(back->Find("C"), "");
  EXPECT_FALSE(back->Find("a"));
  EXPECT_EQ(back->FindID("second"), "A");
  EXPECT_EQ(back->FindID("nobody"), "");
  EXPECT_TRUE(back->Exist("C"));
  back->Clear();
  EXPECT_FALSE(back->Exist("A"));
  EXPECT_FALSE(TextTableAsset::Decode("not a table"));
  EXPECT_FALSE(TextTableAsset::Decode(""));
}

TEST(TextAliasTest, PairsApplyInOrderWithoutOverlaps) {
  TextAliasReplaceData data;
  EXPECT_EQ(data.Replace("Press A"), "Press A");
  data.aliasReplaceDatas = {{"A", "B"}, {"B", "C"}};
  EXPECT_EQ(data.Replace("A"), "C");
  EXPECT_EQ(data.Replace("a BAD"), "a CCD") << "case-sensitive";
  TextAliasReplaceData overlap;
  overlap.aliasReplaceDatas = {{"aa", "x"}, {"", "never"}};
  EXPECT_EQ(overlap.Replace("aaaaa"), "xxa");
  TextAliasReplaceData growing;
  growing.aliasReplaceDatas = {{"o", "oo"}};
  EXPECT_EQ(growing.Replace("foo"), "foooo") << "a replacement is not searched again";
}

}  // namespace
