#pragma once
// The shipped content, compiled by the build, drawn on a hidden window of a
// fixed size: for tests that look at the game's own pictures, models and
// screens. Shot() draws the frame and, when SPROUT_LOOK_PICTURES names a
// folder, writes it there as NAME.png for a person to look at.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/register_types.h"
#include "engine/audio/audio_system.h"
#include "engine/content/database.h"
#include "engine/platform/display.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "framework/asset_bundle_manager.h"
#include "framework/save/save_settings.h"
#include "framework/text/font_repository.h"
#include "framework/text/locale_list_data.h"
#include "framework/text/locale_repository.h"
#include "support/content_dir.h"
#include "support/engine_fixture.h"

namespace testing_support {

class ShippedLookTest : public EngineTest {
 protected:
  ShippedLookTest(std::string name, int width, int height) : width_(width), height_(height), name_(std::move(name)) {}

  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterTypes();
    engine::Screen::Reset();
    display_ = std::make_unique<engine::Display>(engine::DisplayOptions{name_, width_, height_, true});
    db_ = &engine_->AddSystem(std::make_unique<engine::ContentDatabase>(testing_support::ContentDir()));
    CorvatApp::AssetBundleManager::SetAssetBundleDirectoryPath(db_->BundleDirectory() + "/");
  }
  void TearDown() override {
    CorvatApp::AssetBundleManager::UnloadAll();
    engine_.reset();
    if (!saves_.empty()) {
      CorvatApp::SaveFolder::Set("");
      std::filesystem::remove_all(saves_);
    }
    display_.reset();
    engine::Screen::Reset();
    EngineTest::TearDown();
  }

  // Widgets laid out on the picture's size, and sound that plays into nothing.
  void AddUi() {
    engine_->AddSystem(std::make_unique<engine::ui::UiSystem>([this] { return engine::Vec2(width_, height_); }));
  }
  void AddSilentAudio() {
    engine::AudioOptions audio;
    audio.backend = engine::AudioBackend::Silent;
    engine_->AddSystem(std::make_unique<engine::AudioSystem>(audio));
  }
  // The game's managers, with a save folder of the test's own; nothing is saved, since no slot is chosen.
  void BootCommon() {
    World().SetSceneSource(db_);
    saves_ = std::filesystem::temp_directory_path() / ("sprout-look-" + name_ + "-" + std::to_string(::getpid()));
    CorvatApp::SaveFolder::Set(saves_.string());
    World().LoadSceneAsync("Common");
    Frames(3);
    // The settings ask for their own window size; the picture keeps the surface's.
    engine::Screen::SetSurface(width_, height_, 96);
  }

  // The set-up of a look at a development scene that the game's managers
  // run: the picture's size from SPROUT_DISPLAY_SIZE ("WIDTHxHEIGHT") when it
  // is set, widgets, silent sound, the managers, then the scene, two frames in.
  void SetUpWithScene(const char* scene) {
    if (const char* size = std::getenv("SPROUT_DISPLAY_SIZE")) std::sscanf(size, "%dx%d", &width_, &height_);
    ShippedLookTest::SetUp();
    AddUi();
    AddSilentAudio();
    BootCommon();
    World().LoadSceneAsync(scene);
    Frames(2);
  }

  // Only the languages and fonts that the persistent scene would bring, for pictures with texts but no managers.
  void LoadFonts() {
    languages_.list = db_->Load<CorvatApp::LocaleListData>("Texts/LocaleList");
    ASSERT_NE(languages_.list, nullptr);
    World().SetSceneSource(&languages_);
    World().LoadSceneAsync("Common");
    auto font = [] {
      return CorvatApp::FontRepository::Instance() && CorvatApp::FontRepository::Instance()->rpFont.Value();
    };
    for (int i = 0; i < 300 && !font(); ++i)
      Frames(1);
    ASSERT_TRUE(font()) << "the font never loaded";
    World().SetSceneSource(db_);
  }

  std::vector<std::uint8_t> Shot(const std::string& name) {
    display_->GetRenderer().Render();
    std::vector<std::uint8_t> px;
    EXPECT_TRUE(display_->GetRenderer().ReadPixels(px));
    if (const char* folder = std::getenv("SPROUT_LOOK_PICTURES"))
      engine::WritePng(std::string(folder) + "/" + name + ".png", width_, height_, px);
    return px;
  }

  int width_, height_;
  std::unique_ptr<engine::Display> display_;
  engine::ContentDatabase* db_ = nullptr;

 private:
  struct LanguageScene : engine::SceneSource {
    const CorvatApp::LocaleListData* list = nullptr;
    bool HasScene(std::string_view) const override { return true; }
    void BuildScene(std::string_view, engine::Scene& scene) override {
      auto& world = engine::World::Get();
      std::vector<std::unique_ptr<engine::SceneObject>> roots;
      roots.push_back(world.CreateDetached("LocaleRepository"));
      roots.back()->AddComponent<CorvatApp::LocaleRepository>().localeListData = list;
      roots.push_back(world.CreateDetached("FontRepository"));
      roots.back()->AddComponent<CorvatApp::FontRepository>().localeListData = list;
      world.AttachRoots(std::move(roots), scene);
    }
  };

  LanguageScene languages_;
  std::string name_;
  std::filesystem::path saves_;
};

}  // namespace testing_support
