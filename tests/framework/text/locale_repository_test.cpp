/*
 * Exercises the language model on a ten-entry list built by hand, and at the end on the shipped
 * one. A chosen index passes through the model's rules and comes out as itself or as the default,
 * and subscribers see each step. The device's language is handed in as a callable, so a test can
 * pretend to run on any device. Making a model also changes the global locale, which is why the
 * fixture saves it before each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/text/font_asset.h"
#include "framework/text/device_language.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository_model.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;
using Language = LocaleListData::Language;

// Keeps the program's locale as it was, whatever a test does to it.
class LocaleTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = std::locale();
    // The position in this list is the language index, and systemLanguages below runs parallel to
    // it: index 2 is Fr here and French there. Keep the two in the same order.
    list_.languages = {"Ja", "En", "Fr", "De", "It", "Es", "Zh_ch", "Zh_tw", "Ko", "pt"};
    list_.systemLanguages = {SystemLanguage::Japanese,
                             SystemLanguage::English,
                             SystemLanguage::French,
                             SystemLanguage::German,
                             SystemLanguage::Italian,
                             SystemLanguage::Spanish,
                             SystemLanguage::ChineseSimplified,
                             SystemLanguage::ChineseTraditional,
                             SystemLanguage::Korean,
                             SystemLanguage::Portuguese};
    list_.defaultLanguageUS = Language::En;
    // Italian is left out, Japanese is listed: neither may be chosen.
    list_.languageListUS = {Language::Ja, Language::En, Language::Fr, Language::De, Language::Ko};
  }
  void TearDown() override {
    std::locale::global(saved_);
    EngineTest::TearDown();
  }

  LocaleListData list_;
  std::locale saved_;
};

TEST_F(LocaleTest, ALanguageOutsideTheListOrJapaneseBecomesTheDefault) {
  // Fr (2) and Ko (8) are offered and stay. Japanese (0) is refused although listed, It (4) and pt
  // (9) exist but are not offered, and 10, -1 and 1234 lie outside the list. All of these end at
  // 1, En.
  struct Case {
    int index;
    int result;
  } cases[] = {{2, 2}, {8, 8}, {0, 1}, {4, 1}, {9, 1}, {10, 1}, {-1, 1}, {1234, 1}};
  for (auto c : cases) {
    // A fresh model for each case, so that a 1 left by the case before cannot pass for a result.
    LocaleRepositoryModel repo(list_, [] { return SystemLanguage::English; });
    repo.SetCurrentLanguageIndex(c.index);
    EXPECT_EQ(repo.LanguageIndex(), c.result) << c.index;
    EXPECT_EQ(repo.Language(), list_.languages[static_cast<std::size_t>(c.result)]) << c.index;
  }
}

TEST_F(LocaleTest, SubscribersSeeTheRefusedIndexBeforeTheDefault) {
  LocaleRepositoryModel repo(list_, [] { return SystemLanguage::English; });
  repo.SetCurrentLanguageIndex(3);
  std::vector<int> seen;
  // Subscribing reports the current value at once, hence the leading 3. Then 0 gives 0, 1 and 4
  // gives 4, 1, while 2 is accepted and appears alone.
  auto sub = repo.CurrentLanguageIndex().Subscribe([&](int v) { seen.push_back(v); });
  repo.SetCurrentLanguageIndex(0);
  repo.SetCurrentLanguageIndex(4);
  repo.SetCurrentLanguageIndex(2);
  EXPECT_EQ(seen, (std::vector<int>{3, 0, 1, 4, 1, 2}));
  // Counts all ten entries, not just the five offered.
  EXPECT_EQ(repo.LanguageNum(), 10);
}

// The default is the index of the device's language in systemLanguages, whether or not that
// language is offered: Zh_tw gives 7 and Portuguese 9, though choosing either would be refused.
// Unknown matches no entry and falls back to En, 1.
TEST_F(LocaleTest, TheDeviceLanguagePicksTheDefault) {
  struct Case {
    SystemLanguage device;
    int index;
  } cases[] = {{SystemLanguage::French, 2},
               {SystemLanguage::ChineseTraditional, 7},
               {SystemLanguage::Portuguese, 9},
               // Japanese maps to index 0, which choosing the language then refuses.
               {SystemLanguage::Japanese, 0},
               {SystemLanguage::Unknown, 1}};
  for (auto c : cases) {
    LocaleRepositoryModel repo(list_, [&] { return c.device; });
    EXPECT_EQ(repo.GetDefaultLanguage(), c.index) << SystemLanguageName(c.device);
  }
  // With the French entry blanked, a French device finds no match. The default is moved to De so
  // that the expected 3 shows the fallback comes from the list and is not a fixed 1.
  list_.defaultLanguageUS = Language::De;
  list_.systemLanguages[2] = SystemLanguage::Unknown;
  LocaleRepositoryModel repo(list_, [] { return SystemLanguage::French; });
  EXPECT_EQ(repo.GetDefaultLanguage(), 3) << "no entry matches";
}

// Either separator works, and an encoding or modifier after the name is ignored. For Chinese the
// region or script decides: CN and SG are simplified, TW, HK and Hant traditional. A language
// outside the list, such as Dutch, is Unknown.
TEST_F(LocaleTest, LocaleNamesGiveTheDeviceLanguage) {
  struct Case {
    const char* name;
    SystemLanguage language;
  } cases[] = {{"fr_FR.UTF-8", SystemLanguage::French},
               {"de_DE@euro", SystemLanguage::German},
               {"pt-BR", SystemLanguage::Portuguese},
               {"en", SystemLanguage::English},
               {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
               {"zh_SG", SystemLanguage::ChineseSimplified},
               {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
               {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
               {"zh_HK", SystemLanguage::ChineseTraditional},
               {"ko_KR", SystemLanguage::Korean},
               {"C", SystemLanguage::Unknown},
               {"POSIX", SystemLanguage::Unknown},
               {"", SystemLanguage::Unknown},
               {"nl_NL.UTF-8", SystemLanguage::Unknown}};
  for (auto c : cases)
    EXPECT_EQ(SystemLanguageFromLocaleName(c.name), c.language) << c.name;
}

// A region that writes 1.234,5.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // A character of value 3, not the digit: groups of three, repeated to the left, so 1234 is
  // written 1.234.
  std::string do_grouping() const override { return "\3"; }
};

TEST_F(LocaleTest, NumbersFollowEnglishConventionsWhateverTheRegion) {
  // The locale takes ownership of the facet, so nothing here deletes it.
  std::locale region(std::locale::classic(), new CommaDecimals);
  std::locale::global(region);
  // Shows that the region is in force; without this the check after the model is made would prove
  // nothing.
  std::ostringstream before;
  before << 1234.5;
  ASSERT_EQ(before.str(), "1.234,5");

  LocaleRepositoryModel repo(list_, [] { return SystemLanguage::German; });
  // A stream takes the global locale at its construction, so this one must be made after the
  // model. The earlier stream would go on writing commas.
  std::ostringstream after;
  after << 1234.5;
  EXPECT_EQ(after.str(), "1234.5");
  // The region's own conventions stay available through the model even though the global locale
  // has changed.
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(repo.OriginCulture()).decimal_point(), ',');
}

// The shipped list names a font for every language, and offers every
// language but Japanese.
TEST_F(LocaleTest, TheShippedListIsComplete) {
  app::RegisterTypes();
  engine::ContentDatabase db(testing_support::ContentDir());
  const auto* list = db.Load<LocaleListData>("Texts/LocaleList");
  ASSERT_TRUE(list);
  for (std::size_t i = 0; i < LocaleListData::kLanguageCount; ++i) {
    // Elsewhere a Language value is cast straight to an index, so the list must follow the enum's
    // order exactly.
    EXPECT_EQ(list->languages[i], std::string(EnumNames(Language{})[i].name));
    const auto* font = db.Load<engine::text::FontAsset>("Fonts/" + list->fonts[i]);
    ASSERT_TRUE(font) << list->fonts[i];
    // It is not enough that the font loads; it must also name this language among those it draws.
    EXPECT_NE(std::find(font->languages.begin(), font->languages.end(), list->languages[i]), font->languages.end())
        << list->languages[i] << " is not drawn by " << list->fonts[i];
    EXPECT_TRUE(db.HasAsset("Fonts/" + list->outlineMatNames[i])) << list->outlineMatNames[i];
  }
  EXPECT_EQ(list->LanguageList().size(), 9u);
  // The size alone would not tell which language is left out.
  EXPECT_EQ(std::count(list->LanguageList().begin(), list->LanguageList().end(), Language::Ja), 0);
  LocaleRepositoryModel repo(*list, [] { return SystemLanguage::Korean; });
  // The device's default goes through the same rules as a player's choice, and Korean must come
  // through without turning into the fallback.
  repo.SetCurrentLanguageIndex(repo.GetDefaultLanguage());
  EXPECT_EQ(repo.Language(), "Ko");
}

}  // namespace
