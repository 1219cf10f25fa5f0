// The language on screen, against the shipped texts and fonts: each language
// gets its own font, a language chosen while a load runs is the one shown at
// the end, and labels, captions, images and fonts follow the language only
// once both loads have ended.

#include <gtest/gtest.h>

#include <locale>

#include "engine/content/database.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/asset_bundle_manager.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_repository.h"
#include "framework/text/localized_setters.h"
#include "framework/text/text_alias_replacer.h"
#include "framework/text/text_dictionary.h"
#include "support/shipped_content_fixture.h"

namespace {

using namespace CorvatApp;

struct Scenes : engine::SceneSource {
  const LocaleListData* list = nullptr;
  const TextAssetListData* texts = nullptr;
  bool HasScene(std::string_view) const override { return true; }
  void BuildScene(std::string_view, engine::Scene& scene) override {
    auto& world = engine::World::Get();
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    roots.push_back(world.CreateDetached("LocaleRepository"));
    roots.back()->AddComponent<LocaleRepository>().localeListData = list;
    roots.push_back(world.CreateDetached("FontRepository"));
    roots.back()->AddComponent<FontRepository>().localeListData = list;
    roots.push_back(world.CreateDetached("TextDictionary"));
    roots.back()->AddComponent<TextDictionary>().textAssetListData = texts;
    roots.push_back(world.CreateDetached("TextAliasReplacer"));
    roots.back()->AddComponent<TextAliasReplacer>();
    world.AttachRoots(std::move(roots), scene);
  }
};

class LocalizationTest : public testing_support::ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    saved_ = std::locale();
    source_.list = db_->Load<LocaleListData>("Texts/LocaleList");
    source_.texts = db_->Load<TextAssetListData>("Texts/TextAssetList");
    ASSERT_TRUE(source_.list && source_.texts);
    World().SetSceneSource(&source_);
    World().LoadSceneAsync("Common");
    Frames(3);
    ASSERT_TRUE(FontRepository::Instance() && LocaleRepository::Instance());
  }
  void TearDown() override {
    ShippedContentTest::TearDown();
    std::locale::global(saved_);
  }
  int Index(const std::string& language) const {
    const auto& l = source_.list->languages;
    return static_cast<int>(std::find(l.begin(), l.end(), language) - l.begin());
  }
  // Steps until no load has run for three frames (a change of language is
  // taken up on the frame after it); false when a load never ends.
  bool Settle() {
    int quiet = 0;
    for (int i = 0; i < 600 && quiet < 3; ++i) {
      Frames(1);
      quiet = IsLocalizationLoading() ? 0 : quiet + 1;
    }
    return quiet == 3;
  }
  void Choose(const std::string& language) { LocaleRepository::Instance()->SetCurrentLanguageIndex(Index(language)); }
  // A label of the current scene with the given components.
  template <class... C>
  engine::SceneObject& Label() {
    engine::SceneObject& o = World().CreateObject("Label", nullptr);
    o.AddComponent<engine::ui::RectTransform>();
    (o.AddComponent<C>(), ...);
    return o;
  }
  std::string FontName() const {
    const auto* font = FontRepository::Instance()->rpFont.Value();
    return font ? font->AssetName() : "(none)";
  }

  Scenes source_;
  std::locale saved_;
};

TEST_F(LocalizationTest, EachLanguageGetsItsFontAndOutline) {
  struct Case {
    const char* language;
    const char* font;
  };
  for (Case c : {Case{"Fr", "MPlus1ExtraBold"}, Case{"Ko", "NotoSansCJKkrBold"}, Case{"Zh_tw", "NotoSansCJKtcBold"},
                 Case{"En", "MPlus1ExtraBold"}}) {
    LocaleRepository::Instance()->SetCurrentLanguageIndex(Index(c.language));
    ASSERT_TRUE(Settle()) << c.language;
    EXPECT_EQ(FontName(), c.font) << c.language;
    ASSERT_TRUE(FontRepository::Instance()->rpOutlineMat.Value()) << c.language;
    EXPECT_EQ(FontRepository::Instance()->rpOutlineMat.Value()->AssetName(), "Outline");
  }
}

TEST_F(LocalizationTest, ALanguageChosenDuringALoadIsTakenUpWhenItEnds) {
  FontRepository::Instance()->SetIsAsyncLoad(true);
  ASSERT_TRUE(Settle());
  LocaleRepository::Instance()->SetCurrentLanguageIndex(Index("Ko"));
  Frames(1);
  ASSERT_TRUE(FontRepository::Instance()->IsRunning());
  // The screen shows no font while one loads.
  EXPECT_EQ(FontRepository::Instance()->rpFont.Value(), nullptr);
  LocaleRepository::Instance()->SetCurrentLanguageIndex(Index("Zh_ch"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FontName(), "NotoSansCJKscBold");
}

TEST_F(LocalizationTest, LanguagesThatShareAFontLoadNothing) {
  Choose("En");
  ASSERT_TRUE(Settle());
  const auto* font = FontRepository::Instance()->rpFont.Value();
  Choose("Fr");
  Frames(1);
  EXPECT_FALSE(FontRepository::Instance()->IsRunning());
  EXPECT_EQ(FontRepository::Instance()->rpFont.Value(), font);
}

// A label changes text and font together, and only once both loads are over.
TEST_F(LocalizationTest, ALabelTakesTheNewTextAndFontTogether) {
  Choose("En");
  ASSERT_TRUE(Settle());
  engine::SceneObject& o = Label<engine::ui::Text, LocalizedTextSetter, LocalizeFontSwitcher>();
  auto* text = o.GetComponent<engine::ui::Text>();
  o.GetComponent<LocalizedTextSetter>()->textAssetKey = "MenuTexts";
  o.GetComponent<LocalizedTextSetter>()->textId = "Option_LanguageName";
  o.GetComponent<LocalizeFontSwitcher>()->isUseOutlineMat = true;
  Frames(2);
  EXPECT_EQ(text->text, "English");
  ASSERT_TRUE(text->font);
  EXPECT_EQ(text->font->AssetName(), "MPlus1ExtraBold");
  ASSERT_TRUE(text->outlineStyle);
  EXPECT_EQ(text->outlineStyle->AssetName(), "Outline");

  Choose("Ko");
  int loadingFrames = 0;
  for (int i = 0; i < 600; ++i) {
    Frames(1);
    if (!IsLocalizationLoading()) break;
    ++loadingFrames;
    EXPECT_EQ(text->text, "English");
    EXPECT_EQ(text->font->AssetName(), "MPlus1ExtraBold");
  }
  EXPECT_GT(loadingFrames, 0);
  Frames(2);
  EXPECT_EQ(text->text, "한국어");
  EXPECT_EQ(text->font->AssetName(), "NotoSansCJKkrBold");
}

TEST_F(LocalizationTest, ReplaceTextIdKeepsTheTextWhenTheNewOneIsEmptyOrMissing) {
  ASSERT_TRUE(Settle());
  engine::SceneObject& o = Label<engine::ui::Text, LocalizedTextSetter>();
  auto* setter = o.GetComponent<LocalizedTextSetter>();
  auto* text = o.GetComponent<engine::ui::Text>();
  setter->textAssetKey = "MenuTexts";
  Frames(2);
  setter->ReplaceTextId("Dialog_OK");
  EXPECT_EQ(text->text, "OK");
  setter->ReplaceTextId("");
  EXPECT_EQ(text->text, "OK");
  ExpectErrors(1);  // the lookup of an id the table lacks reports it
  setter->ReplaceTextId("NoSuchText");
  EXPECT_EQ(text->text, "OK");
  EXPECT_EQ(setter->TextId(), "NoSuchText");
}

// A five-character caption at two frames a character: emptied at the first
// tick, one more character each tick, the whole text at the sixth, done at
// the seventh. Aliases are not replaced.
TEST_F(LocalizationTest, ACaptionTypesItsTextIn) {
  ASSERT_TRUE(Settle());
  engine::SceneObject& o = Label<engine::ui::Text, CaptionLocalizedTextSetter>();
  auto* caption = o.GetComponent<CaptionLocalizedTextSetter>();
  auto* text = o.GetComponent<engine::ui::Text>();
  text->text = "before";
  Frames(2);
  ASSERT_TRUE(caption->UpdateText(std::string("[GameTitle]")));
  EXPECT_FALSE(caption->UpdateText(std::string("[GameTitle]")));
  ASSERT_TRUE(caption->UpdateText(std::string("Hello")));
  EXPECT_TRUE(caption->IsReplacingText());
  std::vector<std::string> shown;
  for (int tick = 0; tick <= 6; ++tick) {
    Frames(1);
    EXPECT_TRUE(caption->IsReplacingText());
    Frames(1);
    shown.push_back(text->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "H", "He", "Hel", "Hell", "Hello", "Hello"}));
  EXPECT_FALSE(caption->IsReplacingText());
  // A text given while another is typed starts over, and is reported as typing until it is whole.
  ASSERT_TRUE(caption->UpdateText(std::string("Good")));
  Frames(6);
  ASSERT_TRUE(caption->UpdateText(std::string("Hi there")));
  for (int frame = 0; frame < 40; ++frame) {
    Frames(1);
    if (text->text != "Hi there") {
      EXPECT_TRUE(caption->IsReplacingText()) << "frame " << frame << ": " << text->text;
    }
  }
  EXPECT_EQ(text->text, "Hi there");
  EXPECT_FALSE(caption->IsReplacingText());
  EXPECT_FALSE(caption->UpdateText(std::nullopt));
}

TEST_F(LocalizationTest, AFontSwitcherWithNoFontLoadedChangesNothing) {
  ASSERT_TRUE(Settle());
  engine::SceneObject& o = Label<engine::ui::Text, LocalizeFontSwitcher>();
  auto* text = o.GetComponent<engine::ui::Text>();
  Choose("Zh_tw");
  Frames(1);
  ASSERT_EQ(FontRepository::Instance()->rpFont.Value(), nullptr);
  EXPECT_FALSE(o.GetComponent<LocalizeFontSwitcher>()->UpdateFont());
  EXPECT_EQ(text->font, nullptr);
  ASSERT_TRUE(Settle());
  Frames(1);
  ASSERT_TRUE(text->font);
  EXPECT_EQ(text->font->AssetName(), "NotoSansCJKtcBold");
}

// Images take their language's sprite, else the English one, else keep
// their own; with both an image and a sprite renderer only the image changes.
TEST_F(LocalizationTest, AnImageTakesItsLanguagesSprite) {
  using L = LocaleListData::Language;
  const auto* logo = db_->Load<engine::Sprite>("Art/Title/Logo");
  const auto* backdrop = db_->Load<engine::Sprite>("Art/Title/Title_Backdrop");
  ASSERT_TRUE(logo && backdrop);
  LocalizedImageData images;
  images.replaceImages = {{L::De, nullptr}, {L::Fr, logo}, {L::En, backdrop}};
  LocalizedImageData noEnglish;
  noEnglish.replaceImages = {{L::Fr, logo}};

  engine::SceneObject& o = Label<engine::ui::Image, engine::SpriteRenderer, LocalizedImageReplacer>();
  auto* image = o.GetComponent<engine::ui::Image>();
  auto* replacer = o.GetComponent<LocalizedImageReplacer>();
  replacer->localeListData = source_.list;
  replacer->localizedImageData = &images;
  // The image takes the picture's drawn size (to the pixel), whatever it was rasterised at:
  // the logo at twice its 1040 x 500, the backdrop at once its 1920 x 1080.
  struct Case {
    const LocalizedImageData* data;
    const char* language;
    const engine::Sprite* want;
    engine::Vec2 size;
  };
  for (Case c : {Case{&images, "Fr", logo, {1040, 500}}, Case{&images, "De", backdrop, {1920, 1080}},
                 Case{&images, "", backdrop, {1920, 1080}}, Case{&noEnglish, "Ko", backdrop, {1920, 1080}}}) {
    replacer->localizedImageData = c.data;
    EXPECT_TRUE(replacer->Replace(c.language));
    EXPECT_EQ(image->sprite, c.want) << c.language;
    const engine::Vec2 size = o.GetComponent<engine::ui::RectTransform>()->sizeDelta;
    EXPECT_NEAR(size.x, c.size.x, 1) << c.language;
    EXPECT_NEAR(size.y, c.size.y, 1) << c.language;
  }
  EXPECT_EQ(o.GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);

  // On its own a sprite renderer is given the sprite, once the texts are loaded.
  engine::SceneObject& world = World().CreateObject("Sign", nullptr);
  auto* renderer = &world.AddComponent<engine::SpriteRenderer>();
  auto& signReplacer = world.AddComponent<LocalizedImageReplacer>();
  signReplacer.localeListData = source_.list;
  signReplacer.localizedImageData = &images;
  Choose("Fr");
  ASSERT_TRUE(Settle());
  Frames(2);
  EXPECT_EQ(renderer->GetSprite(), logo);
}

}  // namespace
