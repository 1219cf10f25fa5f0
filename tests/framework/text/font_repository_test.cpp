// The font manager against the shipped fonts: each language gets its own
// font, and a language chosen while a load runs is the one shown at the end.

#include <gtest/gtest.h>

#include <locale>

#include "app/register_types.h"
#include "engine/content/database.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "framework/asset_bundle_manager.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_repository.h"
#include "support/engine_fixture.h"

namespace {

using namespace CorvatApp;

// Says yes to any scene name and builds the same two roots for it. The list is set while each root
// is still detached, so both repositories have it by the time they join the scene.
struct Scenes : engine::SceneSource {
  const LocaleListData* list = nullptr;
  bool HasScene(std::string_view) const override { return true; }
  void BuildScene(std::string_view, engine::Scene& scene) override {
    auto& world = engine::World::Get();
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    roots.push_back(world.CreateDetached("LocaleRepository"));
    roots.back()->AddComponent<LocaleRepository>().localeListData = list;
    roots.push_back(world.CreateDetached("FontRepository"));
    roots.back()->AddComponent<FontRepository>().localeListData = list;
    world.AttachRoots(std::move(roots), scene);
  }
};

class FontRepositoryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = std::locale();
    app::RegisterTypes();
    // The engine owns the database; db_ only borrows it, and so do the list and other assets
    // loaded through it.
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(SPROUT_CONTENT_DIR));
    AssetBundleManager::SetAssetBundleDirectoryPath(db_->BundleDirectory() + "/");
    source_.list = db_->Load<LocaleListData>("Texts/LocaleList");
    ASSERT_TRUE(source_.list);
    World().SetSceneSource(&source_);
    World().LoadSceneAsync("Common");
    // The scene load is asynchronous, so a few frames must run before the two instances exist.
    Frames(3);
    ASSERT_TRUE(FontRepository::Instance() && LocaleRepository::Instance());
  }
  // Bundles are unloaded while the engine is still up, and the global locale is put back last.
  void TearDown() override {
    AssetBundleManager::UnloadAll();
    EngineTest::TearDown();
    std::locale::global(saved_);
  }
  // An unknown name gives the list's size, one past the last index, and not -1.
  int Index(const std::string& language) const {
    const auto& l = source_.list->languages;
    return static_cast<int>(std::find(l.begin(), l.end(), language) - l.begin());
  }
  // Steps until no load runs; false when one never ends.
  bool Settle() {
    // A frame runs before the first look, and after 600 frames the load counts as stuck.
    for (int i = 0; i < 600; ++i) {
      Frames(1);
      if (!FontRepository::Instance()->IsRunning()) return true;
    }
    return false;
  }
  std::string FontName() const {
    const auto* font = FontRepository::Instance()->rpFont.Value();
    return font ? font->AssetName() : "(none)";
  }

  engine::ContentDatabase* db_ = nullptr;
  Scenes source_;
  std::locale saved_;
};

TEST_F(FontRepositoryTest, EachLanguageGetsItsFontAndOutline) {
  struct Case {
    const char* language;
    const char* font;
  };
  // Fr and En share a font, but En comes after Zh_tw, so its font has to be switched back and
  // cannot be left over from Fr.
  for (Case c : {Case{"Fr", "MPlus1ExtraBold"}, Case{"Ko", "NotoSansCJKkrBold"}, Case{"Zh_tw", "NotoSansCJKtcBold"},
                 Case{"En", "MPlus1ExtraBold"}}) {
    LocaleRepository::Instance()->SetCurrentLanguageIndex(Index(c.language));
    ASSERT_TRUE(Settle()) << c.language;
    // A new language may be taken up only on a later frame, so the first Settle can end before its
    // load begins. The extra frame starts that load and the second Settle waits for it.
    Frames(1);
    ASSERT_TRUE(Settle()) << c.language;
    EXPECT_EQ(FontName(), c.font) << c.language;
    ASSERT_TRUE(FontRepository::Instance()->rpOutlineMat.Value()) << c.language;
    EXPECT_EQ(FontRepository::Instance()->rpOutlineMat.Value()->AssetName(), "Outline");
  }
}

TEST_F(FontRepositoryTest, ALanguageChosenDuringALoadIsTakenUpWhenItEnds) {
  FontRepository::Instance()->SetIsAsyncLoad(true);
  ASSERT_TRUE(Settle());
  LocaleRepository::Instance()->SetCurrentLanguageIndex(Index("Ko"));
  Frames(1);
  ASSERT_TRUE(FontRepository::Instance()->IsRunning());
  // The screen shows no font while one loads.
  EXPECT_EQ(FontRepository::Instance()->rpFont.Value(), nullptr);
  // Ko is still loading here. The first Settle sees that load out, the frame after it lets the
  // waiting choice start, and the second Settle ends with the Zh_ch font.
  LocaleRepository::Instance()->SetCurrentLanguageIndex(Index("Zh_ch"));
  ASSERT_TRUE(Settle());
  Frames(1);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(FontName(), "NotoSansCJKscBold");
}

}  // namespace
